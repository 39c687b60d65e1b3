// What a run measured: per endpoint its counts and latency histogram, whole and per second of the
// run for the chart. Kept per process and added up by the parent.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "histogram.h"
#include "model.h"

namespace load {

struct EndpointResults {
    std::uint64_t count = 0;
    std::uint64_t errors = 0;  // everything but 2xx and 429, the connection's failures included
    std::uint64_t status429 = 0;
    Histogram latency;
    std::vector<Histogram> perSecond;
};

struct Results {
    std::array<EndpointResults, kActions> endpoints;
    std::uint64_t setupSignIns = 0;
    std::uint64_t setupFailures = 0;
    double setupSeconds = 0;
    bool budgetSpent = false;  // --max-requests ended the run early

    // `status` 0: the request got no answer.
    void Record(Action action, double atSeconds, std::int64_t latencyMicros, int status);
    void Merge(const Results& other);
    std::uint64_t Errors() const;

    nlohmann::json ToJson() const;
    static Results FromJson(const nlohmann::json& json);
};

// {"players": N, "seconds": S, "endpoints": {NAME: {"count", "errors", "status_429", "p50_ms", "p99_ms",
// "p999_ms"}}}
nlohmann::json Report(const Results& results, int players, double seconds);

}  // namespace load
