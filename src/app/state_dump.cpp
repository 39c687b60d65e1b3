#include "app/state_dump.h"

#include "board/battle_manager.h"
#include "combat/enemy_test2.h"
#include "combat/nemo_test.h"
#include "combat/object_pool.h"
#include "platform/engine/scene.h"
#include "platform/text/json_writer.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_data.h"

namespace {

void Big(text::JsonWriter& json, const char* key, const BigInteger& value) {
    json.Member(key, value.ToString());
}

void Records(text::JsonWriter& json) {
    const auto& battle = ClsData::PlayBattleInfo;
    json.Key("PlayBattleInfo").BeginObject();
    json.Member("G_CurrFloor", battle.G_CurrFloor).Member("G_MaxFloor", battle.G_MaxFloor);
    json.Member("G_SPFloor", battle.G_SPFloor).EndObject();

    const auto& game = ClsData::PlayGameInfo;
    json.Key("PlayGameInfo").BeginObject();
    Big(json, "G_Money", game.G_Money);
    Big(json, "G_RedDia", game.G_RedDia);
    Big(json, "G_Fragment", game.G_Fragment);
    json.Member("G_NemoRankUPCount", game.G_NemoRankUPCount)
        .Member("G_NemoReStartCount", game.G_NemoReStartCount);
    json.Member("G_GameCurrPlayTime", game.G_GameCurrPlayTime).Member("G_AdViewCount", game.G_AdViewCount);
    json.Member("G_MaxRank", game.G_MaxRank).EndObject();

    json.Key("PlayGameInfo2").BeginObject();
    Big(json, "G_OfflineAmt", ClsData::PlayGameInfo2.G_OfflineAmt);
    json.EndObject();

    const auto& ad = ClsData::PlayAdInfo;
    json.Key("PlayAdInfo").BeginObject();
    json.Member("G_AD00WaitTimeRest", ad.G_AD00WaitTimeRest)
        .Member("G_AD01WaitTimeRest", ad.G_AD01WaitTimeRest);
    json.Member("G_AD02WaitTimeRest", ad.G_AD02WaitTimeRest)
        .Member("G_AD03WaitTimeRest", ad.G_AD03WaitTimeRest);
    json.Member("G_AD04WaitTimeRest", ad.G_AD04WaitTimeRest)
        .Member("G_AD05WaitTimeRest", ad.G_AD05WaitTimeRest);
    json.Member("G_AD06WaitTimeRest", ad.G_AD06WaitTimeRest).Member("SaveTime", ad.SaveTime).EndObject();

    const auto& create = ClsData::PlayNemoCreateInfo;
    json.Key("PlayNemoCreateInfo").BeginObject();
    Big(json, "G_NemoCreateDiaCount", create.G_NemoCreateDiaCount);
    Big(json, "G_NemoCreateFragCount", create.G_NemoCreateFragCount);
    Big(json, "G_NemoCreateMoneyCount", create.G_NemoCreateMoneyCount);
    json.EndObject();

    const auto& wait = ClsData::PlayWaitNemoInfo;
    json.Key("PlayWaitNemoInfo").BeginObject();
    json.Member("G_NemoWaitCount", wait.G_NemoWaitCount)
        .Member("G_NemoWaitTotCount", wait.G_NemoWaitTotCount);
    json.Member("G_WaitTime", wait.G_WaitTime).Member("G_WaitTimeRest", wait.G_WaitTimeRest);
    json.Member("saveTime", wait.saveTime).Member("G_NemoTrainingCount", wait.G_NemoTrainingCount);
    json.Member("G_NemoCreateUPCount", wait.G_NemoCreateUPCount).EndObject();

    const auto& set = ClsData::PlaySetting;
    json.Key("PlaySetting").BeginObject();
    json.Member("FirstGame", set.FirstGame).Member("TestMode", set.TestMode);
    json.Member("IsGameCompleted", set.IsGameCompleted).Member("IsTutorialMode", set.IsTutorialMode);
    json.Member("IsUseTurningFource", set.IsUseTurningFource).Member("LangSelect", set.LangSelect);
    json.Member("G_SoundBgmFlag", set.G_SoundBgmFlag).Member("G_SoundEffectFlag", set.G_SoundEffectFlag);
    json.EndObject();

    json.Key("gridUse").BeginArray();
    for (const int cell : ClsData::gridUse) json.Int(cell);
    json.EndArray();
}

void RunTimeValues(text::JsonWriter& json) {
    json.Member("G_NemoTrainingCountMax", ClsData::G_NemoTrainingCountMax);
    json.Member("G_NemoCreateUPCountMax", ClsData::G_NemoCreateUPCountMax);
    Big(json, "G_NemoCreateDiaCondStd", ClsData::G_NemoCreateDiaCondStd);
    Big(json, "G_NemoCreateFragCondStd", ClsData::G_NemoCreateFragCondStd);
    Big(json, "G_NemoCreateMoneyCondStd", ClsData::G_NemoCreateMoneyCondStd);
    json.Member("G_AD01WaitTime", ClsData::G_AD01WaitTime).Member("G_AD02WaitTime", ClsData::G_AD02WaitTime);
    json.Member("G_AD03WaitTime", ClsData::G_AD03WaitTime);
    json.Member("G_BattleEnemyCount", ClsData::G_BattleEnemyCount).Member("G_LogLevel", ClsData::G_LogLevel);
    json.Member("IsShowDebug", ClsData::IsShowDebug);
    Big(json, "G_NemoCreateDiaCond", ClsData::G_NemoCreateDiaCond);
    Big(json, "G_NemoCreateFragCond", ClsData::G_NemoCreateFragCond);
    Big(json, "G_NemoCreateMoneyCond", ClsData::G_NemoCreateMoneyCond);
    Big(json, "G_ADMoney", ClsData::G_ADMoney);
    Big(json, "G_ADRedDia", ClsData::G_ADRedDia);
    Big(json, "G_ADFrag", ClsData::G_ADFrag);
    Big(json, "G_OffLineTotAmt", ClsData::G_OffLineTotAmt);
    json.Member("G_BattleFlag", ClsData::G_BattleFlag)
        .Member("G_BattleEnemyCountCurr", ClsData::G_BattleEnemyCountCurr);
    json.Member("G_IsIEAuto", ClsData::G_IsIEAuto).Member("G_SpeedDelay", ClsData::G_SpeedDelay);
    json.Member("G_GameStartFlag", ClsData::G_GameStartFlag);
    json.Member("G_RootPAthpersistentDataPath", ClsData::G_RootPAthpersistentDataPath);
    json.Member("G_ScreenW", ClsData::G_ScreenW).Member("G_ScreenH", ClsData::G_ScreenH);
    json.Key("G_Lang_S").BeginArray();
    for (const auto& text : ClsData::G_Lang_S) json.String(text);
    json.EndArray();
    json.Member("G_UserID", ClsData::G_UserID).Member("G_msg", ClsData::G_msg);
    json.Member("G_leaderboard_score", ClsData::G_leaderboard_score);
    json.Member("VerFlag", ClsData::VerFlag).Member("VerKind", ClsData::VerKind);
    json.Member("G_SettingFlag", ClsData::G_SettingFlag);
    json.Member("G_CloudFlag", ClsData::G_CloudFlag).Member("G_CloudFlagSub", ClsData::G_CloudFlagSub);
}

void Lists(text::JsonWriter& json) {
    json.Key("LstNemoLevelUpData").BeginArray();
    if (ClsNemoLevelUpCreate::instance != nullptr)
        for (const auto& row : ClsNemoLevelUpCreate::instance->LstNemoLevelUpData) {
            json.BeginObject().Member("Rank", row.Rank).Member("Level", row.Level);
            Big(json, "Life", row.Life);
            Big(json, "Attact", row.Attact);
            Big(json, "Defence", row.Defence);
            Big(json, "Money", row.Money);
            json.EndObject();
        }
    json.EndArray();
    json.Key("LstReinForceData").BeginArray();
    if (ClsReinForceCteate::instance != nullptr)
        for (const auto& row : ClsReinForceCteate::instance->LstReinForceData) {
            json.BeginObject().Member("Kind", row.Kind).Member("Level", row.Level);
            Big(json, "Value", row.Value);
            json.Member("CondKind", row.CondKind);
            Big(json, "Cond", row.Cond);
            json.EndObject();
        }
    json.EndArray();
    json.Key("LstItemData").BeginArray();
    if (ClsItemCreate::instance != nullptr)
        for (const auto& row : ClsItemCreate::instance->LstItemData) {
            json.BeginObject().Member("Kind", row.Kind).Member("Level", row.Level);
            Big(json, "Value", row.Value);
            json.Member("CondKind", row.CondKind);
            Big(json, "Cond", row.Cond);
            json.Member("CoolTime", row.CoolTime).EndObject();
        }
    json.EndArray();
    json.Key("LstQuestData").BeginArray();
    if (ClsQuestCreate::instance != nullptr)
        for (const auto& row : ClsQuestCreate::instance->LstQuestData)
            json.BeginObject().Member("Kind", row.Kind).Member("Level", row.Level).EndObject();
    json.EndArray();
}

void Battle(text::JsonWriter& json) {
    const BattleManager* board = BattleManager::instance;
    json.Member("EnemyCount", board != nullptr ? board->EnemyCount : 0);
    json.Key("enemies").BeginArray();
    if (board != nullptr)
        for (const auto* enemy : board->enemieScript) {
            const engine::Vec3 at = enemy->Object().localPosition;
            json.BeginObject().Member("name", enemy->Object().Name());
            json.Member("shown", enemy->Object().ActiveInHierarchy());
            Big(json, "NLife", enemy->NLife);
            json.Member("x", at.x).Member("y", at.y).EndObject();
        }
    json.EndArray();
    json.Key("units").BeginArray();
    if (board != nullptr)
        for (const auto* unit : board->nemoScript) {
            json.BeginObject().Member("name", unit->Object().Name());
            json.Member("shown", unit->Object().ActiveInHierarchy()).Member("NRank", unit->NRank);
            Big(json, "NAttact", unit->NAttact);
            json.Member("AttactCoolTime", unit->AttactCoolTime).EndObject();
        }
    json.EndArray();
    json.Key("pools").BeginObject();
    if (engine::Scene::Current().FindFirstActive<ObjectPool>() != nullptr)
        for (const auto& pool : ObjectPool::Instance()->objectPool)
            json.Key(pool.poolItemName)
                .BeginObject()
                .Member("free", static_cast<int>(pool.poolList.size()))
                .Member("made", pool.icnt)
                .EndObject();
    json.EndObject();
}

void Panels(text::JsonWriter& json, engine::Scene& scene) {
    json.Key("panels").BeginObject();
    for (const char* name :
         {"_PanStart", "_PanPlay", "_PanBaseCreateNemo", "_PanBaseNemoUP", "_PanBaseReinforce",
          "_PanBaseItem", "_PanBaseAd", "_PanBaseQuest", "_PanBaseSet", "_PanPopOffline", "_PanStartWave"}) {
        const engine::GameObject* panel = scene.Find(name);
        json.Member(name, panel != nullptr && panel->Position().x == 0);
    }
    json.EndObject();
}

}  // namespace

std::string DumpState(engine::Scene& scene) {
    text::JsonWriter json;
    json.BeginObject();
    Records(json);
    Lists(json);
    RunTimeValues(json);
    Battle(json);
    Panels(json, scene);
    json.Member("timeScale", scene.TimeScale()).Member("gameTime", scene.GameTime());
    json.EndObject();
    return json.Text();
}
