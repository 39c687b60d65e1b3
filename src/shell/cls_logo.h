// The title screen: the logo for a second, then the start panel with its blinking prompt, the panels
// fitted to the screen's shape, and the check for a newer published version.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/manager.h"
#include "platform/services/realtime_database.h"
#include "platform/ui/label.h"

class ClsLogo : public engine::Manager<ClsLogo> {
  public:
    // title phases
    void LogoDisabled();
    void ScreenSet(float wh, float Width);
    engine::Routine BlinkStartClick();

    // version check
    void VersionCheck();
    void VersionCheckRecv(const std::string& value);
    void PopUpCloseClick();
    void RunAppUpGrade();

    // scene-set
    engine::GameObject* PanLogo = nullptr;
    engine::GameObject* PanStart = nullptr;
    engine::GameObject* _PanPlay = nullptr;
    engine::GameObject* _PanPopup = nullptr;
    engine::GameObject* PanVersion = nullptr;
    engine::GameObject* btnVersionCancel = nullptr;
    engine::GameObject* txtStartClick = nullptr;
    ui::Label* VersionDesc = nullptr;
    std::string FireBasePath;  // the realtime database's address; empty: no check
    std::string Appurl;        // the store page

    void Start() override;
    void OnApplicationQuit() override;

  protected:
    // Also reads the title's save files, so every start hook (the text table's too) sees the stored
    // settings.
    void Awake() override;

  private:
    void VersionAnswer(const std::optional<std::string>& text, const std::string& failure);
    std::unique_ptr<services::RealtimeDatabase> database_;
};
