/*
 * Gathers saves in one list and hands them over together, keeping the newest for each path.
 */
#include "persistence/held_writes.h"

#include <algorithm>
#include <utility>

void HeldWrites::Hold(SaveJob job, Clock::time_point now) {
    // Later saves leave since_ alone, so steady saving cannot postpone the batch.
    if (jobs_.empty()) since_ = now;
    std::erase_if(jobs_, [&](const SaveJob& held) { return held.path == job.path; });
    jobs_.push_back(std::move(job));
}

std::vector<SaveJob> HeldWrites::TakeDue(Clock::time_point now) {
    if (jobs_.empty() || now - since_ < delay_) return {};
    return TakeAll();
}

std::vector<SaveJob> HeldWrites::TakeAll() {
    return std::exchange(jobs_, {});
}
