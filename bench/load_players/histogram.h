// Latencies in microseconds, counted in buckets about 1.5 % wide, so that the percentiles of a run of
// millions of requests cost a few kilobytes and the histograms of several processes add up.
#pragma once

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace load {

class Histogram {
  public:
    void Add(std::int64_t micros);
    void Merge(const Histogram& other);
    std::uint64_t Count() const { return count_; }
    // The latency below which `fraction` of the samples lie (0 when there are none), in ms.
    double PercentileMs(double fraction) const;

    // Only the buckets that hold samples, for the pipe between processes.
    nlohmann::json ToJson() const;
    static Histogram FromJson(const nlohmann::json& json);

  private:
    static constexpr int kExact = 128;      // below this, one bucket per microsecond
    static constexpr int kSubBuckets = 64;  // per power of two above it
    static constexpr int kPowers = 32;
    static int IndexOf(std::int64_t micros);
    static double MiddleOf(int index);

    std::array<std::uint64_t, kExact + kSubBuckets * kPowers> buckets_{};
    std::uint64_t count_ = 0;
};

}  // namespace load
