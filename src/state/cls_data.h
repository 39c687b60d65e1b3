// The game's whole state: saved records, the board list, run-time values and fixed tuning.
#pragma once

#include <string>
#include <vector>

#include "platform/numeric/big_integer.h"
#include "state/saved_records.h"

class ClsData {
  public:
    // saved records: each value is the state before any file is read
    using PlayBattleInfoStru = records::PlayBattleInfoStru;
    using PlayGameStru = records::PlayGameStru;
    using PlayGameStru2 = records::PlayGameStru2;
    using PlayAdStru = records::PlayAdStru;
    using PlayNemoCreateStru = records::PlayNemoCreateStru;
    using PlayWaitNemoStru = records::PlayWaitNemoStru;
    using PlaySettingStru = records::PlaySettingStru;

    static inline PlayBattleInfoStru PlayBattleInfo;
    static inline PlayGameStru PlayGameInfo;
    static inline PlayGameStru2 PlayGameInfo2;
    static inline PlayAdStru PlayAdInfo;
    static inline PlayNemoCreateStru PlayNemoCreateInfo;
    static inline PlayWaitNemoStru PlayWaitNemoInfo;
    static inline PlaySettingStru PlaySetting;

    // the board: one rank value per cell, 0 for an empty cell
    static inline std::vector<int> gridUse;

    // fixed tuning
    static inline const int G_NemoTrainingCountMax = 40;
    static inline const int G_NemoCreateUPCountMax = 15;
    static inline const BigInteger G_NemoCreateDiaCondStd{1};
    static inline const BigInteger G_NemoCreateFragCondStd{1};
    static inline const BigInteger G_NemoCreateMoneyCondStd{1000000};
    static inline const float G_AD01WaitTime = 600;
    static inline const float G_AD02WaitTime = 600;
    static inline const float G_AD03WaitTime = 600;
    static inline const int G_BattleEnemyCount = 10;
    static inline int G_LogLevel = 3;
    static inline bool IsShowDebug = true;

    // derived and run-time values
    static inline BigInteger G_NemoCreateDiaCond{1};
    static inline BigInteger G_NemoCreateFragCond{1};
    static inline BigInteger G_NemoCreateMoneyCond{1000000};
    static inline BigInteger G_ADMoney{100000};
    static inline BigInteger G_ADRedDia{100};
    static inline BigInteger G_ADFrag{100};
    static inline BigInteger G_OffLineTotAmt{0};
    static inline bool G_BattleFlag = false;
    static inline int G_BattleEnemyCountCurr = 10;
    static inline bool G_IsIEAuto = false;
    static inline float G_SpeedDelay = 2.0f;
    static inline bool G_GameStartFlag = false;
    static inline std::string G_RootPAthpersistentDataPath;
    static inline float G_ScreenW = 1440;
    static inline float G_ScreenH = 2560;
    static inline std::vector<std::string> G_Lang_S;
    static inline std::string G_UserID;
    static inline std::string G_msg;
    static inline int G_leaderboard_score = 0;
    static inline bool VerFlag = true;
    static inline int VerKind = 0;
    static inline bool G_SettingFlag = false;
    static inline int G_CloudFlag = 0;
    static inline int G_CloudFlagSub = 0;

    // Puts every field back to its initial value, as at process start (a fresh run).
    static void ResetToInitial();
};
