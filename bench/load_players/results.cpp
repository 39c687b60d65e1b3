/*
 * Tallies requests per endpoint and turns the tallies into JSON. Record files a request under its
 * action: in the counters, in the whole run's histogram and in that of its planned second. ToJson
 * and FromJson carry a complete tally, histograms included, so that Merge can add up several of
 * them before Report takes percentiles. That order matters, because percentiles cannot be added up
 * afterwards.
 */
#include "results.h"

#include <algorithm>
#include <cmath>

namespace load {
// Every request counts and adds its latency, failed and refused ones too, so the percentiles cover
// them all. A 429 is kept apart from errors; status 0, no answer, lies below 200 and is an error.
void Results::Record(Action action, double atSeconds, std::int64_t latencyMicros, int status) {
    EndpointResults& endpoint = endpoints[static_cast<std::size_t>(action)];
    ++endpoint.count;
    if (status == 429) {
        ++endpoint.status429;
    } else if (status < 200 || status > 299) {
        ++endpoint.errors;
    }
    endpoint.latency.Add(latencyMicros);
    // The second is that of the plan, not of the answer: a request planned at 12.7 s belongs to
    // second 12 however late it was answered. The floor of 0 keeps a negative time from being
    // converted to an unsigned index.
    const auto second = static_cast<std::size_t>(std::max(0.0, atSeconds));
    // Grows on demand; seconds skipped on the way hold empty histograms.
    if (endpoint.perSecond.size() <= second) endpoint.perSecond.resize(second + 1);
    endpoint.perSecond[second].Add(latencyMicros);
}

// Adds `other` second by second, which assumes that both tallies count their seconds from the same
// start.
void Results::Merge(const Results& other) {
    for (std::size_t a = 0; a < endpoints.size(); ++a) {
        EndpointResults& mine = endpoints[a];
        const EndpointResults& theirs = other.endpoints[a];
        mine.count += theirs.count;
        mine.errors += theirs.errors;
        mine.status429 += theirs.status429;
        mine.latency.Merge(theirs.latency);
        // Either side may have the longer run of seconds; the shorter is filled up with empty
        // histograms first.
        if (mine.perSecond.size() < theirs.perSecond.size()) mine.perSecond.resize(theirs.perSecond.size());
        for (std::size_t s = 0; s < theirs.perSecond.size(); ++s)
            mine.perSecond[s].Merge(theirs.perSecond[s]);
    }
    setupSignIns += other.setupSignIns;
    setupFailures += other.setupFailures;
    // The longest setup counts, not the sum: 3.2 s and 4.1 s give 4.1 s.
    setupSeconds = std::max(setupSeconds, other.setupSeconds);
    budgetSpent = budgetSpent || other.budgetSpent;
}

// Failed sign-ins of the setup are included, though they appear under no endpoint. Answers of 429
// are not.
std::uint64_t Results::Errors() const {
    std::uint64_t errors = setupFailures;
    for (const EndpointResults& endpoint : endpoints) errors += endpoint.errors;
    return errors;
}

// Endpoints are written by position in the order of Action, without names, so writer and reader
// must agree on that order.
nlohmann::json Results::ToJson() const {
    nlohmann::json json{{"setup_sign_ins", setupSignIns},
                        {"setup_failures", setupFailures},
                        {"setup_seconds", setupSeconds},
                        {"budget_spent", budgetSpent},
                        {"endpoints", nlohmann::json::array()}};
    for (const EndpointResults& endpoint : endpoints) {
        nlohmann::json seconds = nlohmann::json::array();
        for (const Histogram& second : endpoint.perSecond) seconds.push_back(second.ToJson());
        json["endpoints"].push_back({{"count", endpoint.count},
                                     {"errors", endpoint.errors},
                                     {"status_429", endpoint.status429},
                                     {"latency", endpoint.latency.ToJson()},
                                     {"per_second", std::move(seconds)}});
    }
    return json;
}

// The inverse of ToJson. A missing key or a wrong type throws instead of passing as zero.
Results Results::FromJson(const nlohmann::json& json) {
    Results results;
    results.setupSignIns = json.at("setup_sign_ins").get<std::uint64_t>();
    results.setupFailures = json.at("setup_failures").get<std::uint64_t>();
    results.setupSeconds = json.at("setup_seconds").get<double>();
    results.budgetSpent = json.at("budget_spent").get<bool>();
    const auto& list = json.at("endpoints");
    // Stops at the shorter list: endpoints missing from the JSON stay empty and surplus ones are
    // ignored.
    for (std::size_t a = 0; a < results.endpoints.size() && a < list.size(); ++a) {
        EndpointResults& endpoint = results.endpoints[a];
        endpoint.count = list[a].at("count").get<std::uint64_t>();
        endpoint.errors = list[a].at("errors").get<std::uint64_t>();
        endpoint.status429 = list[a].at("status_429").get<std::uint64_t>();
        endpoint.latency = Histogram::FromJson(list[a].at("latency"));
        for (const auto& second : list[a].at("per_second"))
            endpoint.perSecond.push_back(Histogram::FromJson(second));
    }
    return results;
}

nlohmann::json Report(const Results& results, int players, double seconds) {
    nlohmann::json endpoints = nlohmann::json::object();
    // Rounds to a thousandth of a millisecond: 12.34567 becomes 12.346.
    const auto round = [](double ms) { return std::round(ms * 1000) / 1000; };
    for (int a = 0; a < kActions; ++a) {
        const EndpointResults& endpoint = results.endpoints[static_cast<std::size_t>(a)];
        endpoints[EndpointName(static_cast<Action>(a))] = {
            {"count", endpoint.count},
            {"errors", endpoint.errors},
            {"status_429", endpoint.status429},
            {"p50_ms", round(endpoint.latency.PercentileMs(0.5))},
            {"p99_ms", round(endpoint.latency.PercentileMs(0.99))},
            {"p999_ms", round(endpoint.latency.PercentileMs(0.999))}};
    }
    return {{"players", players}, {"seconds", seconds}, {"endpoints", std::move(endpoints)}};
}

}  // namespace load
