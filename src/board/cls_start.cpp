/*
 * Takes the player from the title into a running game. Creation leaves the play panel in view and
 * parks five others at x = 3. A tap brings the panels in, lays down defaults, reads the saves,
 * fills the lists from what was read, creates the units and starts the battle. The panels are then
 * parked and switched off, and the two game flags go up last.
 */
#include "board/cls_start.h"

#include <initializer_list>
#include <stdexcept>

#include "board/battle_manager.h"
#include "board/game_start_reads.h"
#include "combat/nemo_create_manager.h"
#include "progression/cls_ad_cteate.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "shell/game_google_manager.h"
#include "state/cls_data.h"
#include "state/guard.h"

namespace {

// Panels are parked off screen at x = 3 and stay active, so their lists can still be built.
void MoveTo(std::initializer_list<engine::GameObject*> panels, float x) {
    // A panel not set in the scene is skipped, so the others still move.
    for (auto* panel : panels)
        if (panel != nullptr) panel->SetPosition({x, 0, 0});
}

void Deactivate(std::initializer_list<engine::GameObject*> panels) {
    for (auto* panel : panels)
        if (panel != nullptr) panel->SetActive(false);
}

}  // namespace

void ClsStart::OnCreated() {
    Guard("ClsStart", "Start", [&] {
        MoveTo({_PanBaseCreateNemo, _PanBaseNemoUP, _PanBaseReinforce, _PanBaseItem, _PanBaseAd, _PanPlay},
               0);
        // The five list panels were put at 0 just above; only the play panel keeps that place.
        MoveTo({_PanBaseCreateNemo, _PanBaseNemoUP, _PanBaseReinforce, _PanBaseItem, _PanBaseAd}, 3);
        if (_PanPlay != nullptr) _PanPlay->SetActive(true);
    });
}

void ClsStart::OnTap() {
    // One try block covers the whole start: a step that throws skips the rest, including the two
    // flags.
    try {
        // Whichever ran last, the title's set-up (which hides the play panel) or this button's creation
        // (which shows it), the board is built and played on a shown play panel.
        if (_PanPlay != nullptr) {
            _PanPlay->SetActive(true);
            _PanPlay->SetPosition({0, 0, 0});
        }
        MoveTo(
            {_PanBaseCreateNemo, _PanBaseNemoUP, _PanBaseReinforce, _PanBaseItem, _PanBaseAd, _PanBaseQuest},
            0);
        BattleManager::instance->CreateDefaultData();
        // The reads come before the Set calls below, which build on the state the saves leave.
        ReadGameStartFiles();
        if (GameGoogleManager::instance != nullptr) GameGoogleManager::instance->TakeOverLoadedScore();
        ClsNemoLevelUpCreate::instance->SetNemoLevelUp();
        ClsReinForceCteate::instance->SetReinForce();
        ClsAdCteate::instance->SetAd();
        ClsAdCteate::instance->SetAd00();
        ClsItemCreate::instance->SetItem();
        NemoCreateManager::instance->CreateNemoStart();
        BattleManager::instance->BattleStart();
        MoveTo({_PanStart, _PanBaseNemoUP, _PanBaseReinforce, _PanBaseItem, _PanBaseAd, _PanBaseQuest}, 3);
        // _PanBaseSet is switched off without having been moved. The lists are built by now, so
        // the panels no longer need to be active.
        Deactivate({_PanStart, _PanBaseSet, _PanBaseNemoUP, _PanBaseReinforce, _PanBaseItem, _PanBaseAd,
                    _PanBaseQuest});
        // Raised after the field is built: enemies ignore hits, and pooled arrows go back to their
        // pool, while this flag is false.
        ClsData::G_BattleFlag = true;
        ClsData::G_GameStartFlag = true;
        ClsQuestCreate::instance->SetQuestfirst();
    } catch (const std::exception& e) {
        LogMgr::ShowLog(std::string("ClsStart::OnClick Error =") + e.what(), false, 1);
    }
}
