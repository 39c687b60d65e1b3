/*
 * Counts latencies in buckets that are exact for small values and grow with the value above that,
 * and reads percentiles back from the counts. IndexOf and MiddleOf are inverses up to the width of
 * a bucket, so they must change together. The total always equals the sum of the buckets, which
 * the percentile search relies on.
 */
#include "histogram.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace load {

// 1000 has 10 bits, so shift is 3, 1000 >> 3 is 125, sub is 61 and the index 128 + 2 * 64 + 61 =
// 317. Negative values count as 0, and those of 2^39 or more share the last bucket.
int Histogram::IndexOf(std::int64_t micros) {
    if (micros < kExact) return static_cast<int>(std::max<std::int64_t>(micros, 0));
    const auto value = static_cast<std::uint64_t>(micros);
    // Shift so that the top seven bits remain: 64 to 127.
    const int shift = static_cast<int>(std::bit_width(value)) - 7;
    const int power = std::min(shift, kPowers);
    if (shift > kPowers) return kExact + kSubBuckets * kPowers - 1;
    const int sub = static_cast<int>(value >> shift) - kSubBuckets;
    return kExact + (power - 1) * kSubBuckets + sub;
}

// Index 317 gives power 3 and sub 125, so the bucket starts at 1000, is 8 wide and reports 1004.
double Histogram::MiddleOf(int index) {
    if (index < kExact) return index;
    const int power = (index - kExact) / kSubBuckets + 1;
    const int sub = (index - kExact) % kSubBuckets + kSubBuckets;
    const double low = std::ldexp(sub, power);
    return low + std::ldexp(1, power) / 2;
}

void Histogram::Add(std::int64_t micros) {
    ++buckets_[static_cast<std::size_t>(IndexOf(micros))];
    ++count_;
}

void Histogram::Merge(const Histogram& other) {
    for (std::size_t i = 0; i < buckets_.size(); ++i) buckets_[i] += other.buckets_[i];
    count_ += other.count_;
}

double Histogram::PercentileMs(double fraction) const {
    if (count_ == 0) return 0;
    // The sample at this position, counted from 1, as a nearest-rank percentile.
    const auto wanted = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(count_))));
    // Walks up to the bucket that holds the wanted sample: of 5 samples, p50 wants number 3.
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        seen += buckets_[i];
        if (seen >= wanted) return MiddleOf(static_cast<int>(i)) / 1000.0;
    }
    return MiddleOf(static_cast<int>(buckets_.size()) - 1) / 1000.0;
}

nlohmann::json Histogram::ToJson() const {
    // Each entry is an [index, count] array, as FromJson expects.
    nlohmann::json pairs = nlohmann::json::array();
    for (std::size_t i = 0; i < buckets_.size(); ++i)
        if (buckets_[i] != 0) pairs.push_back({i, buckets_[i]});
    return pairs;
}

Histogram Histogram::FromJson(const nlohmann::json& json) {
    Histogram histogram;
    for (const auto& pair : json) {
        const auto index = pair.at(0).get<std::size_t>();
        const auto count = pair.at(1).get<std::uint64_t>();
        // An index outside the table is left out of the total too, so the two stay in step.
        if (index >= histogram.buckets_.size()) continue;
        histogram.buckets_[index] += count;
        histogram.count_ += count;
    }
    return histogram;
}

}  // namespace load
