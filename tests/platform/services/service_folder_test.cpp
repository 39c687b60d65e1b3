// native-only: writes from other processes and threads.
#include "platform/services/service_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/base64.h"
#include "platform/services/service_test_folder.h"

namespace {

using services::ConflictStrategy;
using services::SavedGameRecord;
using services::ServiceFolder;

// The played time is passed as text so that rows can put in values such as -1 or 1.5 that an
// integer could not carry. Nothing is escaped, so the arguments must be fit to stand inside JSON
// as they are.
std::string SavedGameJson(const std::string& name, const std::string& played, const std::string& data) {
    return "{\"format\":\"zibbet-games-service saved-game 1\",\"name\":\"" + name +
           "\",\"description\":\"d\",\"playedTimeMillis\":" + played + ",\"revision\":1,\"data\":\"" + data +
           "\"}";
}

// A damaged file must not be treated as a missing one. If it were, Commit would write a new game
// over data that might still be recovered, so reading and committing both throw and the content is
// compared afterwards.
TEST(ServiceFolder, HostileSavedGameFilesAreFailuresThatLeaveTheFileAlone) {
    // Nesting of 100000 levels, which a parser that recurses without a limit could answer by
    // running out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        const char* name;
        std::string content;
    } rows[] = {
        {"not JSON", "{\"format\":"},
        {"deep nesting", deep},
        {"an array", "[1,2]"},
        {"another format", "{\"format\":\"x\"}"},
        {"another saved game's name", SavedGameJson("other.icfg", "1", "")},
        {"negative played time", SavedGameJson("a.icfg", "-1", "")},
        {"fractional played time", SavedGameJson("a.icfg", "1.5", "")},
        {"data not base64", SavedGameJson("a.icfg", "1", "@@@@")},
        {"data with blanks", SavedGameJson("a.icfg", "1", "eyJ9 ")},
        {"invalid UTF-8 in a text",
         "{\"format\":\"zibbet-games-service saved-game 1\",\"name\":\"a.icfg\",\"description\":\"\xff\","
         "\"playedTimeMillis\":1,\"revision\":1,\"data\":\"\"}"},
        {"oversized", std::string(services::kMaxSavedGameFileBytes + 1, ' ')},
    };
    ServiceTestFolder folder;
    const ServiceFolder service(folder.path.string());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        folder.Write("saved-games/a.icfg.json", row.content);
        EXPECT_THROW(service.SavedGame("a.icfg"), std::runtime_error);
        // A proposal that would be accepted over a readable file: its played time of 5 is above
        // the 1 used in the rows, and the base passed to Commit is 1, the revision the helper
        // writes.
        SavedGameRecord proposed{"a.icfg", "d", 5, 0, {1, 2}};
        EXPECT_THROW(service.Commit(proposed, 1, ConflictStrategy::UseMostRecentlySaved), std::runtime_error);
        EXPECT_EQ(folder.Read("saved-games/a.icfg.json"), row.content);
    }
}

// Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never ends, so
// an ordinary read would hang or grow without bound. The service has to find out what it is
// dealing with before it reads.
TEST(ServiceFolder, APlantedFifoOrFolderIsAFailureNotAHang) {
    ServiceTestFolder folder;
    const ServiceFolder service(folder.path.string());
    // Creates the saved-games folder that the planted entries are put into.
    service.Prepare();
    ASSERT_EQ(::mkfifo((folder.path / "saved-games/fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directories(folder.path / "saved-games/dir.json");
    std::filesystem::create_symlink("/dev/zero", folder.path / "saved-games/zero.json");
    for (const char* name : {"fifo", "dir", "zero"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(service.SavedGame(name), std::runtime_error);
    }
}

// A linked folder would send the service's reads and writes wherever it points.
TEST(ServiceFolder, ALinkedFolderIsAFailureThatTouchesNothingBehindIt) {
    // Just one of the two folders is a link in each round, yet every call below must throw. A
    // leaderboard call therefore fails even when it is saved-games that is linked.
    for (const char* linked : {"saved-games", "leaderboards"}) {
        SCOPED_TRACE(linked);
        ServiceTestFolder folder;
        // The service gets a subfolder, so that "outside" lies next to it and can be reached only
        // through the link.
        const ServiceFolder service((folder.path / "service").string());
        // A valid saved game, so reading it through the link would succeed if the link were
        // followed.
        folder.Write("outside/a.icfg.json", SavedGameJson("a.icfg", "1", ""));
        folder.Write("outside/top_wave.json", "kept");
        std::filesystem::create_directories(folder.path / "service");
        std::filesystem::create_directory_symlink(folder.path / "outside", folder.path / "service" / linked);
        EXPECT_THROW(service.Prepare(), std::runtime_error);
        EXPECT_THROW(service.SavedGame("a.icfg"), std::runtime_error);
        EXPECT_THROW(service.ReadSet(), std::runtime_error);
        EXPECT_THROW(service.Leaderboard("top_wave"), std::runtime_error);
        EXPECT_THROW(service.Report("top_wave", "p", "p", 5), std::runtime_error);
        EXPECT_THROW(service.Commit({"a.icfg", "d", 9, 0, {1}}, 1, ConflictStrategy::UseMostRecentlySaved),
                     std::runtime_error);
        EXPECT_EQ(folder.Read("outside/top_wave.json"), "kept");
        EXPECT_EQ(folder.Read("outside/a.icfg.json"), SavedGameJson("a.icfg", "1", ""));
        // Still the two files written above, so no new or temporary file was created behind the
        // link.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path / "outside"), {}), 2);
    }
}

TEST(ServiceFolder, HostileLeaderboardFilesAreFailures) {
    // Wraps the entries in a valid header, so that a row built with it is refused for its entries.
    const auto board = [](const std::string& entries) {
        return "{\"format\":\"zibbet-games-service leaderboard "
               "1\",\"leaderboard\":\"top_wave\",\"entries\":[" +
               entries + "]}";
    };
    // The score 18446744073709551615 is the largest unsigned 64-bit number and is about twice what
    // a signed 64-bit score can hold. It must be refused rather than wrapped to a negative value.
    // A player listed twice is refused too, since it would be unclear which score counts.
    const struct {
        const char* name;
        std::string content;
    } rows[] = {
        {"another leaderboard",
         "{\"format\":\"zibbet-games-service leaderboard 1\",\"leaderboard\":\"x\",\"entries\":[]}"},
        {"negative score", board(R"({"playerId":"a","playerName":"a","score":-1})")},
        {"score past 64 bits", board(R"({"playerId":"a","playerName":"a","score":18446744073709551615})")},
        {"score as text", board(R"({"playerId":"a","playerName":"a","score":"5"})")},
        {"a player twice",
         board(R"({"playerId":"a","playerName":"a","score":1},{"playerId":"a","playerName":"a","score":2})")},
        {"an id with a control character", board(R"({"playerId":"a\n","playerName":"a","score":1})")},
        {"no entries", "{\"format\":\"zibbet-games-service leaderboard 1\",\"leaderboard\":\"top_wave\"}"},
    };
    ServiceTestFolder folder;
    const ServiceFolder service(folder.path.string());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        folder.Write("leaderboards/top_wave.json", row.content);
        EXPECT_THROW(service.Leaderboard("top_wave"), std::runtime_error);
        // Player b is in none of the files, so this would be a plain addition; it must still not
        // rewrite a board that cannot be read.
        EXPECT_THROW(service.Report("top_wave", "b", "b", 3), std::runtime_error);
        EXPECT_EQ(folder.Read("leaderboards/top_wave.json"), row.content);
    }
    folder.Write("leaderboards/top_wave.json",
                 board(R"({"playerId":"a","playerName":"a\u0007b","score":4})"));
    EXPECT_EQ(service.Leaderboard("top_wave").at(0).playerName, "ab") << "names from the file are cleaned";
}

TEST(ServiceFolder, Base64IsStrict) {
    const std::vector<std::uint8_t> bytes{0, 1, 2, 250, 251, 252, 253};
    // Lengths 0 to 7 cover the empty input and each possible remainder of a division by three, and
    // so each amount of padding.
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_EQ(services::DecodeBase64(services::EncodeBase64(part)), part);
    }
    // "AR==" has the right shape but leaves bits over: R stands for 17, binary 010001, and the
    // single byte takes just its first two bits, so the remaining 0001 must be zero and is not.
    // "AAB=" fails in the same way with two spare bits. The others have a wrong length, misplaced
    // padding or a blank.
    for (const char* bad : {"A", "AB=", "A===", "AB=C", "AQ==AQ==", "AR==", "AAB=", "A A="})
        EXPECT_FALSE(services::DecodeBase64(bad)) << bad;
}

// Many updates from several writers at once: with the folder lock no update is lost and every
// file stays whole.
void WriteMany(const std::string& path, const std::string& player, int count) {
    // Each writer has its own object, so the writers are kept apart through the folder and not
    // through shared memory.
    const ServiceFolder service(path);
    // The scores rise up to count, so each player's row must end at exactly that value.
    for (int i = 1; i <= count; ++i) {
        service.Report("top_wave", player, player, i);
        // Reading the revision and committing are separate steps, so the other writer may commit
        // in between and make this base stale. The strategy then settles the conflict, and the
        // commit still has to raise the revision. When no game exists yet, a default record
        // supplies the base.
        const std::int64_t held = service.SavedGame("shared.icfg").value_or(SavedGameRecord{}).revision;
        service.Commit({"shared.icfg", player, i, 0, std::vector<std::uint8_t>(2000, 'x')}, held,
                       ConflictStrategy::UseMostRecentlySaved);
    }
}

// Call this only after all writers have finished. It expects each of them to have reported scores
// up to count under its own player name and to have made count commits to the one shared game.
void ExpectWholeAfter(const ServiceFolder& service, int writers, int count) {
    const auto rows = service.Leaderboard("top_wave");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(writers)) << "no writer's row was lost";
    for (const auto& row : rows) EXPECT_EQ(row.score, count);
    const auto game = service.SavedGame("shared.icfg");
    ASSERT_TRUE(game);
    // With two writers of 60 commits each this is 120; a lost update would leave it lower.
    EXPECT_EQ(game->revision, writers * count) << "every commit counted";
    for (const auto& entry : std::filesystem::directory_iterator(service.Path() + "/saved-games"))
        EXPECT_EQ(entry.path().extension(), ".json") << "temporary file left: " << entry.path();
}

// Separate processes share no memory, so a lock held inside one process could not protect the
// files here.
TEST(ServiceFolder, TwoProcessesWritingAtOnceLoseNothing) {
    ServiceTestFolder folder;
    constexpr int kCount = 60;
    std::vector<pid_t> children;
    for (const char* player : {"one", "two"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not return into the test runner. Exceptions are turned into an exit
        // status, and _exit ends the process without running destructors or exit handlers, so the
        // cleanup of the folder is left to the parent.
        if (child == 0) {
            int status = 0;
            try {
                WriteMany(folder.path.string(), player, kCount);
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        // The files may be checked only once both children have ended; this also collects the
        // status that shows whether a writer threw.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    ExpectWholeAfter(ServiceFolder(folder.path.string()), 2, kCount);
}

// The same check within one process. A lock owned by the process as a whole would not keep two
// threads apart, so this is not covered by the test above.
TEST(ServiceFolder, TwoThreadsWritingAtOnceLoseNothing) {
    ServiceTestFolder folder;
    constexpr int kCount = 50;
    std::thread one(WriteMany, folder.path.string(), "one", kCount);
    std::thread two(WriteMany, folder.path.string(), "two", kCount);
    one.join();
    two.join();
    ExpectWholeAfter(ServiceFolder(folder.path.string()), 2, kCount);
}

// Makes twelve snapshots, s0.icfg to s11.icfg, each with 300 bytes of the same fill. A set put
// together from two commits then shows itself by snapshots whose data differ.
services::SavedGameSetUpdate UniformSet(std::int64_t base, std::int64_t played, char fill) {
    services::SavedGameSetUpdate update{base, played, ConflictStrategy::UseLongestPlaytime, {}};
    for (int i = 0; i < 12; ++i)
        update.snapshots.push_back(
            {"s" + std::to_string(i) + ".icfg", "d", std::vector<std::uint8_t>(300, fill)});
    return update;
}

// A reader meets sets committed by another writer at any moment: each read is one whole set.
TEST(ServiceFolder, ASetReadDuringCommitsIsAlwaysOneWholeSet) {
    ServiceTestFolder folder;
    constexpr int kCommits = 100;
    const ServiceFolder reader(folder.path.string());
    // Committed before the writer starts, so the reader finds revision 1 at the earliest and never
    // an empty set.
    reader.CommitSet(UniformSet(0, 0, 'b'));
    std::atomic<bool> writing{true};
    // The path is copied into the thread, but the flag is taken by reference, so the thread must
    // be joined before the flag goes out of scope.
    std::thread writer([path = folder.path.string(), &writing] {
        const ServiceFolder service(path);
        for (int i = 1; i <= kCommits; ++i) {
            // There is no other writer, so this base is always current and none of the commits
            // meets a conflict.
            const std::int64_t base = service.ReadSet().revision;
            // The fill alternates, starting with 'a' after the initial 'b', so neighbouring
            // revisions always differ and a mix of the two can be seen.
            service.CommitSet(UniformSet(base, i, i % 2 == 0 ? 'b' : 'a'));
        }
        writing = false;
    });
    int mixed = 0;
    std::set<std::int64_t> revisionsSeen;
    while (writing) {
        const services::SavedGameSet set = reader.ReadSet();
        // A set ignores repeats, so its size is the number of different revisions met. It guards
        // against a run in which the reads never overlapped the commits and proved little.
        revisionsSeen.insert(set.revision);
        for (const auto& snapshot : set.snapshots)
            if (snapshot.data != set.snapshots.front().data) ++mixed;
    }
    writer.join();
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(revisionsSeen.size(), 2U) << "the reads met several commits";
    // One commit before the thread and 100 inside it give 101.
    EXPECT_EQ(reader.ReadSet().revision, kCommits + 1);
}

TEST(ServiceFolder, TheLongerPlayedTimeDecidesAConflictForTheWholeSet) {
    // A matching base means no conflict, so the proposal is taken even with 10 against the held
    // 1000. With the stale base 0 the played times decide: 999 loses, 2000 wins, and an equal 1000
    // goes to the proposal.
    const struct {
        const char* name;
        std::int64_t base;  // the held set is revision 1, played 1000
        std::int64_t played;
        bool kept;
    } rows[] = {
        {"no conflict, shorter", 1, 10, true},
        {"conflict, shorter", 0, 999, false},
        {"conflict, equal", 0, 1000, true},
        {"conflict, longer", 0, 2000, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ServiceTestFolder folder;
        const ServiceFolder service(folder.path.string());
        // Base 0 matches the empty folder, so this becomes revision 1.
        service.CommitSet(UniformSet(0, 1000, 'h'));
        const services::SavedGameSetCommitted done = service.CommitSet(UniformSet(row.base, row.played, 'p'));
        EXPECT_EQ(done.keptProposed, row.kept);
        const services::SavedGameSet held = service.ReadSet();
        // A rejected proposal leaves the revision at 1; an accepted one makes it 2.
        EXPECT_EQ(held.revision, row.kept ? 2 : 1);
        // The decision covers the whole set, so every snapshot must come from the same side.
        for (const auto& snapshot : held.snapshots) EXPECT_EQ(snapshot.data.front(), row.kept ? 'p' : 'h');
    }
}

TEST(ServiceFolder, SavedGamesWrittenOneByOneReadAsAnOlderSet) {
    ServiceTestFolder folder;
    const ServiceFolder service(folder.path.string());
    // An empty folder reads as an empty set and is not a failure.
    EXPECT_TRUE(service.ReadSet().snapshots.empty());
    // Written b before a on purpose: the set below lists them by name, not in the order of
    // writing.
    service.Commit({"b.icfg", "d", 70, 0, {2}}, 0, ConflictStrategy::UseMostRecentlySaved);
    service.Commit({"a.icfg", "d", 50, 0, {1}}, 0, ConflictStrategy::UseMostRecentlySaved);
    const services::SavedGameSet older = service.ReadSet();
    EXPECT_EQ(older.revision, 0);
    // The set takes the longest played time of its games, 70 from b.icfg, and not the 50 of the
    // one written last.
    EXPECT_EQ(older.playedTimeMillis, 70);
    ASSERT_EQ(older.snapshots.size(), 2U);
    EXPECT_EQ(older.snapshots[0].name, "a.icfg");
    EXPECT_EQ(older.snapshots[1].data, std::vector<std::uint8_t>{2});
    // The older games count as revision 0, so base 0 is no conflict and the set is taken although
    // its played time of 10 is below 70.
    service.CommitSet(UniformSet(0, 10, 'n'));
    EXPECT_EQ(service.ReadSet().snapshots.size(), 12U) << "a committed set replaces them";
}

TEST(ServiceFolder, ASetBreakingALimitIsRefusedAndADamagedOneLeftAlone) {
    ServiceTestFolder folder;
    const ServiceFolder service(folder.path.string());
    auto twice = UniformSet(0, 1, 'x');
    twice.snapshots[1].name = twice.snapshots[0].name;
    auto unsafe = UniformSet(0, 1, 'x');
    // Such a name would lead out of the folder if it were used as part of a path.
    unsafe.snapshots[0].name = "../escape";
    auto tooMany = UniformSet(0, 1, 'x');
    tooMany.snapshots.resize(services::kMaxSetSnapshots + 1, tooMany.snapshots[0]);
    // Padding the set copies the first snapshot, so each one gets its own name here. Otherwise the
    // set would be refused for duplicate names instead of its size.
    for (std::size_t i = 0; i < tooMany.snapshots.size(); ++i) tooMany.snapshots[i].name = std::to_string(i);
    // A bad proposal is the caller's mistake and gives invalid_argument, while damaged content on
    // disk gives runtime_error. The two types are unrelated below std::exception, so callers can
    // tell them apart.
    for (const auto& update : {twice, unsafe, tooMany, UniformSet(0, -1, 'x')})
        EXPECT_THROW(service.CommitSet(update), std::invalid_argument);
    // The limits are checked before anything is written, so a refused set leaves no file.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "saved-set.json"));
    folder.Write("saved-set.json", "{\"format\":\"zibbet-games-service saved-game-set 1\",\"revision\":-1}");
    EXPECT_THROW(service.ReadSet(), std::runtime_error);
    // This proposal is valid, so it is the damaged file that stops it; overwriting that file would
    // destroy what it still holds.
    EXPECT_THROW(service.CommitSet(UniformSet(0, 1, 'x')), std::runtime_error);
    EXPECT_NE(folder.Read("saved-set.json").find("-1"), std::string::npos);
}

}  // namespace
