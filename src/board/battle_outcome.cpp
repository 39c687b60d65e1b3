/*
 * Ends a wave and leads into the next one. A won wave moves up a floor after two seconds; a failed
 * one clears the enemies, shows a message and drops back. Both ways save the floors before they
 * reach BattleStart, which refills the counters cleared here.
 */
#include <algorithm>
#include <string>

#include "board/battle_manager.h"
#include "combat/enemy_test2.h"
#include "persistence/file_save_load.h"
#include "shell/cls_popup_mgr.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/saturating.h"

void BattleManager::DestoryEnemy() {
    GuardText("BattleManager::Destoryenemy Error=", [&] {
        EnemyCount -= 1;
        if (EnemyCount > 0) return;
        ClsData::G_BattleFlag = false;
        // The reward is computed from the current floor, so it is paid before GoToNextLevel raises
        // that floor.
        CalWaveDia();
        CallGoToNextLevel(true);
    });
}

// Called by EnemyActivate when it finds no living enemy left to release. That routine has already
// lowered EnemyCount for the slots it skipped, so nothing is subtracted here.
void BattleManager::DestoryEnemyCheck() {
    GuardText("BattleManager::Destoryenemy Error=", [&] {
        if (EnemyCount > 0) return;
        ClsData::G_BattleFlag = false;
        CallGoToNextLevel(true);
    });
}

void BattleManager::CallGoToNextLevel(bool bflag) {
    if (CallGoToNextLevelFlag) return;
    GuardText("BattleManager::UnitSettingEnemy Error=", [&] {
        CallGoToNextLevelFlag = true;
        IsEnemyActive = false;
        ClsData::G_BattleFlag = false;
        if (bflag) {
            Invoke("GoToNextLevel", 2.0, [this] { GoToNextLevel(); });
        } else {
            // The field is cleared at 0.5 seconds, ahead of the reset at 2 seconds.
            Invoke("DestoryEnemyAll", 0.5, [this] { DestoryEnemyAll(); });
            ClsPopupMgr::instance->WaveFailMsg();
            Invoke("GoToReSet", 2.0, [this] { GoToReSet(); });
        }
    });
    CallGoToNextLevelFlag = false;
}

void BattleManager::DestoryEnemyAll() {
    for (auto* enemy : enemieScript) {
        enemy->DestroyMe();
        enemy->ReSetPos(EnemyCreatePos);
    }
    EnemyCount = 0;
}

void BattleManager::GoToNextLevel() {
    Guard("BattleManager", "GoToNextLevel", [&] {
        auto& floors = ClsData::PlayBattleInfo;
        floors.G_CurrFloor = SaturatingAdd(floors.G_CurrFloor, 1);
        if (floors.G_CurrFloor > floors.G_MaxFloor) {
            floors.G_MaxFloor = floors.G_CurrFloor;
            // The fallback floor trails a new best by 50: a best of 120 gives 70. A best of 30
            // gives -20, which the limit below raises to 1.
            floors.G_SPFloor = SaturatingAdd(floors.G_MaxFloor, -50);
        }
        floors.G_SPFloor = std::max(floors.G_SPFloor, 1);
        FileSaveLoad::instance->WriteFileBattleInfo();
        BattleStart();
    });
}

void BattleManager::GoToReSet() {
    Guard("BattleManager", "GoToReSet", [&] {
        auto& floors = ClsData::PlayBattleInfo;
        ClsData::PlayGameInfo.G_NemoReStartCount = SaturatingAdd(ClsData::PlayGameInfo.G_NemoReStartCount, 1);
        const int from = floors.G_CurrFloor;
        // Falls ten floors or to the fallback floor, whichever is lower, but not below 1. With a
        // fallback of 70, floor 100 drops to 70 and floor 60 to 50.
        floors.G_CurrFloor = std::max(1, std::min(SaturatingAdd(floors.G_CurrFloor, -10), floors.G_SPFloor));
        FileSaveLoad::instance->WriteFileGame();
        FileSaveLoad::instance->WriteFileBattleInfo();
        StartRoutine(IECurrFloorReSet(from, floors.G_CurrFloor), "IECurrFloorReSet");
    });
}

engine::Routine BattleManager::IECurrFloorReSet(int fFloor, int tFloor) {
    int idx = fFloor;
    // Only the label counts down, as the new floor is already stored. Going from 100 to 70 takes
    // 30 steps, about 3 seconds, before the wave starts.
    while (tFloor < idx) {
        LblBattleCurrFloor->text = std::to_string(idx);
        co_await engine::WaitSeconds(0.1);
        idx -= 1;
    }
    LblBattleCurrFloor->text = std::to_string(ClsData::PlayBattleInfo.G_CurrFloor);
    co_await engine::WaitSeconds(0.5);
    BattleStart();
}
