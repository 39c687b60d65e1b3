/*
 * Acts on a tap by the sprite's name, closing one of the four map popups and, for two of them,
 * first going on to the next level.
 */
#include "shell/click_battle.h"

#include <string>

#include "board/battle_manager.h"
#include "state/cls_data.h"
#include "state/guard.h"

void ClickBattle::OnTap() {
    Guard("ClickBattle", "OnClick", [&] {
        const std::string& name = Object().Name();
        if (name == "SprMapPopupCancel") {
            if (!ClsData::G_BattleFlag) ClsData::G_BattleFlag = true;
            ObjPops[0]->SetActive(false);
        }
        if (name == "SprMapPopupOK") ObjPops[0]->SetActive(false);
        if (name == "SprMapPopup02" || name == "SprMapPopup03") {
            BattleManager::instance->GoToNextLevel();
            // ObjPops counts from 0, so popup 02 sits at index 1 and popup 03 at 2.
            ObjPops[name == "SprMapPopup02" ? 1 : 2]->SetActive(false);
        }
        if (name == "SprMapPopup04Cancel") ObjPops[3]->SetActive(false);
    });
}
