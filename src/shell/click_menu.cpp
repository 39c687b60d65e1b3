/*
 * A tap looks at the object's name and brings one lower panel to the front, or goes home to the
 * creation panel when that panel is already active. Bring does the shared work in a fixed order:
 * switch the panels on or off, run the refresh, run the optional last step, then set the
 * positions. The creation panel is moved but not switched on or off here.
 */
#include "shell/click_menu.h"

#include <array>
#include <stdexcept>

#include "board/battle_manager.h"
#include "persistence/file_save_load.h"
#include "platform/ui/show_panel.h"
#include "shell/cls_help.h"
#include "shell/cls_setting_load.h"
#include "state/guard.h"

namespace {

// An owner's routine may be unset, and calling an empty std::function throws.
void Run(const std::function<void()>& call) {
    if (call) call();
}

}  // namespace

void ClickMenu::OnTap() {
    GuardToDebugLog("ClickMenu::OnClick Error =", [&] {
        const std::string& name = Object().Name();
        if (name == "SprMenuCreateNemo") RunCreateNemo();
        if (name == "SprMenuNemoUp") Switch(_PanBaseNemoUP, &ClickMenu::RunNemoUP);
        if (name == "SprMenuReinforce") Switch(_PanBaseReinforce, &ClickMenu::RunReinforce);
        if (name == "SprMenuItem") Switch(_PanBaseItem, &ClickMenu::RunItem);
        if (name == "SprMenuSet") Switch(_PanBaseSet, &ClickMenu::RunSet);
        if (name == "SprMenuAd") Switch(_PanBaseAd, &ClickMenu::RunAD);
        if (name == "SprMenuQuest") Switch(_PanBaseQuest, &ClickMenu::RunQuest);
        if (name == "SprHelp") Switch(_PanHelp, &ClickMenu::RunHelp);
        if (name == "SpraUTOiCON") Run(owners.autoStart);
    });
}

void ClickMenu::Switch(engine::GameObject* panel, void (ClickMenu::*run)()) {
    if (panel == nullptr) throw std::logic_error("the panel of " + Object().Name() + " is not in the scene");
    // The active state, not the position, tells whether the panel is in front; Bring switches the
    // panels it does not choose off, which keeps this test true.
    if (panel->ActiveSelf())
        RunCreateNemo();
    else
        (this->*run)();
}

void ClickMenu::Bring(engine::GameObject* chosen, const std::function<void()>& refresh,
                      const std::function<void()>& beforePlacing) {
    const std::array<engine::GameObject*, 7> others{
        _PanBaseNemoUP, _PanBaseReinforce, _PanBaseItem, _PanBaseSet, _PanBaseAd, _PanBaseQuest, _PanHelp};
    for (engine::GameObject* panel : others) {
        if (panel == nullptr) continue;
        // Help also moves the battle panel away and, when it goes, back.
        if (panel == _PanHelp && ClsHelp::instance != nullptr) {
            if (chosen == _PanHelp)
                ClsHelp::instance->SetPanHelp(true);
            else if (_PanHelp->ActiveSelf())
                ClsHelp::instance->SetPanHelp(false);
            // Only without a ClsHelp does the help panel reach the plain switch below.
            continue;
        }
        panel->SetActive(panel == chosen);
    }
    Run(refresh);
    // Runs before the positions are set, so RunAD's step can still read where its panel stood
    // before the tap.
    Run(beforePlacing);
    for (engine::GameObject* panel : others)
        if (panel != nullptr) panel->SetPosition(ui::PanelPosition(panel == chosen));
    if (_PanBaseCreateNemo != nullptr)
        _PanBaseCreateNemo->SetPosition(ui::PanelPosition(chosen == _PanBaseCreateNemo));
}

void ClickMenu::RunCreateNemo() {
    FileSaveLoad::instance->SetNemoCreateCond();
    Bring(_PanBaseCreateNemo, {});
}

void ClickMenu::RunNemoUP() {
    Bring(_PanBaseNemoUP, owners.nemoUpStart);
}

void ClickMenu::RunReinforce() {
    Bring(_PanBaseReinforce, owners.reinforceStart);
}

void ClickMenu::RunItem() {
    Bring(_PanBaseItem, owners.itemStart);
}

void ClickMenu::RunSet() {
    Bring(_PanBaseSet, [] {
        if (ClsSettingLoad::instance != nullptr) ClsSettingLoad::instance->SetSetting();
    });
}

void ClickMenu::RunAD() {
    BattleManager::instance->GetAdMoney();
    Bring(_PanBaseAd, owners.adStart, [this] {
        if (_PanBaseQuest != nullptr) _PanBaseQuest->SetPosition(ui::PanelPosition(false));
        // A nonzero x means the panel was still away before this tap, so the slots are not run
        // again when it already stood in front.
        if (_PanBaseAd != nullptr && _PanBaseAd->Position().x != 0) Run(owners.adSlots);
    });
}

void ClickMenu::RunQuest() {
    Bring(_PanBaseQuest, owners.questStart);
}

void ClickMenu::RunHelp() {
    Bring(_PanHelp, {});
}
