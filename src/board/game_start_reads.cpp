/*
 * Reads the saves one after another and applies each to the game state before later steps rely on
 * it. The result of a read decides whether its follow-up runs, since time credits need a stamp
 * that was really loaded. FileSaveLoad has to exist beforehand, while the battle and popup
 * managers may be absent.
 */
#include "board/game_start_reads.h"

#include "board/battle_manager.h"
#include "board/board_compaction.h"
#include "persistence/file_save_load.h"
#include "persistence/save_stamp.h"
#include "progression/closed_time_credit.h"
#include "progression/reinforce_prices.h"
#include "shell/cls_popup_mgr.h"
#include "state/cls_data.h"

void ReadGameStartFiles() {
    using Read = FileSaveLoad::ReadResult;
    FileSaveLoad& files = *FileSaveLoad::instance;
    // Runs for a new game too: only a damaged file skips the reward amounts.
    if (files.ReadFileBattleInfo() != Read::Damaged && BattleManager::instance != nullptr)
        BattleManager::instance->GetAdMoney();
    auto& pool = ClsData::PlayWaitNemoInfo;
    if (files.ReadFileWaitNemo() == Read::Loaded)
        closed_time::CreditWaitingUnits(pool, static_cast<double>(save_stamp::SecondsSince(pool.saveTime)));
    auto& slots = ClsData::PlayAdInfo;
    if (files.ReadFileAD() == Read::Loaded) {
        const auto closed = static_cast<double>(save_stamp::SecondsSince(slots.SaveTime));
        closed_time::CreditSlotWaits(slots, closed);
        // The credit stands first in the condition, so it is made even when there is no popup
        // manager to show it.
        if (closed_time::CreditOfflineMoney(closed) && ClsPopupMgr::instance != nullptr)
            ClsPopupMgr::instance->GetOffline();
    }
    files.ReadFileNemo();
    // Done whatever the read returned, so an empty board still gets its first unit.
    CompactBoard(ClsData::gridUse);
    if (files.ReadFileNemoCreate() == Read::Loaded) files.SetNemoCreateCond();
    files.ReadFileItem();
    files.ReadFileNemoLevelUP();
    switch (files.ReadFileReinForce()) {
        case Read::Loaded:
            pool.G_WaitTime =
                reinforce::WaitTimeForLevel((*files.LstReinForceData)[reinforce::kWaitTime].Level);
            break;
        case Read::NothingSaved:
            pool.G_WaitTime = reinforce::WaitTimeForLevel(1);
            break;
        // The wait stays as the pool's own read left it.
        case Read::Damaged:
        case Read::Unreadable:
            break;
    }
    // Before the rows show the quests, as they do right after the reads.
    files.ReadFileQuest();
}
