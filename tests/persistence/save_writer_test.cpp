// native-only: times writes held on another thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/scene_composition.h"
#include "persistence/file_save_load.h"
#include "persistence/save_files.h"
#include "persistence/save_writer.h"
#include "platform/files/atomic_file.h"
#include "support/game_fixture.h"

namespace {

// Records what the writer replaces; the first replacement waits until the test lets it go, so the
// test can queue behind it.
class Disk {
  public:
    // The returned function keeps a pointer to this Disk, so the Disk must outlive the writer that
    // uses it. The tests get this by declaring the Disk first.
    SaveWriter::Replace Replacer() {
        return [this](const std::string& path, std::span<const std::uint8_t> bytes) {
            std::unique_lock lock(mutex_);
            // An empty record marks the first replacement, so later ones pass without waiting.
            if (holdFirst_ && written_.empty()) {
                // Set under the mutex before the wait begins, so WaitUntilBusy sees it whether it
                // is called before or after this point.
                busy_ = true;
                changed_.notify_all();
                // Waiting gives the mutex back, which lets Release and Written get in meanwhile.
                changed_.wait(lock, [this] { return !holdFirst_; });
            }
            // Thrown before anything is recorded, so a failed write leaves no trace in Written.
            if (path == "broken") throw std::runtime_error("cannot write broken");
            written_.push_back(path + "=" + std::string(bytes.begin(), bytes.end()));
        };
    }
    // Takes no lock, so it belongs before the replacer is handed to a writer.
    void Hold() { holdFirst_ = true; }
    // Also returns once the test gives up waiting.
    void WaitUntilBusy() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return busy_ || givenUp_; });
    }
    void GiveUp() {
        {
            const std::lock_guard lock(mutex_);
            givenUp_ = true;
        }
        changed_.notify_all();
    }
    // The inner scope drops the mutex before the notification, so the woken thread does not run
    // straight into a held lock.
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            holdFirst_ = false;
        }
        changed_.notify_all();
    }
    std::vector<std::string> Written() {
        const std::lock_guard lock(mutex_);
        return written_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holdFirst_ = false;
    bool busy_ = false;
    bool givenUp_ = false;
    std::vector<std::string> written_;
};

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// While purse=1 is held, floor, purse 2, board and purse 3 are queued. Purse 2 is dropped, and
// purse 3 goes to the end of the queue rather than into the dropped one's place, which is why it
// comes after the board.
TEST(SaveWriter, WritesInOrderAndANewerWriteOfAFileReplacesTheQueuedOne) {
    Disk disk;
    disk.Hold();
    SaveWriter writer(disk.Replacer());
    writer.Write("purse", Bytes("1"), "");
    // Without this wait purse 1 might still be queued when purse 2 arrives, and would be replaced
    // by it.
    disk.WaitUntilBusy();
    writer.Write("floor", Bytes("1"), "");
    writer.Write("purse", Bytes("2"), "");
    writer.Write("board", Bytes("1"), "");
    writer.Write("purse", Bytes("3"), "");
    disk.Release();
    writer.WaitUntilWritten();
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"purse=1", "floor=1", "board=1", "purse=3"}))
        << "the one being written goes on, the queued one gives way to the newest";
}

TEST(SaveWriter, AFailureIsReportedOnceAndTheQueueGoesOn) {
    Disk disk;
    SaveWriter writer(disk.Replacer());
    // The third argument is put in front of the exception's text to form the reported failure.
    writer.Write("broken", Bytes("1"), "FileSaveLoad::WriteFileGame=");
    writer.Write("floor", Bytes("1"), "");
    writer.WaitUntilWritten();
    EXPECT_EQ(disk.Written(), std::vector<std::string>{"floor=1"});
    EXPECT_EQ(writer.TakeFailures(),
              std::vector<std::string>{"FileSaveLoad::WriteFileGame=cannot write broken"});
    // The first call took the failure out, so a second one finds nothing.
    EXPECT_TRUE(writer.TakeFailures().empty());
}

TEST(SaveWriter, WritesWhatIsQueuedBeforeItStops) {
    Disk disk;
    disk.Hold();
    {
        // The writer lives only in this scope, and its destructor is what has to finish the queue;
        // the test never calls WaitUntilWritten.
        SaveWriter writer(disk.Replacer());
        writer.Write("purse", Bytes("1"), "");
        disk.WaitUntilBusy();
        writer.Write("floor", Bytes("1"), "");
        writer.Write("board", Bytes("1"), "");
        // The hold has to end before the scope does, or the destructor would wait for a write that
        // nobody lets go.
        disk.Release();
    }
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"purse=1", "floor=1", "board=1"}));
}

using SavesOffTheFrame = GameFixture;

TEST_F(SavesOffTheFrame, BackgroundAndQuitReturnOnlyOnceTheirSavesAreWritten) {
    StartGame();
    RunSeconds(1);
    // Runs one call against a held disk and tells whether the game file had been written by the
    // time the call returned.
    auto settles = [&](const std::function<void()>& send) {
        Disk disk;
        disk.Hold();
        FileSaveLoad::instance->SetReplace(disk.Replacer());
        // Holds the first write until the call returns, or for a quarter second if it does not: a call
        // that waits for the disk returns only after that, with the write done; one that does not wait
        // returns at once, with the write still held.
        std::mutex mutex;
        std::condition_variable returned;
        bool done = false;
        std::thread disk_turns([&] {
            disk.WaitUntilBusy();
            std::unique_lock lock(mutex);
            returned.wait_for(lock, std::chrono::milliseconds(250), [&] { return done; });
            disk.Release();
        });
        send();
        // Copied right after the call and before `done` is set, so a write that the helper thread
        // releases later is not counted.
        const std::vector<std::string> written = disk.Written();
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        returned.notify_all();
        // If the call wrote nothing, the helper thread would wait for a busy disk forever and the
        // join would hang.
        disk.GiveUp();
        disk_turns.join();
        FileSaveLoad::instance->SetFlushToDisk(true);
        // Only the path up to the equals sign is compared; what the file holds does not matter
        // here.
        const std::string purse = SaveFile(std::string(save_files::kGame)) + "=";
        return std::any_of(written.begin(), written.end(),
                           [&](const auto& w) { return w.starts_with(purse); });
    };
    EXPECT_TRUE(settles([&] { Scene().SendPause(true); })) << "the purse of the pause";
    // Ends the pause, so that the quit is tested from a running game.
    Scene().SendPause(false);
    EXPECT_TRUE(settles([&] { RunQuitHandling(Scene()); })) << "the purse of the quit";
}

}  // namespace
