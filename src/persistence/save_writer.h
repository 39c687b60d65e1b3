// Writes save files on the platform's serial worker, in the order they were handed over, so that the
// disk's flushes (tens of milliseconds each under load) never hold up a frame. What is written was encoded
// when it was handed over: the state of that moment. Where the platform says so, saves first wait a
// moment in memory (HeldWrites), so that a burst of saves of one file costs one write.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "persistence/held_writes.h"
#include "platform/app/serial_worker.h"
#include "platform/files/atomic_file.h"
#include "platform/files/write_behind.h"

class SaveWriter {
  public:
    // How one file is replaced; tests hand in their own.
    using Replace = std::function<void(const std::string& path, std::span<const std::uint8_t> bytes)>;

    // Replaces files as atomic_file::Replace does. `delay` is how long saves wait in memory.
    explicit SaveWriter(atomic_file::ReplaceOptions options = {},
                        std::chrono::milliseconds delay = files::WriteBehindDelay());
    explicit SaveWriter(Replace replace, std::chrono::milliseconds delay = files::WriteBehindDelay());
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    // Writes everything still queued or waiting, then stops.
    ~SaveWriter();

    // Queues the replacement of the file at `path`. A write of the same file still waiting is dropped:
    // the newer content replaces it anyway, and takes its place at the end of the queue.
    // `failurePrefix` begins the log line of a failure.
    void Write(std::string path, std::vector<std::uint8_t> bytes, std::string failurePrefix);
    // Hands over the saves that have waited long enough; asked every frame.
    void WriteDue();
    // Returns once every write handed over so far is on the disk or has failed; nothing waits.
    void WaitUntilWritten();
    // The log lines of the writes that failed since the last call, oldest first.
    std::vector<std::string> TakeFailures();
    // "FOLDER: REASON" of the latest failure while some file's last write failed; empty once every
    // such file has been written again.
    std::string Trouble();
    // Whether Trouble() has anything to say, without the lock: asked every frame.
    bool Troubled() const { return anyTrouble_.load(std::memory_order_acquire); }

  private:
    using Job = SaveJob;
    void HandOver(Job job);
    void HandOverAll(std::vector<Job> jobs);
    void WriteNext();

    Replace replace_;
    std::chrono::milliseconds delay_;
    HeldWrites held_;  // the frame's own: the worker never touches it
    std::mutex mutex_;
    std::deque<Job> jobs_;
    std::vector<std::string> failures_;
    std::map<std::string, std::pair<std::uint64_t, std::string>> troubles_;  // path: failure's number, reason
    std::uint64_t failuresSoFar_ = 0;
    // Whether failures_ and troubles_ hold anything, so the frame's checks need no lock while all is well.
    std::atomic<bool> anyFailures_ = false;
    std::atomic<bool> anyTrouble_ = false;
    app::SerialWorker worker_;  // last: it finishes the queued writes before the rest goes
};
