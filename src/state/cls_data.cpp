/*
 * Puts the shared static state back to its starting values one field at a time, so a new run in
 * the same process begins like the first. The values repeat the initialisers in the class and must
 * change together with them; the const tuning fields are left out.
 */
#include "state/cls_data.h"

void ClsData::ResetToInitial() {
    // An empty brace applies the record's own member initialisers, so G_MaxFloor returns to 1, not
    // 0.
    PlayBattleInfo = {};
    PlayGameInfo = {};
    PlayGameInfo2 = {};
    PlayAdInfo = {};
    PlayNemoCreateInfo = {};
    PlayWaitNemoInfo = {};
    PlaySetting = {};
    gridUse.clear();
    G_LogLevel = 3;
    IsShowDebug = true;
    G_NemoCreateDiaCond = BigInteger(1);
    G_NemoCreateFragCond = BigInteger(1);
    G_NemoCreateMoneyCond = BigInteger(1000000);
    G_ADMoney = BigInteger(100000);
    G_ADRedDia = BigInteger(100);
    G_ADFrag = BigInteger(100);
    G_OffLineTotAmt = BigInteger(0);
    G_BattleFlag = false;
    G_BattleEnemyCountCurr = 10;
    G_IsIEAuto = false;
    G_SpeedDelay = 2.0f;
    G_GameStartFlag = false;
    G_RootPAthpersistentDataPath.clear();
    G_ScreenW = 1440;
    G_ScreenH = 2560;
    G_Lang_S.clear();
    G_UserID.clear();
    G_msg.clear();
    G_leaderboard_score = 0;
    VerFlag = true;
    VerKind = 0;
    G_SettingFlag = false;
    G_CloudFlag = 0;
    G_CloudFlagSub = 0;
}
