// Copies the whole game to the games service's saved games and back, twelve snapshots committed and
// read as one set, from a confirmation popup that then shows the progress and the result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/manager.h"
#include "platform/engine/routine.h"
#include "platform/services/games_service.h"
#include "platform/ui/label.h"
#include "shell/cloud_snapshots.h"
#include "shell/cloud_texts.h"

class CloudSave : public engine::Manager<CloudSave> {
  public:
    // the popup
    void SaveToCloudPopupShow();
    void LoadFromCloudPopupShow();
    void SaveToCloudPopupHide();
    // The confirm button's action: closes a result, or starts the confirmed operation.
    void CloudStart();

    // the operations
    void SaveToCloudStart();
    void LoadFromCloudStart();
    bool CheckLogin() const;

    // scene-set
    engine::GameObject* PopUpCloud = nullptr;
    ui::Label* txtTitle = nullptr;
    ui::Label* txtMsg = nullptr;
    engine::GameObject* BtnCloudOK = nullptr;
    engine::GameObject* BtnCloudClose = nullptr;

    bool Cloudflag = false;  // an operation is running
    int CloudSaveData = 0;   // the next snapshot's step, 13 past the last, 99 after a failure

  protected:
    void Awake() override;

  private:
    // Starts an operation named so unless one is running; without a sign-in, starts a sign-in and
    // tells the operation failed instead.
    bool BeginOperation(const std::string& name);
    engine::Routine SaveToCloud();
    engine::Routine LoadFromCloud();
    // Runs a service call; one that throws is logged after `logPrefix` and fails the operation.
    bool Call(const std::string& logPrefix, const std::function<void()>& call);
    void Fail(const std::string& logPrefix, const std::string& message);
    void Finish(bool ok, cloud::Moment done, cloud::Moment failed);
    void Show(cloud::Moment moment, bool buttons);

    // the snapshots, walked by CloudSaveData
    std::string GetFileName();
    services::SavedGameSetUpdate SnapshotsOf(const services::SavedGameSet& held);
    // Checks every snapshot of the set into staged_; how many it held.
    int ReadSnapshots(const services::SavedGameSet& set);

    cloud::GameRecords staged_;  // save: the game as it was at the start; load: what the cloud holds
};
