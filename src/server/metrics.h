// Counters for Prometheus: requests by route and status, latency by route, open connections.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace server {

// Shared by threads: the mutex guards both maps, while the open connections are an atomic counter
// that needs no lock. Each ConnectionOpened needs one ConnectionClosed, or the gauge drifts.
class Metrics {
  public:
    void Record(const std::string& route, int status, double seconds);
    void ConnectionOpened() { ++openConnections_; }
    void ConnectionClosed() { --openConnections_; }
    std::string Text() const;

  private:
    // Upper bounds in seconds, inclusive and ascending. Their number also sets the size of each
    // route's bucket array.
    static constexpr std::array<double, 12> kBounds{0.001, 0.002, 0.005, 0.01, 0.025, 0.05,
                                                    0.1,   0.25,  0.5,   1.0,  2.5,   10.0};
    struct Latency {
        std::array<std::uint64_t, kBounds.size()> buckets{};
        std::uint64_t count = 0;
        double sum = 0;
    };
    // Mutable so that the const Text can lock it.
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, std::uint64_t> requests_;
    std::map<std::string, Latency> latency_;
    std::atomic<std::int64_t> openConnections_{0};
};

}  // namespace server
