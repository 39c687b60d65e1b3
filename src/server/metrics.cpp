/*
 * Collects request figures and prints them in the Prometheus text format. Record updates the
 * counter and the latency of a route under one lock, and Text takes the same lock, so a scrape
 * does not see a request half recorded.
 */
#include "server/metrics.h"

#include <sstream>

namespace server {

void Metrics::Record(const std::string& route, int status, double seconds) {
    const std::lock_guard lock(mutex_);
    ++requests_[{route, status}];
    Latency& latency = latency_[route];
    // Buckets are cumulative, as Prometheus expects: 0.03 seconds adds one to the bucket for 0.05
    // and to the six above it. A request of 12 seconds fits none and shows only in the count.
    for (std::size_t i = 0; i < kBounds.size(); ++i)
        if (seconds <= kBounds[i]) ++latency.buckets[i];
    ++latency.count;
    latency.sum += seconds;
}

std::string Metrics::Text() const {
    std::ostringstream out;
    const std::lock_guard lock(mutex_);
    out << "# TYPE zibbet_requests_total counter\n";
    for (const auto& [key, count] : requests_)
        out << "zibbet_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} "
            << count << "\n";
    out << "# TYPE zibbet_request_seconds histogram\n";
    for (const auto& [route, latency] : latency_) {
        for (std::size_t i = 0; i < kBounds.size(); ++i)
            out << "zibbet_request_seconds_bucket{route=\"" << route << "\",le=\"" << kBounds[i] << "\"} "
                << latency.buckets[i] << "\n";
        // The +Inf bucket holds every request, so it equals the count.
        out << "zibbet_request_seconds_bucket{route=\"" << route << "\",le=\"+Inf\"} " << latency.count
            << "\n";
        out << "zibbet_request_seconds_sum{route=\"" << route << "\"} " << latency.sum << "\n";
        out << "zibbet_request_seconds_count{route=\"" << route << "\"} " << latency.count << "\n";
    }
    out << "# TYPE zibbet_open_connections gauge\nzibbet_open_connections " << openConnections_.load()
        << "\n";
    return out.str();
}

}  // namespace server
