/*
 * Brings the title screen up in two steps and then looks for a newer version. Awake hides the
 * panels and reads the save files; Start, which relies on those settings, fits the panels, shows
 * the logo and sets the timed swap to the start panel going. The version check runs beside this:
 * its answer passes from VersionAnswer to VersionCheckRecv, which leaves the verdict in ClsData
 * and opens the version popup.
 */
#include "shell/cls_logo.h"

#include <initializer_list>

#include "persistence/file_save_load.h"
#include "platform/app/application.h"
#include "platform/engine/scene.h"
#include "platform/render/screen.h"
#include "shell/cls_setting_load.h"
#include "shell/google_version.h"
#include "shell/screen_shape.h"
#include "shell/version_compare.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/log_mgr.h"

namespace {

void SetShown(std::initializer_list<engine::GameObject*> objects, bool shown) {
    for (auto* object : objects)
        if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void ClsLogo::Awake() {
    // Made outside the guarded block, so VersionCheck and OnApplicationQuit have it even if
    // reading the files fails.
    database_ = std::make_unique<services::RealtimeDatabase>(GetScene().Answers());
    Guard("ClsLogo", "Awake", [&] {
        SetShown({PanStart, _PanPlay, _PanPopup, PanVersion, PanLogo}, false);
        FileSaveLoad& files = *FileSaveLoad::instance;
        files.ReadFileGame2();
        files.ReadFileGame();
        files.ReadFileSetting();
        ClsSettingLoad::ShowStoredSettings();
        // The cleared flag is written back at once, so the next start no longer counts as the
        // first game.
        if (ClsData::PlaySetting.FirstGame) {
            ClsData::PlaySetting.FirstGame = false;
            files.WriteFileSetting();
        }
    });
}

void ClsLogo::Start() {
    Guard("ClsLogo", "Start", [&] {
        ClsData::G_ScreenW = static_cast<float>(render::kVirtualWidth);
        ClsData::G_ScreenH = static_cast<float>(render::kVirtualHeight);
        // The first argument is height over width: a screen of 720 by 1280 gives about 1.78.
        ScreenSet(ClsData::G_ScreenH / ClsData::G_ScreenW, ClsData::G_ScreenW);
        SetShown({PanVersion, PanStart}, false);
        SetShown({PanLogo}, true);
        Invoke("LogoDisabled", 1.0, [this] { LogoDisabled(); });
        StartRoutine(BlinkStartClick(), "BlinkStartClick");
    });
    // Stands outside the guarded set-up, so the check is still made when a step above fails.
    VersionCheck();
}

void ClsLogo::LogoDisabled() {
    SetShown({PanStart, _PanPopup}, true);
    SetShown({PanLogo}, false);
}

void ClsLogo::ScreenSet(float wh, float Width) {
    // With no scale for this shape the panels keep the one the scene gave them.
    const std::optional<float> scale = ScreenShapeScale(wh, Width);
    if (!scale) return;
    for (auto* panel : {PanStart, PanLogo, _PanPopup, _PanPlay})
        if (panel != nullptr) panel->localScale = {*scale, *scale, 1};
}

// One blink takes 0.8 seconds, half hidden and half shown. The first wait matches the logo's
// second, so blinking begins as the start panel appears. The loop has no end of its own.
engine::Routine ClsLogo::BlinkStartClick() {
    co_await engine::WaitSeconds(1.0);
    for (;;) {
        txtStartClick->SetActive(false);
        co_await engine::WaitSeconds(0.4);
        txtStartClick->SetActive(true);
        co_await engine::WaitSeconds(0.4);
    }
}

void ClsLogo::VersionCheck() {
    GuardText("ClsLogo::VersionCheck  Error=", [&] {
        if (FireBasePath.empty()) return;
        database_->ReadStringOnce(FireBasePath, "qrvVersion",
                                  [this](const std::optional<std::string>& text, const std::string& failure) {
                                      VersionAnswer(text, failure);
                                  });
    });
}

void ClsLogo::VersionAnswer(const std::optional<std::string>& text, const std::string& failure) {
    // Without a text the title simply carries on; the player sees no message.
    if (!text) {
        LogMgr::ShowLog("ClsLogo::VersionCheck no version read: " + failure, false, 3);
        return;
    }
    // The published value comes from outside the game: only a plain version text is compared.
    if (!IsPublishedVersionText(*text)) {
        LogMgr::ShowLog("ClsLogo::VersionCheck ignored a published value that is no version", false, 3);
        return;
    }
    VersionCheckRecv(*text);
}

void ClsLogo::VersionCheckRecv(const std::string& value) {
    Guard("ClsLogo", "VersionCheckRecv", [&] {
        const VersionVerdict verdict = CompareVersions(app::Application::Version(), value);
        if (verdict.kind == 0) {
            if (!verdict.debugLine.empty()) LogMgr::ShowLog(verdict.debugLine, false, 3);
            return;
        }
        // The verdict is stored before the popup opens, so whatever reads it from there on finds
        // this answer; PopUpCloseClick resets both values.
        ClsData::VerKind = verdict.kind;
        ClsData::VerFlag = true;
        GoogleVersion::instance->VersionUPShow();
    });
}

void ClsLogo::PopUpCloseClick() {
    GuardText("ClsLogo::VersionUPHide  Error=", [&] {
        ClsData::VerFlag = false;
        ClsData::VerKind = 0;
        PanVersion->SetActive(false);
    });
}

void ClsLogo::RunAppUpGrade() {
    Guard("ClsLogo", "RunAppUpGrade", [&] {
        app::Application::OpenURL(Appurl);
        app::Application::Quit();
    });
}

void ClsLogo::OnApplicationQuit() {
    database_->Stop();
}
