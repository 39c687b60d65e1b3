// The game's popups: the wave banner and the offline earnings popup.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/manager.h"
#include "platform/ui/label.h"

class ClsPopupMgr : public engine::Manager<ClsPopupMgr> {
  public:
    // wave banner
    void StartWaveMsg();
    void WaveFailMsg();
    void StartWaveMsgClose();

    // offline earnings
    void GetOffline();
    void Set_PanPopOffline(bool Flag_);
    void PopupOfflineDouble();
    void PopupOfflineCancel();

    // scene-set
    engine::GameObject* _PanPopOffline = nullptr;
    ui::Label* _lblOfflinem1 = nullptr;
    ui::Label* _lblOfflinem2 = nullptr;
    engine::GameObject* _PanStartWave = nullptr;
    ui::Label* _lblStartWavem1 = nullptr;

  protected:
    void Awake() override;

  private:
    void ShowBanner(const std::string& text, double seconds);
};
