/*
 * Runs a cloud save or load as a chain of service answers, one snapshot after another. CloudStart
 * begins an operation, for which BeginOperation captures the whole game and sets the counter to
 * step 1. SaveToCloud or LoadFromCloud then opens the next snapshot, and the answers' handlers
 * come back to that same method until the counter passes 12 or is set to 99. Finish ends both
 * kinds, clears the running flag and shows the result. Answers are tied to their operation's
 * number, so late ones are dropped.
 */
#include "shell/cloud_save.h"

#include <cmath>
#include <stdexcept>

#include "platform/app/local_clock.h"
#include "platform/text/date_format.h"
#include "platform/ui/show_panel.h"
#include "shell/cls_popupmsg.h"
#include "shell/game_google_manager.h"
#include "shell/loaded_game.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/log_mgr.h"

namespace {

constexpr int kFailed = 99;

// Throws when there is no manager; the callers run inside try blocks that turn this into a failed
// operation.
services::GamesService& Service() {
    if (GameGoogleManager::instance == nullptr) throw std::logic_error("no games service in the scene");
    return GameGoogleManager::instance->Service();
}

std::vector<std::uint8_t> StringToBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string BytesToString(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The conflict rule keeps the longer played time, so it must grow with play: the game's own play time.
std::int64_t PlayedTimeMillis() {
    // 12.5 seconds of play become 12500.
    return std::llround(static_cast<double>(ClsData::PlayGameInfo.G_GameCurrPlayTime) * 1000.0);
}

}  // namespace

void CloudSave::Awake() {
    if (PopUpCloud != nullptr) ui::ShowPanel(*PopUpCloud, false);
}

template <class... Args, class Handler>
auto CloudSave::ForThisOperation(Handler handler) {
    // The number is copied when the request is made. An answer of operation 3 that arrives after
    // it finished, or while operation 4 runs, is ignored and so cannot advance the counter of
    // another operation.
    return [this, operation = operation_, handler](Args... args) {
        if (!Cloudflag || operation != operation_) return;
        handler(std::move(args)...);
    };
}

// popup

void CloudSave::Show(cloud::Moment moment, bool buttons) {
    const cloud::PopupText text = cloud::TextFor(moment, ClsData::PlaySetting.LangSelect);
    if (txtTitle != nullptr) txtTitle->text = text.title;
    if (txtMsg != nullptr) txtMsg->text = text.message;
    // The buttons are hidden while snapshots are travelling, so the popup cannot be confirmed or
    // closed through them midway.
    if (BtnCloudOK != nullptr) BtnCloudOK->SetActive(buttons);
    if (BtnCloudClose != nullptr) BtnCloudClose->SetActive(buttons);
    if (PopUpCloud != nullptr) ui::ShowPanel(*PopUpCloud, true);
}

void CloudSave::SaveToCloudPopupShow() {
    Guard("CloudSave", "SaveToCloudPopupShow", [&] { Show(cloud::Moment::SaveAsk, true); });
}

void CloudSave::LoadFromCloudPopupShow() {
    Guard("CloudSave", "LoadFromCloudPopupShow", [&] { Show(cloud::Moment::LoadAsk, true); });
}

void CloudSave::SaveToCloudPopupHide() {
    Guard("CloudSave", "SaveToCloudPopupHide", [&] {
        if (BtnCloudOK != nullptr) BtnCloudOK->SetActive(false);
        if (BtnCloudClose != nullptr) BtnCloudClose->SetActive(false);
        if (PopUpCloud != nullptr) ui::ShowPanel(*PopUpCloud, false);
    });
}

void CloudSave::CloudStart() {
    // 3 and 9 are the results Finish leaves, so this tap only closes the popup. Otherwise
    // G_CloudFlag picks the operation: 1 saves, 2 loads.
    if (ClsData::G_CloudFlagSub == 3 || ClsData::G_CloudFlagSub == 9) {
        if (PopUpCloud != nullptr) ui::ShowPanel(*PopUpCloud, false);
        return;
    }
    if (ClsData::G_CloudFlag == 1) SaveToCloudStart();
    if (ClsData::G_CloudFlag == 2) LoadFromCloudStart();
}

bool CloudSave::CheckLogin() const {
    return GameGoogleManager::instance != nullptr && GameGoogleManager::instance->IsSignedIn();
}

// starting

bool CloudSave::BeginOperation(const std::string& name) {
    if (Cloudflag) return false;
    if (!CheckLogin()) {
        // The sign-in is only started here; this attempt is given up and reported as failed
        // whatever the sign-in brings.
        if (GameGoogleManager::instance != nullptr) GameGoogleManager::instance->googleLogin();
        if (ClsPopupmsg::instance != nullptr) ClsPopupmsg::instance->MsgPopupShow(name, name + " Fail");
        return false;
    }
    Cloudflag = true;
    // A new number cuts off answers still due to an earlier operation.
    ++operation_;
    CloudSaveData = 1;
    // Every record from memory, as it stands now: a save then puts one whole game in the cloud, and a
    // load keeps the local value of a record whose snapshot the cloud lacks.
    staged_ = cloud::CaptureGame();
    return true;
}

void CloudSave::SaveToCloudStart() {
    if (!BeginOperation("Cloud Save")) return;
    // Reset only after BeginOperation has agreed, so a second tap cannot clear the count of a
    // running save.
    written_ = 0;
    Show(cloud::Moment::SaveRunning, false);
    SaveToCloud();
}

void CloudSave::LoadFromCloudStart() {
    if (!BeginOperation("Cloud Load")) return;
    found_ = 0;
    Show(cloud::Moment::LoadRunning, false);
    LoadFromCloud();
}

// advancing

std::string CloudSave::GetFileName() {
    // Names the current step and moves on to the next: the first call returns the name of step 1
    // and leaves 2 in the counter.
    return std::string(cloud::SnapshotName(CloudSaveData++));
}

void CloudSave::SaveToCloud() {
    if (CloudSaveData != kFailed && CloudSaveData <= cloud::kSnapshotCount) {
        OpenSavedGame(GetFileName(), true);
        return;
    }
    // A save counts as done only when all 12 commits were confirmed; 11 commits and one failure
    // show SaveFailed.
    Finish(CloudSaveData != kFailed && written_ == cloud::kSnapshotCount, cloud::Moment::SaveDone,
           cloud::Moment::SaveFailed);
}

void CloudSave::LoadFromCloud() {
    if (CloudSaveData != kFailed && CloudSaveData <= cloud::kSnapshotCount) {
        OpenSavedGame(GetFileName(), false);
        return;
    }
    // All twelve were read and checked before any of them takes effect.
    const bool ok = CloudSaveData != kFailed && found_ > 0;
    // One snapshot found is enough, since staged_ still has the local values of the others; with
    // none found the load fails and the game stays as it is.
    if (ok) loaded_game::Apply(staged_);
    Finish(ok, cloud::Moment::LoadDone, cloud::Moment::LoadFailed);
}

void CloudSave::Finish(bool ok, cloud::Moment done, cloud::Moment failed) {
    // From here on, answers still on their way are ignored.
    Cloudflag = false;
    ClsData::G_CloudFlagSub = ok ? 3 : 9;
    Show(ok ? done : failed, true);
}

void CloudSave::Fail(const std::string& logPrefix, const std::string& message) {
    LogMgr::ShowLog(logPrefix + message, true, 1);
    // Marks the failure without ending the operation: the caller must go on to SaveToCloud or
    // LoadFromCloud, which see 99 and finish.
    CloudSaveData = kFailed;
}

// one snapshot

void CloudSave::OpenSavedGame(const std::string& filename, bool bSave) {
    // GetFileName has already counted on by the time this runs, so the snapshot being opened is
    // one behind: 2 in the counter means step 1. The lambda takes the step along for its answer.
    const int step = CloudSaveData - 1;
    try {
        Service().OpenWithAutomaticConflictResolution(
            filename, services::DataSource::ReadCacheOrNetwork,
            services::ConflictStrategy::UseLongestPlaytime,
            ForThisOperation<services::Outcome, services::SavedGameMetadata>(
                [this, bSave, step](const services::Outcome& outcome,
                                    const services::SavedGameMetadata& game) {
                    if (bSave)
                        OnSavedGameOpenedToSave(outcome, game, step);
                    else
                        OnSavedGameOpenedToRead(outcome, game, step);
                }));
    } catch (const std::exception& e) {
        Fail("CloudSave::OpenSavedGame=", e.what());
        // Without this call the operation would stay running after the service throws, and no
        // other could begin.
        bSave ? SaveToCloud() : LoadFromCloud();
    }
}

void CloudSave::OnSavedGameOpenedToSave(const services::Outcome& outcome,
                                        const services::SavedGameMetadata& game, int step) {
    if (!outcome.Ok()) {
        CloudSaveData = kFailed;
        SaveToCloud();
        return;
    }
    try {
        // Written from the copy taken at the start, so play during the save cannot mix two states
        // of the game.
        SaveGame(game, StringToBytes(cloud::SnapshotText(staged_, step)));
    } catch (const std::exception& e) {
        Fail("CloudSave::OnSavedGameOpenedToSave=", e.what());
        SaveToCloud();
    }
}

void CloudSave::SaveGame(const services::SavedGameMetadata& game, std::vector<std::uint8_t> data) {
    const std::string now = text::FormatGeneral(text::DateTime::FromSeconds(app::LocalClock::NowSeconds()));
    const services::SavedGameUpdate update{PlayedTimeMillis(), "Saved game at " + now};
    Service().CommitUpdate(game, update, std::move(data),
                           ForThisOperation<services::Outcome, services::SavedGameMetadata>(
                               [this](const services::Outcome& outcome, const services::SavedGameMetadata&) {
                                   OnSavedGameWritten(outcome);
                               }));
}

void CloudSave::OnSavedGameWritten(const services::Outcome& outcome) {
    if (outcome.Ok())
        ++written_;
    else
        CloudSaveData = kFailed;
    // Called on success and failure alike: it opens the next snapshot or finishes.
    SaveToCloud();
}

void CloudSave::OnSavedGameOpenedToRead(const services::Outcome& outcome,
                                        const services::SavedGameMetadata& game, int step) {
    if (!outcome.Ok()) {
        // The counter in this text is one past the failed snapshot: 5 when step 4 could not be
        // opened.
        ClsData::G_msg = "OnSavedGameOpenedToRead Error= " + services::StatusName(outcome.status) +
                         ", CloudSaveData = " + std::to_string(CloudSaveData);
        CloudSaveData = kFailed;
        LoadFromCloud();
        return;
    }
    try {
        Service().ReadBinaryData(
            game, ForThisOperation<services::Outcome, std::vector<std::uint8_t>>(
                      [this, step](const services::Outcome& read, const std::vector<std::uint8_t>& data) {
                          OnSavedGameDataRead(read, data, step);
                      }));
    } catch (const std::exception& e) {
        Fail("CloudSave::LoadGameData Error=", e.what());
        LoadFromCloud();
    }
}

void CloudSave::OnSavedGameDataRead(const services::Outcome& outcome, const std::vector<std::uint8_t>& data,
                                    int step) {
    // An empty snapshot is no failure: it is left out of found_, and its record keeps the local
    // value.
    if (!outcome.Ok()) {
        CloudSaveData = kFailed;
    } else if (!data.empty()) {
        try {
            cloud::ReadSnapshot(BytesToString(data), step, staged_);
            ++found_;
        } catch (const std::exception& e) {
            // A snapshot that does not read fails the whole load, so the ones already staged do
            // not reach the game.
            Fail("GameGoogleManager::OnSavedGameDataRead Error=", e.what());
        }
    }
    LoadFromCloud();
}
