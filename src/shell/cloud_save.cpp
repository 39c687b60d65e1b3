#include "shell/cloud_save.h"

#include <algorithm>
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
    return std::llround(static_cast<double>(ClsData::PlayGameInfo.G_GameCurrPlayTime) * 1000.0);
}

}  // namespace

void CloudSave::Awake() {
    if (PopUpCloud != nullptr) ui::ShowPanel(*PopUpCloud, false);
}

template <class... Args, class Handler>
auto CloudSave::ForThisOperation(Handler handler) {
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
        if (GameGoogleManager::instance != nullptr) GameGoogleManager::instance->googleLogin();
        if (ClsPopupmsg::instance != nullptr) ClsPopupmsg::instance->MsgPopupShow(name, name + " Fail");
        return false;
    }
    Cloudflag = true;
    ++operation_;
    CloudSaveData = 1;
    // Every record from memory, as it stands now: a save then puts one whole game in the cloud, and a
    // load keeps the local value of a record whose snapshot the cloud lacks.
    staged_ = cloud::CaptureGame();
    return true;
}

void CloudSave::SaveToCloudStart() {
    if (!BeginOperation("Cloud Save")) return;
    written_ = false;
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
    return std::string(cloud::SnapshotName(CloudSaveData++));
}

// Step 1 reads the cloud's set; the answer walks the twelve snapshots at once, so that a save
// commits and a load applies one whole game.
void CloudSave::SaveToCloud() {
    if (CloudSaveData == 1) {
        OpenSavedGame(true);
        return;
    }
    Finish(CloudSaveData != kFailed && written_, cloud::Moment::SaveDone, cloud::Moment::SaveFailed);
}

void CloudSave::LoadFromCloud() {
    if (CloudSaveData == 1) {
        OpenSavedGame(false);
        return;
    }
    // All twelve were read and checked before any of them takes effect.
    const bool ok = CloudSaveData != kFailed && found_ > 0;
    if (ok) loaded_game::Apply(staged_);
    Finish(ok, cloud::Moment::LoadDone, cloud::Moment::LoadFailed);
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

// the set

void CloudSave::OpenSavedGame(bool bSave) {
    try {
        Service().ReadSavedGameSet(
            services::DataSource::ReadCacheOrNetwork,
            ForThisOperation<services::Outcome, services::SavedGameSet>(
                [this, bSave](const services::Outcome& outcome, const services::SavedGameSet& set) {
                    if (bSave)
                        OnSavedGameOpenedToSave(outcome, set);
                    else
                        OnSavedGameOpenedToRead(outcome, set);
                }));
    } catch (const std::exception& e) {
        Fail("CloudSave::OpenSavedGame=", e.what());
        bSave ? SaveToCloud() : LoadFromCloud();
    }
}

void CloudSave::OnSavedGameOpenedToSave(const services::Outcome& outcome,
                                        const services::SavedGameSet& held) {
    if (!outcome.Ok()) {
        CloudSaveData = kFailed;
        SaveToCloud();
        return;
    }
    try {
        const std::string now =
            text::FormatGeneral(text::DateTime::FromSeconds(app::LocalClock::NowSeconds()));
        services::SavedGameSetUpdate update{
            held.revision, PlayedTimeMillis(), services::ConflictStrategy::UseLongestPlaytime, {}};
        while (CloudSaveData <= cloud::kSnapshotCount) {
            const int step = CloudSaveData;
            std::string name = GetFileName();
            update.snapshots.push_back(
                {std::move(name), "Saved game at " + now, StringToBytes(cloud::SnapshotText(staged_, step))});
        }
        SaveGame(std::move(update));
    } catch (const std::exception& e) {
        Fail("CloudSave::OnSavedGameOpenedToSave=", e.what());
        SaveToCloud();
    }
}

void CloudSave::SaveGame(services::SavedGameSetUpdate update) {
    try {
        Service().CommitSavedGameSet(
            std::move(update),
            ForThisOperation<services::Outcome, services::SavedGameSetCommitted>(
                [this](const services::Outcome& outcome, const services::SavedGameSetCommitted&) {
                    OnSavedGameWritten(outcome);
                }));
    } catch (const std::exception& e) {
        Fail("GameGoogleManager::SaveGame=", e.what());
        SaveToCloud();
    }
}

void CloudSave::OnSavedGameWritten(const services::Outcome& outcome) {
    if (outcome.Ok())
        written_ = true;
    else
        CloudSaveData = kFailed;
    SaveToCloud();
}

void CloudSave::OnSavedGameOpenedToRead(const services::Outcome& outcome, const services::SavedGameSet& set) {
    if (!outcome.Ok()) {
        ClsData::G_msg = "OnSavedGameOpenedToRead Error= " + services::StatusName(outcome.status) +
                         ", CloudSaveData = " + std::to_string(CloudSaveData);
        CloudSaveData = kFailed;
        LoadFromCloud();
        return;
    }
    while (CloudSaveData != kFailed && CloudSaveData <= cloud::kSnapshotCount) {
        const int step = CloudSaveData;
        const std::string name = GetFileName();
        const auto snapshot = std::find_if(set.snapshots.begin(), set.snapshots.end(),
                                           [&](const auto& held) { return held.name == name; });
        if (snapshot != set.snapshots.end()) OnSavedGameDataRead(snapshot->data, step);
    }
    LoadFromCloud();
}

void CloudSave::OnSavedGameDataRead(const std::vector<std::uint8_t>& data, int step) {
    if (data.empty()) return;
    try {
        cloud::ReadSnapshot(BytesToString(data), step, staged_);
        ++found_;
    } catch (const std::exception& e) {
        Fail("GameGoogleManager::OnSavedGameDataRead Error=", e.what());
    }
}
