/*
 * Handles taps on the leaderboard button and on the cloud save and load buttons with their popup.
 * A cloud tap only records the choice in the shared flags and asks for confirmation; the OK button
 * then starts the work, and both OK and Cancel end in CloseCloudPopup, which clears the flags.
 */
#include "shell/cls_leader_board.h"

#include <string>

#include "platform/engine/game_object.h"
#include "shell/cloud_save.h"
#include "shell/game_google_manager.h"
#include "state/cls_data.h"
#include "state/guard.h"

void ClsLeaderBoard::OnTap() {
    Guard("ClsLeaderBoard", "OnClick", [&] {
        const std::string& action = Object().Name();
        if (action == "SprLeaderBoard" && GameGoogleManager::instance != nullptr) {
            GameGoogleManager::instance->ReportLeaderBoard();
            GameGoogleManager::instance->ShowLeaderboardUI();
        } else if ((action == "SprCloudSave" || action == "SprCloudLoad") && CloudSave::instance != nullptr) {
            const bool save = action == "SprCloudSave";
            // 1 stands for save and 2 for load; both flags are set before the popup is shown.
            ClsData::G_CloudFlag = save ? 1 : 2;
            ClsData::G_CloudFlagSub = 1;
            save ? CloudSave::instance->SaveToCloudPopupShow()
                 : CloudSave::instance->LoadFromCloudPopupShow();
        } else if (action == "BtnCloudOK" && CloudSave::instance != nullptr) {
            // The start has to come first: closing resets both flags to 0, and hides the popup
            // unless Cloudflag is already set by then.
            CloudSave::instance->CloudStart();
            CloseCloudPopup();
        } else if (action == "BtnCloudCancel") {
            CloseCloudPopup();
        }
    });
}

// While an operation runs its progress stays on show, without buttons, until the result replaces it.
void ClsLeaderBoard::CloseCloudPopup() {
    ClsData::G_CloudFlag = 0;
    ClsData::G_CloudFlagSub = 0;
    if (CloudSave::instance != nullptr && !CloudSave::instance->Cloudflag)
        CloudSave::instance->SaveToCloudPopupHide();
}
