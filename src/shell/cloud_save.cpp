/*
 * Saves the game to the player's cloud set, or loads it back, in a routine that waits for the
 * service's answers while a popup shows the state. BeginOperation lets one operation in at a time
 * and captures the whole game in staged_; a save turns that copy into snapshots, a load overwrites
 * it with the cloud's and applies it at the end. CloudSaveData is both step counter and failure
 * mark, so the steps must run in order. Finish lets the next operation in and leaves the result in
 * G_CloudFlagSub, which CloudStart reads.
 */
#include "shell/cloud_save.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <tuple>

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

// Stored in CloudSaveData and above the twelve step numbers, so a failure also ends the loop in
// ReadSnapshots.
constexpr int kFailed = 99;
constexpr auto kSource = services::DataSource::ReadCacheOrNetwork;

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
    // A play time of 1.5 becomes 1500, rounded to the nearest millisecond.
    return std::llround(static_cast<double>(ClsData::PlayGameInfo.G_GameCurrPlayTime) * 1000.0);
}

}  // namespace

void CloudSave::Awake() {
    if (PopUpCloud != nullptr) ui::ShowPanel(*PopUpCloud, false);
}

// popup

void CloudSave::Show(cloud::Moment moment, bool buttons) {
    const cloud::PopupText text = cloud::TextFor(moment, ClsData::PlaySetting.LangSelect);
    if (txtTitle != nullptr) txtTitle->text = text.title;
    if (txtMsg != nullptr) txtMsg->text = text.message;
    // Both buttons are hidden while an operation runs, so the popup offers neither a second start
    // nor a close.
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
    // Finish sets 3 after success and 9 after failure: the popup then shows a result, and this
    // call only closes it. The value has to change before a new operation can start from here.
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
    // A second start would reset the step counter and staged_ under the running routine.
    if (Cloudflag) return false;
    if (!CheckLogin()) {
        // Asks for the sign-in but does not wait for it; the operation has to be started again
        // afterwards.
        if (GameGoogleManager::instance != nullptr) GameGoogleManager::instance->googleLogin();
        if (ClsPopupmsg::instance != nullptr) ClsPopupmsg::instance->MsgPopupShow(name, name + " Fail");
        return false;
    }
    Cloudflag = true;
    CloudSaveData = 1;
    // Every record from memory, as it stands now: a save then puts one whole game in the cloud, and a
    // load keeps the local value of a record whose snapshot the cloud lacks.
    staged_ = cloud::CaptureGame();
    return true;
}

void CloudSave::SaveToCloudStart() {
    if (!BeginOperation("Cloud Save")) return;
    Show(cloud::Moment::SaveRunning, false);
    StartRoutine(SaveToCloud(), "SaveToCloud");
}

void CloudSave::LoadFromCloudStart() {
    if (!BeginOperation("Cloud Load")) return;
    Show(cloud::Moment::LoadRunning, false);
    StartRoutine(LoadFromCloud(), "LoadFromCloud");
}

// the operations

// Reads the cloud's set for the revision it replaces, then commits the twelve snapshots of the game
// as it was at the start as one set; a longer game already in the cloud keeps its place.
engine::Routine CloudSave::SaveToCloud() {
    engine::Answer<services::Outcome, services::SavedGameSet> held;
    // False means the request itself threw; the wait is skipped, and held stays without an answer.
    if (Call("CloudSave::OpenSavedGame=", [&] { Service().ReadSavedGameSet(kSource, held.Callback()); }))
        co_await engine::WaitAnswer(held);
    std::optional<services::SavedGameSetUpdate> update;
    if (held.Arrived()) {
        if (!std::get<0>(held.Get()).Ok())
            CloudSaveData = kFailed;
        else
            Call("CloudSave::OnSavedGameOpenedToSave=",
                 [&] { update = SnapshotsOf(std::get<1>(held.Get())); });
    }

    engine::Answer<services::Outcome, services::SavedGameSetCommitted> committed;
    // No update means that the read failed or the snapshots could not be built; nothing is sent
    // then, and the cloud's set stays.
    if (update && Call("GameGoogleManager::SaveGame=",
                       [&] { Service().CommitSavedGameSet(std::move(*update), committed.Callback()); }))
        co_await engine::WaitAnswer(committed);
    const bool written = committed.Arrived() && std::get<0>(committed.Get()).Ok();
    if (committed.Arrived() && !written) CloudSaveData = kFailed;
    Finish(CloudSaveData != kFailed && written, cloud::Moment::SaveDone, cloud::Moment::SaveFailed);
}

// Reads the cloud's set and checks every snapshot in it; only when all of them read does the game
// take them, as one.
engine::Routine CloudSave::LoadFromCloud() {
    engine::Answer<services::Outcome, services::SavedGameSet> held;
    if (Call("CloudSave::OpenSavedGame=", [&] { Service().ReadSavedGameSet(kSource, held.Callback()); }))
        co_await engine::WaitAnswer(held);
    int found = 0;
    if (held.Arrived()) {
        const services::Outcome& outcome = std::get<0>(held.Get());
        if (outcome.Ok()) {
            found = ReadSnapshots(std::get<1>(held.Get()));
        } else {
            // Built before the failure mark is set, so that the text holds the step reached.
            ClsData::G_msg = "OnSavedGameOpenedToRead Error= " + services::StatusName(outcome.status) +
                             ", CloudSaveData = " + std::to_string(CloudSaveData);
            CloudSaveData = kFailed;
        }
    }
    // A cloud without a usable snapshot counts as a failed load. One unreadable snapshot does too,
    // even if the others were read, and the game stays as it was.
    const bool ok = CloudSaveData != kFailed && found > 0;
    if (ok) loaded_game::Apply(staged_);
    Finish(ok, cloud::Moment::LoadDone, cloud::Moment::LoadFailed);
}

// When this returns false, Fail has already logged the error and set the mark, so callers need
// only skip what depends on the call.
bool CloudSave::Call(const std::string& logPrefix, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Fail(logPrefix, e.what());
        return false;
    }
}

void CloudSave::Finish(bool ok, cloud::Moment done, cloud::Moment failed) {
    Cloudflag = false;
    ClsData::G_CloudFlagSub = ok ? 3 : 9;
    Show(ok ? done : failed, true);
}

void CloudSave::Fail(const std::string& logPrefix, const std::string& message) {
    LogMgr::ShowLog(logPrefix + message, true, 1);
    CloudSaveData = kFailed;
}

// the snapshots

std::string CloudSave::GetFileName() {
    // Also advances the counter: with CloudSaveData at 3 it returns the name for step 3 and leaves
    // 4. The loops copy the step before calling it for that reason.
    return std::string(cloud::SnapshotName(CloudSaveData++));
}

services::SavedGameSetUpdate CloudSave::SnapshotsOf(const services::SavedGameSet& held) {
    const std::string now = text::FormatGeneral(text::DateTime::FromSeconds(app::LocalClock::NowSeconds()));
    services::SavedGameSetUpdate update{
        held.revision, PlayedTimeMillis(), services::ConflictStrategy::UseLongestPlaytime, {}};
    // Ends with CloudSaveData at 13 when nothing throws, still apart from the failure mark.
    while (CloudSaveData <= cloud::kSnapshotCount) {
        const int step = CloudSaveData;
        std::string name = GetFileName();
        update.snapshots.push_back(
            {std::move(name), "Saved game at " + now, StringToBytes(cloud::SnapshotText(staged_, step))});
    }
    return update;
}

int CloudSave::ReadSnapshots(const services::SavedGameSet& set) {
    int found = 0;
    while (CloudSaveData != kFailed && CloudSaveData <= cloud::kSnapshotCount) {
        const int step = CloudSaveData;
        const std::string name = GetFileName();
        const auto snapshot = std::find_if(set.snapshots.begin(), set.snapshots.end(),
                                           [&](const auto& held) { return held.name == name; });
        // A missing or empty snapshot is skipped, and staged_ keeps the local record: with ten of
        // twelve present and readable, found is 10 and two records stay local.
        if (snapshot == set.snapshots.end() || snapshot->data.empty()) continue;
        try {
            cloud::ReadSnapshot(BytesToString(snapshot->data), step, staged_);
            ++found;
        } catch (const std::exception& e) {
            // Ends the loop through the failure mark. staged_ may be partly overwritten by now,
            // but a failed load does not apply it, and the next operation captures it afresh.
            Fail("GameGoogleManager::OnSavedGameDataRead Error=", e.what());
        }
    }
    return found;
}
