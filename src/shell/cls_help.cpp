/*
 * Keeps the help texts in a fixed table of English and Korean pairs and copies one column into the
 * panel's labels. Opening and closing both go through SetPanHelp, which places the help and battle
 * panels at opposite positions, so one comes into view as the other leaves.
 */
#include "shell/cls_help.h"

#include "platform/ui/show_panel.h"
#include "state/cls_data.h"
#include "state/guard.h"

namespace {

struct Line {
    const char* english;
    const char* korean;
};

constexpr std::array<Line, 6> kLines{{
    {"If the monster climbs from the bottom and reaches the castle above it is defeated.",
     "몬스터가 아래에서 올라가 위의 성에 도착하면 패배입니다."},
    {"Create and upgrade Zibbet to stop monsters from reaching the castle.",
     "Zibbet을 만들고 승급하여 몬스터가 성에 도착 막으세요. "},
    {"Zibbet can be created every regular time.", "Zibbet은 일정시간마다 생성 할 수 잇습니다."},
    {"Zibbet can also be made with blue and red diamonds.",
     "Zibbet은 블루다이아, 레드 다이아로도 만들수 있습니다."},
    {"Tap Zibbet to promote the Zibbet of the same rank.",
     "Zibbet을 Tap하여 같은 계급의 Zibbet을 승급 시키세요.."},
    {"You can also automatically create and promote Zibbet.",
     "자동으로 Zibbet을 만들고 승급할 수도 있습니다."},
}};

}  // namespace

void ClsHelp::Awake() {
    if (_PanHelp == nullptr) return;
    _PanHelp->SetActive(false);
    _PanHelp->SetPosition(ui::PanelPosition(false));
}

// The texts are refilled on every call, so a language changed since the last opening shows up at
// the next one.
void ClsHelp::SetPanHelp(bool f_) {
    Guard("ClsHelp", "SetPanHelp", [&] {
        _PanHelp->SetActive(f_);
        SetTxt();
        _PanHelp->SetPosition(ui::PanelPosition(f_));
        if (_PanBattle != nullptr) _PanBattle->SetPosition(ui::PanelPosition(!f_));
    });
}

void ClsHelp::SetTxt() {
    Guard("ClsHelp", "SetTxt", [&] {
        const bool korean = ClsData::PlaySetting.LangSelect == 1;
        // Line i goes to label i, unchecked against the size of lbl1: a seventh line here needs a
        // seventh label in the header first.
        for (std::size_t i = 0; i < kLines.size(); ++i)
            if (lbl1[i] != nullptr) lbl1[i]->text = korean ? kLines[i].korean : kLines[i].english;
    });
}
