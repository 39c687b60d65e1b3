/*
 * Checks how saves wait in memory before they reach the disk, from the queue itself up to the
 * running game. HeldWrites is given its time points by the test, so the delay can be checked to
 * the millisecond without sleeping. SaveWriter gets a Disk that records writes in place of files,
 * together with a delay of an hour, so that a write seen during the test was caused by a wait, a
 * stop or the game and not by the clock. The last test puts the same Disk behind FileSaveLoad and
 * checks that pausing and quitting write before they return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/scene_composition.h"
#include "persistence/file_save_load.h"
#include "persistence/held_writes.h"
#include "persistence/save_files.h"
#include "persistence/save_writer.h"
#include "support/game_fixture.h"

namespace {

using std::chrono::milliseconds;
using Clock = HeldWrites::Clock;

constexpr milliseconds kLongAfterTheTest = std::chrono::hours(1);

// The third field is the log prefix put before an error message. It stays empty here because these
// jobs are never written.
SaveJob Job(const std::string& path, const std::string& text) {
    return {path, {text.begin(), text.end()}, ""};
}

std::vector<std::string> Texts(const std::vector<SaveJob>& jobs) {
    std::vector<std::string> texts;
    texts.reserve(jobs.size());
    for (const SaveJob& job : jobs)
        texts.push_back(job.path + "=" + std::string(job.bytes.begin(), job.bytes.end()));
    return texts;
}

// Purse is held at 0 ms, floor at 100 and purse again at 200. The second purse replaces the first
// but does not restart the wait, so nothing is due at 249 ms and both files are due at 250, the
// purse with its newer value.
TEST(HeldWrites, ABurstGoesOnceItsFirstSaveHasWaitedWithTheNewestOfEachFile) {
    HeldWrites held(milliseconds(250));
    // An arbitrary starting point is enough, since only the differences between the time points
    // count.
    const Clock::time_point start{};
    held.Hold(Job("purse", "1"), start);
    held.Hold(Job("floor", "1"), start + milliseconds(100));
    held.Hold(Job("purse", "2"), start + milliseconds(200));
    EXPECT_TRUE(held.TakeDue(start + milliseconds(249)).empty());
    EXPECT_EQ(Texts(held.TakeDue(start + milliseconds(250))),
              (std::vector<std::string>{"floor=1", "purse=2"}));
    EXPECT_TRUE(held.Empty());

    // The next burst waits from its own first save.
    held.Hold(Job("board", "1"), start + milliseconds(300));
    // This burst began at 300 ms, so it falls due at 300 + 250 = 550 and not at a multiple of the
    // first one.
    EXPECT_TRUE(held.TakeDue(start + milliseconds(549)).empty());
    EXPECT_EQ(Texts(held.TakeDue(start + milliseconds(550))), std::vector<std::string>{"board=1"});
}

// What the writer replaced, from whichever thread writes.
class Disk {
  public:
    // The function it returns keeps a pointer to this Disk, so the Disk has to outlive the writer.
    // The writer tests declare it first, which means it is destroyed last.
    SaveWriter::Replace Replacer() {
        return [this](const std::string& path, std::span<const std::uint8_t> bytes) {
            // A path ending in "broken" stands for a failing disk. It throws before anything is
            // recorded, so a failed save never appears in Written.
            if (path.ends_with("broken")) throw std::runtime_error("cannot write " + path);
            const std::lock_guard lock(mutex_);
            written_.push_back(path + "=" + std::string(bytes.begin(), bytes.end()));
        };
    }
    // Returns a copy made under the lock, so the caller can look through it while the writer's
    // thread adds more.
    std::vector<std::string> Written() {
        const std::lock_guard lock(mutex_);
        return written_;
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> written_;
};

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(HeldWrites, AWriterThatHoldsSavesWritesTheNewestWhenWaitedForOrStopped) {
    Disk disk;
    {
        // The inner block ends the writer's life before the last check, which is how the test sees
        // that a save still waiting is written by the destructor.
        SaveWriter writer(disk.Replacer(), kLongAfterTheTest);
        writer.Write("purse", Bytes("1"), "");
        writer.Write("floor", Bytes("1"), "");
        writer.Write("purse", Bytes("2"), "");
        // With an hour still to go this must write nothing, whereas WaitUntilWritten ignores the
        // delay and writes what is held.
        writer.WriteDue();
        EXPECT_TRUE(disk.Written().empty()) << "nothing is due yet";
        writer.WaitUntilWritten();
        EXPECT_EQ(disk.Written(), (std::vector<std::string>{"floor=1", "purse=2"}));

        writer.Write("board", Bytes("1"), "");
    }
    EXPECT_EQ(disk.Written().back(), "board=1") << "what waited when the writer stopped";
}

TEST(HeldWrites, AHeldSaveThatFailsIsReportedAsAnyFailedSave) {
    Disk disk;
    SaveWriter writer(disk.Replacer(), kLongAfterTheTest);
    writer.Write("Data/broken", Bytes("1"), "FileSaveLoad::WriteFileGame=");
    writer.WaitUntilWritten();
    // The failure joins the prefix given to Write with the text of the exception. Trouble leaves
    // out the prefix and names the folder instead, "Data" from the path "Data/broken".
    EXPECT_EQ(writer.TakeFailures(),
              std::vector<std::string>{"FileSaveLoad::WriteFileGame=cannot write Data/broken"});
    EXPECT_EQ(writer.Trouble(), "Data: cannot write Data/broken");
}

using HeldSaves = GameFixture;

TEST_F(HeldSaves, BackgroundAndQuitWriteTheSavesThatWait) {
    StartGame();
    RunSeconds(1);
    // Disk records each write as the path, "=" and the bytes, so the game file is recognised by
    // this beginning whatever it contains.
    const std::string purse = SaveFile(std::string(save_files::kGame)) + "=";
    const auto wrote = [&](Disk& disk) {
        const std::vector<std::string> written = disk.Written();
        return std::any_of(written.begin(), written.end(),
                           [&](const auto& w) { return w.starts_with(purse); });
    };
    const std::vector<std::pair<const char*, std::function<void()>>> sends = {
        {"pause", [&] { Scene().SendPause(true); }},
        {"quit", [&] { RunQuitHandling(Scene()); }},
    };
    for (const auto& [name, send] : sends) {
        SCOPED_TRACE(name);
        // Each round gets its own Disk, so a write caused by the pause cannot be taken for one
        // caused by quitting.
        Disk disk;
        FileSaveLoad::instance->SetReplace(disk.Replacer(), kLongAfterTheTest);
        send();
        EXPECT_TRUE(wrote(disk)) << "the purse is written before the call returns";
        FileSaveLoad::instance->SetFlushToDisk(true);
        Scene().SendPause(false);
    }
}

}  // namespace
