/*
 * Runs the local games service against a temporary folder and checks sign-in, leaderboards, saved
 * games and the control file that alters its answers. A device is one LocalGamesService; devices
 * in a test share the folder, so what one stores the other can read. Calls return before they are
 * answered: the answers arrive through a shared queue when Frames moves the frame number and
 * drains it. The helpers of the fixture wrap a call, one frame and the answer into a plain return
 * value. Most calls need a signed-in player, so tests usually begin with SignIn.
 */
#include "platform/services/local_games_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/service_test_folder.h"

namespace {

using services::ConflictStrategy;
using services::ControlRule;
using services::DataSource;
using services::LocalGamesService;
using services::Outcome;
using services::SavedGameMetadata;
using services::ServiceCall;
using services::Status;
using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Holds what the devices of one test share: the folder, the answer queue and the frame number.
class LocalService : public ::testing::Test {
  protected:
    // The service is activated but not signed in. It reads the frame number through this fixture,
    // so it must not be used after the fixture is gone; the user name is copied into its callback.
    std::unique_ptr<LocalGamesService> NewDevice(const std::string& user = "alice") {
        auto service = std::make_unique<LocalGamesService>(services::LocalGamesServiceOptions{
            folder.path.string(), "top_wave", answers, [this] { return frame; }, [user] { return user; }});
        EXPECT_TRUE(service->Activate().Ok());
        return service;
    }
    // Frames as the scene runs them: the frame number moves, then the answer queue is drained.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            answers->Drain();
        }
    }
    // Runs a single frame, and the callback writes to a local variable. Use it where the answer
    // comes within that frame; an answer that has not come by then is returned as "no answer".
    Outcome SignIn(LocalGamesService& service) {
        std::optional<Outcome> answer;
        service.Authenticate([&](const Outcome& outcome) { answer = outcome; });
        Frames(1);
        return answer.value_or(Outcome{Status::InternalError, "no answer"});
    }
    // Like the other helpers it starts from a failed outcome, so a callback that is never called
    // cannot pass for success.
    std::pair<Outcome, SavedGameMetadata> Open(LocalGamesService& service, const std::string& name) {
        std::pair<Outcome, SavedGameMetadata> got{{Status::InternalError, "no answer"}, {}};
        service.OpenWithAutomaticConflictResolution(name, DataSource::ReadCacheOrNetwork,
                                                    ConflictStrategy::UseLongestPlaytime,
                                                    [&](const Outcome& o, const SavedGameMetadata& m) {
                                                        got = {o, m};
                                                    });
        Frames(1);
        return got;
    }
    // Needs the metadata from an Open that has not been committed yet, as a commit closes the
    // snapshot it was given.
    Outcome Commit(LocalGamesService& service, const SavedGameMetadata& opened, std::int64_t played,
                   const std::string& data) {
        Outcome got{Status::InternalError, "no answer"};
        service.CommitUpdate(opened, {played, "Saved game at noon"}, BytesOf(data),
                             [&](const Outcome& o, const SavedGameMetadata&) { got = o; });
        Frames(1);
        return got;
    }
    std::pair<Outcome, std::string> Read(LocalGamesService& service, const SavedGameMetadata& opened) {
        std::pair<Outcome, std::string> got{{Status::InternalError, "no answer"}, ""};
        service.ReadBinaryData(opened, [&](const Outcome& o, const Bytes& data) {
            got = {o, std::string(data.begin(), data.end())};
        });
        Frames(1);
        return got;
    }
    // Reads what is stored now, through a fresh open, and not what an earlier open saw.
    std::string SaveRead(LocalGamesService& service, const std::string& name) {
        const auto [opened, metadata] = Open(service, name);
        EXPECT_TRUE(opened.Ok()) << opened.message;
        return Read(service, metadata).second;
    }

    ServiceTestFolder folder;
    // One queue serves the devices of a test, so a single call of Frames can deliver answers to
    // several of them.
    std::shared_ptr<engine::AnswerQueue> answers = [] {
        auto queue = std::make_shared<engine::AnswerQueue>();
        queue->SetWaitForExpected(true);
        return queue;
    }();
    std::int64_t frame = 0;
};

TEST_F(LocalService, SignInAnswersInTheNextFrameWithTheCleanedUserName) {
    // The line break and the escape character are control characters that must not reach the
    // displayed name.
    auto device = NewDevice("bob\n\x1b");
    std::optional<Outcome> answer;
    device->Authenticate([&](const Outcome& outcome) { answer = outcome; });
    // The call must not answer on its own stack, and until the answer arrives the player does not
    // count as signed in either.
    EXPECT_FALSE(answer) << "answered during the call";
    EXPECT_FALSE(device->GetLocalPlayer().authenticated);
    Frames(1);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Ok());
    EXPECT_EQ(device->GetLocalPlayer().userName, "bob");
    EXPECT_TRUE(device->GetLocalPlayer().authenticated);
    device->SignOut();
    EXPECT_FALSE(device->GetLocalPlayer().authenticated);
}

TEST_F(LocalService, OneSignInAtATimeAnswersEveryCaller) {
    auto device = NewDevice();
    // The rule makes the second sign-in fail. If the three calls below counted separately, the
    // second would fail and the sum of good answers would be 2.
    device->AddRule({ControlRule::Action::Fail, ServiceCall::SignIn, 2});
    int answers = 0;
    for (int i = 0; i < 3; ++i)
        device->Authenticate([&](const Outcome& outcome) { answers += outcome.Ok(); });
    Frames(1);
    EXPECT_EQ(answers, 3) << "the callers shared the first sign-in";
    EXPECT_FALSE(SignIn(*device).Ok()) << "the next sign-in is the service's second";
}

TEST_F(LocalService, AnEmptyUserNameOrAFailedSignInLeavesThePlayerOut) {
    // Nothing is left of this name once the control characters are removed.
    auto nameless = NewDevice("\t\n");
    EXPECT_EQ(SignIn(*nameless).message, "no user name to sign in with");
    auto told = NewDevice();
    // The file is written after the service was created and still applies to its next call.
    folder.Write("control", "fail sign-in\n");
    const Outcome outcome = SignIn(*told);
    EXPECT_EQ(outcome.status, Status::InternalError);
    EXPECT_FALSE(told->GetLocalPlayer().authenticated);
}

TEST_F(LocalService, WithoutSignInEveryCallIsRefusedLater) {
    auto device = NewDevice();
    std::vector<Status> statuses;
    device->LoadScores("top_wave", [&](const Outcome& o, const auto&) { statuses.push_back(o.status); });
    device->ReportScore(5, "top_wave", [&](const Outcome& o) { statuses.push_back(o.status); });
    device->OpenWithAutomaticConflictResolution(
        "a.icfg", DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime,
        [&](const Outcome& o, const auto&) { statuses.push_back(o.status); });
    // Refusals follow the same path as other answers and wait for the frame.
    EXPECT_TRUE(statuses.empty());
    Frames(1);
    EXPECT_EQ(statuses, std::vector<Status>(3, Status::AuthenticationError));
    // A refused report must leave no trace in the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "leaderboards/top_wave.json"));
}

TEST_F(LocalService, TheLeaderboardKeepsEachPlayersBestAndRanksThem) {
    auto alice = NewDevice("alice");
    auto bob = NewDevice("bob");
    ASSERT_TRUE(SignIn(*alice).Ok());
    ASSERT_TRUE(SignIn(*bob).Ok());
    std::vector<Outcome> reports;
    // Alice reports 35 and later 20, Bob 80 in between. The board must end with Bob first at 80
    // and Alice second at 35.
    for (const auto& [device, score] : {std::pair{alice.get(), 35}, {bob.get(), 80}, {alice.get(), 20}}) {
        device->ReportScore(score, "top_wave", [&](const Outcome& o) { reports.push_back(o); });
        Frames(1);
    }
    ASSERT_EQ(reports.size(), 3u);
    for (const Outcome& o : reports) EXPECT_TRUE(o.Ok()) << o.message;

    std::vector<services::ScoreEntry> entries;
    bob->LoadScores("top_wave", [&](const Outcome& o, const auto& got) {
        EXPECT_TRUE(o.Ok());
        entries = got;
    });
    Frames(1);
    // Three reports but two entries: a player has one place on the board.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].rank, 1);
    EXPECT_EQ(entries[0].userId, "bob");
    EXPECT_EQ(entries[0].formattedValue, "80");
    EXPECT_EQ(entries[1].userName, "alice");
    EXPECT_EQ(entries[1].value, 35) << "a lower report keeps the best";

    std::optional<std::size_t> shown;
    // The screen is a callback set beforehand; ShowLeaderboardUI then loads the list and hands it
    // over in a later frame. Had it not been called, shown would be unset and differ from 2.
    alice->SetLeaderboardScreen([&](const Outcome& o, const auto& list, const services::LocalPlayer& me) {
        EXPECT_TRUE(o.Ok());
        EXPECT_EQ(me.id, "alice");
        shown = list.size();
    });
    alice->ShowLeaderboardUI();
    Frames(1);
    EXPECT_EQ(shown, 2u);
}

TEST_F(LocalService, ASavedGameCommittedOnOneDeviceIsReadOnAnother) {
    // Both devices sign in as the same default user, so they see the same saved games.
    auto a = NewDevice();
    auto b = NewDevice();
    ASSERT_TRUE(SignIn(*a).Ok());
    ASSERT_TRUE(SignIn(*b).Ok());
    const auto [opened, fresh] = Open(*a, "settings.icfg");
    ASSERT_TRUE(opened.Ok());
    // Revision 0 marks a snapshot that has never been committed; the first commit makes it 1,
    // which the other device sees below.
    EXPECT_EQ(fresh.revision, 0);
    EXPECT_EQ(Read(*a, fresh).second, "") << "a snapshot never committed holds nothing";
    ASSERT_TRUE(Commit(*a, fresh, 61'000, "{\"LangSelect\":1}").Ok());
    // The metadata of an earlier open is of no use after its commit; a new open is needed.
    EXPECT_EQ(Read(*a, fresh).first.status, Status::BadInputError) << "the commit closed it";

    const auto [again, metadata] = Open(*b, "settings.icfg");
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(metadata.revision, 1);
    EXPECT_EQ(metadata.playedTimeMillis, 61'000);
    EXPECT_EQ(metadata.description, "Saved game at noon");
    EXPECT_EQ(Read(*b, metadata).second, "{\"LangSelect\":1}");
}

TEST_F(LocalService, AConflictKeepsTheVersionWithTheLongerPlayedTime) {
    auto a = NewDevice();
    auto b = NewDevice();
    ASSERT_TRUE(SignIn(*a).Ok());
    ASSERT_TRUE(SignIn(*b).Ok());
    const std::string name = "board.icfg";
    // The rows give the played time of the first and the second commit and the data that should
    // survive.
    const struct {
        const char* name;
        std::int64_t first, second;
        const char* kept;
    } rows[] = {
        {"the later commit played less", 5'000, 1'000, "first"},
        {"the later commit played more", 5'000, 9'000, "second"},
        {"a tie goes to the later commit", 5'000, 5'000, "second"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [openedA, onA] = Open(*a, name);
        const auto [openedB, onB] = Open(*b, name);
        // Both devices opened the same revision above. This commit is up to date and goes through
        // plainly; the one after it builds on a revision that is no longer the latest, which makes
        // the conflict.
        ASSERT_TRUE(Commit(*b, onB, row.first, "first").Ok());
        // The commit answers Ok even when it loses, as with 1000 against 5000, so the outcome
        // alone does not tell which version was kept.
        ASSERT_TRUE(Commit(*a, onA, row.second, "second").Ok());
        EXPECT_EQ(SaveRead(*b, name), row.kept);
        // Leave a low played time, so the next row starts from a plain commit.
        const auto [reopened, latest] = Open(*a, name);
        // Opened after the conflict was settled, so this commit is up to date and a played time of
        // 0 does not make it lose.
        ASSERT_TRUE(Commit(*a, latest, 0, "reset").Ok());
    }
}

TEST_F(LocalService, AnswersCanBeDelayedHeldBackOrTimedOut) {
    auto device = NewDevice();
    ASSERT_TRUE(SignIn(*device).Ok());
    // The report is answered five frames late and the load not at all, so the two calls show a
    // delay and a time-out side by side.
    folder.Write("control", "delay 5 report-score\nnever load-scores\n");
    std::optional<Outcome> report, load;
    device->ReportScore(3, "top_wave", [&](const Outcome& o) { report = o; });
    device->LoadScores("top_wave", [&](const Outcome& o, const auto&) { load = o; });
    Frames(5);
    EXPECT_FALSE(report) << "5 frames delay: the answer of frame 1 comes in frame 6";
    Frames(1);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->Ok());

    // Six frames have passed since the calls. Seven less than the limit brings the total to one
    // frame short of it, and the next frame must bring the time-out.
    Frames(services::kAnswerTimeoutFrames - 7);
    EXPECT_FALSE(load) << "one frame before 30 s";
    Frames(1);
    ASSERT_TRUE(load);
    EXPECT_EQ(load->status, Status::TimeoutError);
    // The answer that was held back must not stay in the queue after its time-out.
    EXPECT_EQ(device->PendingAnswers(), 0u);
}

TEST_F(LocalService, AnAnswerLaterThanTheTimeOutIsDropped) {
    auto device = NewDevice();
    ASSERT_TRUE(SignIn(*device).Ok());
    // The delay ends 10 frames after the time-out, and the test runs 20 frames past it, so a
    // second answer would have had time to show up in the list.
    device->AddRule(
        {ControlRule::Action::Delay, ServiceCall::ReportScore, 0, services::kAnswerTimeoutFrames + 10});
    std::vector<Status> answers;
    device->ReportScore(3, "top_wave", [&](const Outcome& o) { answers.push_back(o.status); });
    Frames(services::kAnswerTimeoutFrames + 20);
    EXPECT_EQ(answers, std::vector<Status>{Status::TimeoutError});
}

TEST_F(LocalService, AnswersToAServiceThatIsGoneAreDropped) {
    bool answered = false;
    {
        // The device is destroyed at the end of this block, with its answer still waiting. The
        // flag lives outside, so a wrong late call would be seen.
        auto device = NewDevice();
        device->Authenticate([&](const Outcome&) { answered = true; });
    }
    Frames(2);
    EXPECT_FALSE(answered);
}

TEST_F(LocalService, TheControlFileIsReadAgainAtEveryCall) {
    auto device = NewDevice();
    ASSERT_TRUE(SignIn(*device).Ok());
    const auto [opened, metadata] = Open(*device, "a.icfg");
    folder.Write("control", "fail read\n");
    EXPECT_EQ(Read(*device, metadata).first.status, Status::InternalError);
    // Taking the rule away is enough: the same metadata reads well again, so a failed read does
    // not close the snapshot.
    folder.Write("control", "");
    EXPECT_TRUE(Read(*device, metadata).first.Ok());
    // A misspelt call name is reported with its line instead of being ignored, so a faulty control
    // file cannot look like a passing test.
    folder.Write("control", "fail reed\n");
    EXPECT_EQ(Read(*device, metadata).first.message, "control file line 1: unknown call 'reed'");
}

TEST_F(LocalService, ASetCommittedOnOneDeviceIsReadWholeOnAnotherAndBadSetsAreBadInput) {
    auto a = NewDevice();
    auto b = NewDevice();
    ASSERT_TRUE(SignIn(*a).Ok());
    std::optional<Outcome> refused;
    // Device b has not signed in yet, and reading a set needs that just as the single calls do.
    b->ReadSavedGameSet(DataSource::ReadCacheOrNetwork,
                        [&](const Outcome& o, const services::SavedGameSet&) { refused = o; });
    Frames(1);
    EXPECT_EQ(refused.value_or(Outcome{}).status, Status::AuthenticationError);
    ASSERT_TRUE(SignIn(*b).Ok());

    // The update starts with the revision it builds on, 0 for the first set and 1 after it,
    // followed by the played time in milliseconds.
    const auto commit = [&](services::SavedGameSetUpdate update) {
        Outcome got{Status::InternalError, "no answer"};
        a->CommitSavedGameSet(std::move(update),
                              [&](const Outcome& o, const services::SavedGameSetCommitted&) { got = o; });
        Frames(1);
        return got;
    };
    EXPECT_TRUE(commit({0,
                        5000,
                        ConflictStrategy::UseLongestPlaytime,
                        {{"one.icfg", "noon", BytesOf("1")}, {"two.icfg", "noon", BytesOf("2")}}})
                    .Ok());
    // A name may appear once in a set; here it comes twice.
    EXPECT_EQ(
        commit({1, 5000, ConflictStrategy::UseLongestPlaytime, {{"one.icfg", "", {}}, {"one.icfg", "", {}}}})
            .status,
        Status::BadInputError);
    // A played time below zero is refused, whatever the set contains.
    EXPECT_EQ(commit({1, -1, ConflictStrategy::UseLongestPlaytime, {}}).status, Status::BadInputError);

    std::optional<services::SavedGameSet> read;
    b->ReadSavedGameSet(DataSource::ReadCacheOrNetwork,
                        [&](const Outcome& o, const services::SavedGameSet& set) {
                            // A failed answer leaves read unset, so the assertion below catches
                            // both a failure and a missing answer.
                            if (o.Ok()) read = set;
                        });
    EXPECT_FALSE(read) << "answered during the call";
    Frames(1);
    ASSERT_TRUE(read);
    // Still 1 after the two refused commits, and the contents are those of the first set: a
    // refused set changes nothing.
    EXPECT_EQ(read->revision, 1);
    EXPECT_EQ(read->playedTimeMillis, 5000);
    ASSERT_EQ(read->snapshots.size(), 2U);
    EXPECT_EQ(read->snapshots[1].name, "two.icfg");
    EXPECT_EQ(read->snapshots[1].data, BytesOf("2"));
}

TEST_F(LocalService, UnsafeSavedGameNamesAreBadInput) {
    auto device = NewDevice();
    ASSERT_TRUE(SignIn(*device).Ok());
    // These names would leave the folder, hide the file or use characters that are not allowed,
    // except "lock", which is a valid name.
    for (const char* name : {"../escape", "", ".hidden", "a/b", "with space", "lock"}) {
        SCOPED_TRACE(name);
        const auto [outcome, metadata] = Open(*device, name);
        if (std::string(name) == "lock") {
            EXPECT_TRUE(outcome.Ok()) << "saved games live in their own folder";
            continue;
        }
        EXPECT_EQ(outcome.status, Status::BadInputError);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path.parent_path() / "escape.json"));
}

}  // namespace
