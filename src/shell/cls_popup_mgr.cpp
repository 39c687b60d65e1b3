/*
 * Shows two kinds of popup: short wave banners that close themselves through a timer, and the
 * offline earnings panel that waits for a button. The earnings are added to the money as soon as
 * that panel opens, so its buttons decide only whether the same amount is added once more.
 */
#include "shell/cls_popup_mgr.h"

#include <string>

#include "platform/ui/show_panel.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"

namespace {

void ShowPanel(engine::GameObject* panel, bool shown) {
    if (panel != nullptr) ui::ShowPanel(*panel, shown);
}

bool Korean() {
    return ClsData::PlaySetting.LangSelect == 1;
}

}  // namespace

void ClsPopupMgr::Awake() {
    ShowPanel(_PanPopOffline, false);
    ShowPanel(_PanStartWave, false);
}

// Both banners share one label, one panel and one timer name. If a 2 second banner replaces a 1
// second one after half a second, it closes at 2.5 seconds and not at 1.
void ClsPopupMgr::ShowBanner(const std::string& text, double seconds) {
    _lblStartWavem1->text = text;
    ShowPanel(_PanStartWave, true);
    // A banner's close is due only after its own time: an earlier banner's pending close goes first.
    CancelInvoke("StartWaveMsgClose");
    Invoke("StartWaveMsgClose", seconds, [this] { StartWaveMsgClose(); });
}

void ClsPopupMgr::StartWaveMsg() {
    Guard("ClsPopupMgr", "StartWaveMsg",
          [&] { ShowBanner("Start " + std::to_string(ClsData::PlayBattleInfo.G_CurrFloor), 1.0); });
}

void ClsPopupMgr::WaveFailMsg() {
    Guard("ClsPopupMgr", "WaveFailMsg",
          [&] { ShowBanner("Wave " + std::to_string(ClsData::PlayBattleInfo.G_CurrFloor) + "Fail", 2.0); });
}

void ClsPopupMgr::StartWaveMsgClose() {
    ShowPanel(_PanStartWave, false);
}

void ClsPopupMgr::GetOffline() {
    Guard("ClsPopupMgr", "GetOffline", [&] {
        // Paid before the player answers, which is why PopupOfflineCancel has nothing to add.
        ClsData::PlayGameInfo.G_Money += ClsData::G_OffLineTotAmt;
        const std::string amount = ClsComFun::BigIntDisplay(ClsData::G_OffLineTotAmt);
        _lblOfflinem1->text = Korean() ? "게임을 안하는동안 " + amount + "을 벌었습니다."
                                       : "Earned " + amount + " while not playing.";
        _lblOfflinem2->text =
            Korean() ? "광고를 보면 2배를 벌수있습니다." : "Look at the advertisement, you can double.";
        Set_PanPopOffline(true);
    });
}

void ClsPopupMgr::Set_PanPopOffline(bool Flag_) {
    ShowPanel(_PanPopOffline, Flag_);
}

void ClsPopupMgr::PopupOfflineDouble() {
    // The second half of the doubling: with 500 earned offline, GetOffline has added 500 and this
    // adds another 500.
    ClsData::PlayGameInfo.G_Money += ClsData::G_OffLineTotAmt;
    Set_PanPopOffline(false);
}

void ClsPopupMgr::PopupOfflineCancel() {
    Set_PanPopOffline(false);
}
