/*
 * Brings a loaded game into force in a fixed order. Apply copies the records into ClsData and the
 * managers' lists, writes the files and then refreshes what is shown, because the later steps work
 * from the shared state and not from the records passed in. Managers that have no instance are
 * skipped. Before the game has started, the work ends after the rewards, settings and language;
 * the panels, rows and board are rebuilt just for a started game.
 */
#include "shell/loaded_game.h"

#include "board/battle_manager.h"
#include "board/board_compaction.h"
#include "persistence/file_save_load.h"
#include "progression/cls_ad.h"
#include "progression/cls_ad_cteate.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "shell/cls_lang.h"
#include "shell/cls_setting_load.h"
#include "state/cls_data.h"

namespace loaded_game {
namespace {

void TakeState(const cloud::GameRecords& game) {
    ClsData::PlaySetting = game.setting;
    ClsData::PlayBattleInfo = game.battle;
    ClsData::PlayGameInfo = game.game;
    ClsData::PlayGameInfo2 = game.game2;
    ClsData::PlayAdInfo = game.ad;
    ClsData::PlayNemoCreateInfo = game.nemoCreate;
    ClsData::PlayWaitNemoInfo = game.waitNemo;
    ClsData::gridUse = game.board;
    if (ClsQuestCreate::instance != nullptr) ClsQuestCreate::instance->LstQuestData = game.quests;
    if (ClsItemCreate::instance != nullptr) ClsItemCreate::instance->LstItemData = game.items;
    if (ClsReinForceCteate::instance != nullptr)
        ClsReinForceCteate::instance->LstReinForceData = game.reinForces;
    if (ClsNemoLevelUpCreate::instance != nullptr)
        ClsNemoLevelUpCreate::instance->LstNemoLevelUpData = game.nemoLevels;
    // Packing must follow the copy into gridUse, which would overwrite it, and it comes before
    // Apply writes the files or rebuilds the board.
    CompactBoard(ClsData::gridUse);
}

void WriteAll(FileSaveLoad& files) {
    files.WriteFileSetting();
    files.WriteFileBattleInfo();
    files.WriteFileGame();
    files.WriteFileGame2();
    files.WriteFileAD();
    files.WriteFileNemoCreate();
    files.WriteFileWaitNemo();
    files.WriteFileNemo();
    files.WriteFileQuest();
    files.WriteFileFileItem();
    files.WriteFileReinForce();
    files.WriteFileNemoLevelUP();
}

// Their panels are put away, so the rows' own routines are not running to catch up with the load.
void ShowQuestsAndSlots() {
    if (ClsQuestCreate* quests = ClsQuestCreate::instance; quests != nullptr) {
        quests->SetQuestfirst();
        for (ClsQuest* row : quests->LstQuestScript) row->CheckBtn();
    }
    if (ClsAdCteate* slots = ClsAdCteate::instance; slots != nullptr) {
        slots->SetAd();
        for (ClsAd* row : slots->LstAdScript) row->SetRestTime();
    }
}

void RebuildBoard(BattleManager& board) {
    // A wave ending or falling back when the load came belongs to the old game.
    for (const char* pending : {"GoToNextLevel", "GoToReSet", "DestoryEnemyAll"}) board.CancelInvoke(pending);
    // Old routines are stopped before anything is rebuilt, so none of them runs on into the new
    // board. BattleStart comes last, after the reset, so that nothing it starts is stopped here.
    board.StopAllRoutines();
    // The first G_NemoTrainingCount tiles are switched on and the others off: a count of 8 leaves
    // tiles 0 to 7 active. A count above the number of tiles activates them all.
    for (std::size_t i = 0; i < board.gridBaseTiles.size(); ++i)
        board.gridBaseTiles[i]->SetActive(static_cast<int>(i) <
                                          ClsData::PlayWaitNemoInfo.G_NemoTrainingCount);
    board.NemoGridReset();
    board.SetNemoAttack();
    board.DestoryEnemyAll();
    board.BattleStart();
}

}  // namespace

void Apply(const cloud::GameRecords& game) {
    TakeState(game);
    if (FileSaveLoad* files = FileSaveLoad::instance; files != nullptr) {
        // Called between taking the state and writing it, so that any record it changes is saved
        // with the rest.
        files->SetNemoCreateCond();
        WriteAll(*files);
    }
    if (BattleManager::instance != nullptr) BattleManager::instance->GetAdMoney();
    // G_SettingFlag is false during this call, so the toggles' handlers return early and do not
    // write the settings file again.
    ClsSettingLoad::ShowStoredSettings();
    if (ClsLang::instance != nullptr) ClsLang::instance->SetL();
    if (!ClsData::G_GameStartFlag) return;
    if (ClsNemoLevelUpCreate::instance != nullptr) ClsNemoLevelUpCreate::instance->SetNemoLevelUp();
    if (ClsReinForceCteate::instance != nullptr) ClsReinForceCteate::instance->SetReinForce();
    if (ClsItemCreate::instance != nullptr) ClsItemCreate::instance->SetItem();
    ShowQuestsAndSlots();
    if (BattleManager::instance != nullptr) RebuildBoard(*BattleManager::instance);
}

}  // namespace loaded_game
