// Copies the whole game to the games service's saved games and back, twelve snapshots committed and
// read as one set, from a confirmation popup that then shows the progress and the result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/manager.h"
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
    void SaveToCloud();
    void LoadFromCloud();
    std::string GetFileName();
    void OpenSavedGame(bool bSave);
    void OnSavedGameOpenedToSave(const services::Outcome& outcome, const services::SavedGameSet& held);
    void SaveGame(services::SavedGameSetUpdate update);
    void OnSavedGameWritten(const services::Outcome& outcome);
    void OnSavedGameOpenedToRead(const services::Outcome& outcome, const services::SavedGameSet& set);
    void OnSavedGameDataRead(const std::vector<std::uint8_t>& data, int step);
    void Fail(const std::string& logPrefix, const std::string& message);
    void Finish(bool ok, cloud::Moment done, cloud::Moment failed);
    void Show(cloud::Moment moment, bool buttons);
    // Wraps an answer so that one arriving for an operation that has ended does nothing.
    template <class... Args, class Handler>
    auto ForThisOperation(Handler handler);

    cloud::GameRecords staged_;  // save: the game as it was at the start; load: what the cloud holds
    bool written_ = false;       // save: the set was committed
    int found_ = 0;              // load: snapshots the cloud held
    std::uint64_t operation_ = 0;
};
