/*
 * Passes jobs from callers to one worker thread through a queue guarded by a single mutex, which
 * also guards the flags and the failure list. Failures wait as text until a caller collects them.
 */
#include "persistence/save_writer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "persistence/atomic_file.h"

SaveWriter::SaveWriter() : SaveWriter(&atomic_file::Replace) {}

SaveWriter::SaveWriter(Replace replace) : replace_(std::move(replace)), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    thread_.join();
}

void SaveWriter::Write(std::string path, std::vector<std::uint8_t> bytes, std::string failurePrefix) {
    {
        const std::lock_guard lock(mutex_);
        // A job the worker has already taken is not in the queue and still finishes first. With A
        // and B waiting, a new A leaves B, then A.
        std::erase_if(jobs_, [&](const Job& job) { return job.path == path; });
        jobs_.push_back({std::move(path), std::move(bytes), std::move(failurePrefix)});
    }
    queued_.notify_one();
}

void SaveWriter::WaitUntilWritten() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !writing_; });
}

std::vector<std::string> SaveWriter::TakeFailures() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void SaveWriter::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping alone does not end the loop; the queue must also be empty.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop, or a waiter could see an empty queue while this
            // job is unwritten.
            writing_ = true;
        }
        std::string failure;
        try {
            // Runs unlocked, so Write can queue more meanwhile.
            replace_(job.path, job.bytes);
        } catch (const std::exception& e) {
            failure = job.failurePrefix + e.what();
        } catch (...) {
            // An exception leaving the thread would terminate the program.
            failure = job.failurePrefix + "unknown failure";
        }
        {
            const std::lock_guard lock(mutex_);
            writing_ = false;
            if (!failure.empty()) failures_.push_back(std::move(failure));
        }
        idle_.notify_all();
    }
}
