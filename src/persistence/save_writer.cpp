/*
 * Saves pass from Write into held_, or straight to HandOver when the delay is zero. HandOver puts
 * them in jobs_ and posts one WriteNext per job, which takes the front of that queue on the
 * worker. Results come back through failures_ and troubles_, guarded by mutex_ like jobs_, with
 * two atomic flags that spare the asking thread the lock while there is nothing to report. held_
 * has no lock, so Write, WriteDue and WaitUntilWritten belong to one thread.
 */
#include "persistence/save_writer.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

#include "platform/app/page_hooks.h"

namespace {

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

SaveWriter::SaveWriter(atomic_file::ReplaceOptions options, std::chrono::milliseconds delay)
    : SaveWriter(
          [options](const std::string& path, std::span<const std::uint8_t> bytes) {
              atomic_file::Replace(path, bytes, options);
          },
          delay) {}

SaveWriter::SaveWriter(Replace replace, std::chrono::milliseconds delay)
    : replace_(std::move(replace)), delay_(delay), held_(delay) {}

// The held saves must be posted while all members still exist; worker_ is then destroyed first and
// runs them.
SaveWriter::~SaveWriter() {
    HandOverAll(held_.TakeAll());
}

void SaveWriter::Write(std::string path, std::vector<std::uint8_t> bytes, std::string failurePrefix) {
    Job job{std::move(path), std::move(bytes), std::move(failurePrefix)};
    if (delay_.count() == 0) return HandOver(std::move(job));
    const auto now = HeldWrites::Clock::now();
    held_.Hold(std::move(job), now);
    // Saves of other files that have come due leave here too, not only in WriteDue.
    HandOverAll(held_.TakeDue(now));
}

void SaveWriter::WriteDue() {
    if (!held_.Empty()) HandOverAll(held_.TakeDue(HeldWrites::Clock::now()));
}

void SaveWriter::WaitUntilWritten() {
    HandOverAll(held_.TakeAll());
    worker_.WaitUntilIdle();
}

void SaveWriter::HandOver(Job job) {
    {
        const std::lock_guard lock(mutex_);
        // Keeps at most one job per path in jobs_. Handing over A1, B1, A2 before the worker runs
        // leaves B1, A2 and three turns, the last of which finds nothing. A job the worker has
        // already taken is no longer here, so it finishes and the newer one follows it.
        std::erase_if(jobs_, [&](const Job& queued) { return queued.path == job.path; });
        jobs_.push_back(std::move(job));
    }
    // One turn per write handed over; a turn whose write was replaced by a newer one finds the
    // queue shorter and stops early.
    worker_.Post([this] { WriteNext(); });
}

void SaveWriter::HandOverAll(std::vector<Job> jobs) {
    for (Job& job : jobs) HandOver(std::move(job));
}

std::string SaveWriter::Trouble() {
    if (!anyTrouble_.load(std::memory_order_acquire)) return "";
    const std::lock_guard lock(mutex_);
    // The map is ordered by path, so the latest failure is found by its number.
    const auto latest =
        std::max_element(troubles_.begin(), troubles_.end(),
                         [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    return latest == troubles_.end() ? "" : FolderOf(latest->first) + ": " + latest->second.second;
}

std::vector<std::string> SaveWriter::TakeFailures() {
    if (!anyFailures_.load(std::memory_order_acquire)) return {};
    const std::lock_guard lock(mutex_);
    // Cleared under the same lock that empties failures_, so a failure recorded by the worker in
    // between cannot be lost.
    anyFailures_.store(false, std::memory_order_release);
    return std::exchange(failures_, {});
}

void SaveWriter::WriteNext() {
    Job job;
    {
        const std::lock_guard lock(mutex_);
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }
    std::string failure;
    std::string reason;
    try {
        // Runs without the lock, so a slow disk does not block a thread that is queuing the next
        // save.
        replace_(job.path, job.bytes);
    } catch (const std::system_error& e) {
        failure = job.failurePrefix + e.what();
        // The log line carries the whole what(), while the reason kept for Trouble is the system's
        // message alone.
        reason = e.code().message();
    } catch (const std::exception& e) {
        failure = job.failurePrefix + e.what();
        reason = e.what();
    } catch (...) {
        failure = job.failurePrefix + "unknown failure";
        reason = "unknown failure";
    }
    if (reason.empty()) app::PersistSoon();
    const std::lock_guard lock(mutex_);
    if (reason.empty())
        troubles_.erase(job.path);
    else
        troubles_[job.path] = {++failuresSoFar_, std::move(reason)};
    if (!failure.empty()) failures_.push_back(std::move(failure));
    anyTrouble_.store(!troubles_.empty(), std::memory_order_release);
    anyFailures_.store(!failures_.empty(), std::memory_order_release);
}
