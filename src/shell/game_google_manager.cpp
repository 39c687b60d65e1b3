/*
 * Picks one games service in Awake, the network one when a URL is configured and the local one
 * otherwise, and runs sign-in and the leaderboard through it. Results come back in callbacks: a
 * successful sign-in stores the user name, then asks for the scores and reports the best floor. A
 * loaded score lands in ClsData::G_leaderboard_score and goes on into the battle record once that
 * record has been read. The other methods use service_ without a null check, so Awake must have
 * run before them.
 */
#include "shell/game_google_manager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>

#include "board/battle_manager.h"
#include "persistence/file_save_load.h"
#include "platform/app/data_paths.h"
#include "platform/engine/scene.h"
#include "platform/services/local_games_service.h"
#include "platform/services/network_games_service.h"
#include "platform/services/service_addresses.h"
#include "shell/device_link.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/log_mgr.h"
#include "state/saved_records.h"

namespace {

// A leaderboard score as a floor: a whole number from 0 to 2147483647.
std::optional<int> ScoreAsFloor(const std::string& formatted) {
    int value = 0;
    // The whole text has to be used up: "120" gives 120, while "12a" and "1,234" stop early and
    // give none. Empty text and a number too large for int come back as an error, and "-3" parses
    // but fails the sign test.
    const auto [end, error] = std::from_chars(formatted.data(), formatted.data() + formatted.size(), value);
    if (error != std::errc() || end != formatted.data() + formatted.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

void GameGoogleManager::Awake() {
    engine::Scene& scene = GetScene();
    // The lambda holds the scene by reference, so the scene must outlive any use the service makes
    // of it.
    auto frame = [&scene] { return scene.FrameCount(); };
    if (const std::string url = services::ServiceAddresses::GamesServiceUrl(); !url.empty()) {
        service_ = std::make_unique<services::NetworkGamesService>(services::NetworkGamesServiceOptions{
            url, app::DataPaths::PersistentDataPath() + "/Data/device.json", services::BuildLeaderboardId(),
            scene.Answers(), frame});
        return;
    }
    service_ = std::make_unique<services::LocalGamesService>(services::LocalGamesServiceOptions{
        app::DataPaths::GamesServicePath(), services::BuildLeaderboardId(), scene.Answers(), frame});
}

void GameGoogleManager::Start() {
    activePlayGame();
    // Whether a link was asked for is looked up when the delayed call runs, not when it is set up.
    // If so, DeviceLink takes over and the plain sign-in is not started here.
    Invoke("googleLogin", 1.0, [this] {
        if (DeviceLink::HasLinkAtStart() && DeviceLink::instance != nullptr)
            DeviceLink::instance->StartLinkAtStart();
        else
            googleLogin();
    });
}

void GameGoogleManager::activePlayGame() {
    const services::Outcome outcome = service_->Activate();
    if (!outcome.Ok()) LogMgr::ShowLog("GameGoogleManager::activePlayGame Error=" + outcome.message, true, 1);
}

bool GameGoogleManager::IsSignedIn() const {
    return service_->GetLocalPlayer().authenticated;
}

void GameGoogleManager::googleLogin() {
    service_->Authenticate([this](const services::Outcome& outcome) { OnSignedIn(outcome); });
}

void GameGoogleManager::OnSignedIn(const services::Outcome& outcome) {
    if (!outcome.Ok()) {
        // After a failed sign-in G_UserID holds the failure message in place of a name, so it
        // cannot serve as a test for being signed in; IsSignedIn asks the service instead.
        ClsData::G_UserID = outcome.message;
        return;
    }
    ClsData::G_UserID = service_->GetLocalPlayer().userName;
    LoadLeaderBoardScore();
    // This does not wait for the load's callback: it compares the best floor with whatever
    // G_leaderboard_score holds at this moment.
    ReportLeaderBoardScore();
}

void GameGoogleManager::OnLinked() {
    OnSignedIn({});
}

void GameGoogleManager::SignOut() {
    service_->SignOut();
    ClsData::G_UserID = "Not UserID";
}

void GameGoogleManager::checkLogon() {
    if (!IsSignedIn()) googleLogin();
}

void GameGoogleManager::LoadLeaderBoardScore() {
    service_->LoadScores(
        services::BuildLeaderboardId(), [this](const services::Outcome& outcome, const auto& entries) {
            // A failed load keeps the score held before; a load that succeeds without a row for
            // this player sets it to 0.
            if (!outcome.Ok()) return;
            const std::string me = service_->GetLocalPlayer().id;
            const auto mine =
                std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.userId == me; });
            int score = 0;
            if (mine != entries.end()) {
                const std::optional<int> floor = ScoreAsFloor(mine->formattedValue);
                if (floor) {
                    score = *floor;
                    // A score above the bound is logged but still stored below. TakeOverScore then
                    // refuses it, and ReportLeaderBoardScore sends nothing while it is the higher
                    // one.
                    if (score > records::kFloors.max)
                        LogMgr::ShowLog("GameGoogleManager::LoadLeaderBoardScore Error=the score " +
                                            std::to_string(score) + " is above the highest floor " +
                                            std::to_string(records::kFloors.max) + "; not taken over",
                                        true, 1);
                } else {
                    LogMgr::ShowLog("GameGoogleManager::LoadLeaderBoardScore Error=the score \"" +
                                        mine->formattedValue +
                                        "\" is not a whole number from 0 to 2147483647; counted as 0",
                                    true, 1);
                }
            }
            ClsData::G_leaderboard_score = score;
            // Until the battle file is read the score is only remembered; TakeOverLoadedScore
            // applies it later.
            if (battleRead_) TakeOverScore();
        });
}

void GameGoogleManager::TakeOverLoadedScore() {
    battleRead_ = true;
    TakeOverScore();
}

// The battle file read at the game start would overwrite a best floor taken over before it.
void GameGoogleManager::TakeOverScore() {
    auto& battle = ClsData::PlayBattleInfo;
    // A floor past the battle record's bounds would be saved into a file that every start refuses.
    if (battle.G_MaxFloor >= ClsData::G_leaderboard_score ||
        ClsData::G_leaderboard_score > records::kFloors.max)
        return;
    // Past the checks above the best floor can only rise here, never fall.
    battle.G_MaxFloor = ClsData::G_leaderboard_score;
    // G_SPFloor trails the best floor by 50 but stays at least 1: a best floor of 120 gives 70,
    // and 30 gives 1 rather than -20.
    battle.G_SPFloor = std::max(1, battle.G_MaxFloor - 50);
    if (FileSaveLoad::instance != nullptr) FileSaveLoad::instance->WriteFileBattleInfo();
    if (BattleManager* board = BattleManager::instance; board != nullptr) {
        board->GetAdMoney();  // the rewards follow the best floor
        if (board->LblBattleMaxFloor != nullptr)
            board->LblBattleMaxFloor->text = "Best: " + std::to_string(battle.G_MaxFloor);
    }
}

void GameGoogleManager::ReportLeaderBoardScore() {
    const int floor = ClsData::PlayBattleInfo.G_MaxFloor;
    // An equal score is not sent again either.
    if (ClsData::G_leaderboard_score >= floor) return;
    const bool signedIn = IsSignedIn();
    ClsData::G_msg = std::to_string(ClsData::G_leaderboard_score) + "," + std::to_string(floor) +
                     ",authenticated=" + (signedIn ? "True" : "False");
    if (!signedIn) return;
    // The floor is captured by value, so the callback records the number that was sent even if
    // G_MaxFloor has grown since.
    service_->ReportScore(floor, services::BuildLeaderboardId(), [floor](const services::Outcome& outcome) {
        if (!outcome.Ok()) {
            ClsData::G_msg += "ReportScore Fail";
            return;
        }
        ClsData::G_msg += "ReportScore Success";
        // A report sent before a higher score arrived must not lower it.
        ClsData::G_leaderboard_score = std::max(ClsData::G_leaderboard_score, floor);
    });
}

void GameGoogleManager::ShowLeaderboardUI() {
    if (IsSignedIn()) {
        service_->ShowLeaderboardUI();
        return;
    }
    service_->Authenticate([this](const services::Outcome& outcome) {
        if (!outcome.Ok()) return;
        // This sign-in bypasses OnSignedIn: G_UserID is left alone and no scores are loaded, so
        // the report compares with the score already held.
        ReportLeaderBoardScore();
        service_->ShowLeaderboardUI();
    });
}
