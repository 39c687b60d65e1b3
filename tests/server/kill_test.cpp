// The server killed (SIGKILL) at random moments while a save-set is written: after a restart the
// cloud holds the whole old set or the whole new one, never a mix. ZIBBET_SERVER_KILL_TRIALS sets the
// number of kills (scripts/server-kill-trials.sh runs 200).
#include <signal.h>

#include <cstdlib>
#include <random>
#include <set>
#include <thread>

#include "server_fixture.h"

namespace {

int Trials() {
    const char* text = std::getenv("ZIBBET_SERVER_KILL_TRIALS");
    return text ? std::max(1, std::atoi(text)) : 8;
}

// Twelve snapshots of about 80 KB each, every byte naming the set's generation.
nlohmann::json SetBody(int generation, std::int64_t base) {
    nlohmann::json snapshots = nlohmann::json::array();
    const std::string filler(80 * 1024, static_cast<char>('a' + generation % 26));
    for (int i = 0; i < 12; ++i) {
        const std::string text = std::to_string(generation) + ":" + filler;
        snapshots.push_back(
            {{"name", "save" + std::to_string(i)},
             {"description", std::to_string(generation)},
             {"data", server::EncodeBase64(std::vector<std::uint8_t>(text.begin(), text.end()))}});
    }
    return {{"base_set_revision", base},
            {"played_time_ms", generation},
            {"conflict_policy", "most_recent"},
            {"snapshots", snapshots}};
}

using KillTrials = ServerTest;

TEST_F(KillTrials, ASetIsWhollyOldOrWhollyNewAfterAKill) {
    Player mina = SignUp();
    std::mt19937 random(std::random_device{}());
    // A first set without a kill gives the trials an old set, and the time one write takes.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(As(mina, "PUT", "/v1/me/save-set", SetBody(1, 0).dump(), {{"Idempotency-Key", "first"}}).status,
              200);
    const auto writeUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    int generation = 1;
    int oldSets = 0;
    int newSets = 0;
    for (int trial = 0; trial < Trials(); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // Each trial a fresh server, so the save-set rate limit does not get in the way.
        const int next = generation + 1;
        const std::string body = SetBody(next, 0).dump();
        std::thread writer([&, body, trial] {
            Call(Port(), "PUT", "/v1/me/save-set", body,
                 {{"Authorization", "Bearer " + mina.token},
                  {"Idempotency-Key", "t" + std::to_string(trial)}});
        });
        // Anywhere from before the request arrives to after its answer.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (2 * writeUs.count() + 1)));
        server_->Kill();
        writer.join();
        StartServer();
        const auto session = Post("/v1/sessions", mina.device.Credentials()).Json();
        ASSERT_TRUE(session.contains("token")) << session.dump();
        mina.token = session["token"];

        const auto set = As(mina, "GET", "/v1/me/save-set").Json();
        std::set<std::string> generations;
        for (const auto& snapshot : set["snapshots"])
            generations.insert(snapshot["description"].get<std::string>());
        ASSERT_EQ(set["snapshots"].size(), 12u);
        ASSERT_EQ(generations.size(), 1u) << "a mixed set";
        const int found = std::stoi(*generations.begin());
        ASSERT_TRUE(found == generation || found == next) << found;
        for (const auto& snapshot : set["snapshots"]) {
            const auto data = server::DecodeBase64(snapshot["data"].get<std::string>(), 1 << 20);
            ASSERT_TRUE(data);
            ASSERT_EQ(std::string(data->begin(),
                                  data->begin() + static_cast<long>(std::to_string(found).size() + 1)),
                      std::to_string(found) + ":");
        }
        EXPECT_EQ(set["played_time_ms"], found);
        (found == next ? newSets : oldSets) += 1;
        generation = found;
    }
    std::cout << "kill trials: " << Trials() << " kills, " << oldSets << " left the old set, " << newSets
              << " the new one, 0 mixed\n";
}

}  // namespace
