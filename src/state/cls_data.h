// The game's whole state: saved records, the board list, run-time values and fixed tuning.
#pragma once

#include <string>
#include <vector>

#include "platform/numeric/big_integer.h"

namespace records {

struct PlayBattleInfoStru {
    int G_CurrFloor = 1;
    int G_MaxFloor = 1;
    int G_SPFloor = 1;  // fall-back floor after a lost wave
};
struct PlayGameStru {
    BigInteger G_Money{1};
    BigInteger G_RedDia{1};
    BigInteger G_Fragment{1};
    int G_NemoRankUPCount = 1;
    int G_NemoReStartCount = 1;
    float G_GameCurrPlayTime = 1.0f;  // seconds
    int G_AdViewCount = 0;
    int G_MaxRank = 9;
};
struct PlayGameStru2 {
    BigInteger G_OfflineAmt{50000};  // per minute closed
};
struct PlayAdStru {  // remaining seconds of the timed slots
    float G_AD00WaitTimeRest = 900;
    float G_AD01WaitTimeRest = 0;
    float G_AD02WaitTimeRest = 0;
    float G_AD03WaitTimeRest = 0;
    float G_AD04WaitTimeRest = 0;  // double speed
    float G_AD05WaitTimeRest = 0;  // auto play
    float G_AD06WaitTimeRest = 0;
    std::string SaveTime;  // "yyyyMMddHHmmss" of the last write
};
struct PlayNemoCreateStru {
    BigInteger G_NemoCreateDiaCount{0};
    BigInteger G_NemoCreateFragCount{0};
    BigInteger G_NemoCreateMoneyCount{0};
};
struct PlayWaitNemoStru {
    int G_NemoWaitCount = 1;
    int G_NemoWaitTotCount = 17;
    float G_WaitTime = 0;          // seconds between two free units
    float G_WaitTimeRest = 1.0f;   // seconds until the next one
    std::string saveTime;          // "yyyyMMddHHmmss" of the last write
    int G_NemoTrainingCount = 17;  // open board cells
    int G_NemoCreateUPCount = 1;   // highest rank a new unit can have
};
struct PlaySettingStru {
    bool FirstGame = true;
    bool TestMode = false;
    bool IsGameCompleted = false;
    bool IsTutorialMode = false;
    bool IsUseTurningFource = false;
    int LangSelect = 0;  // 0 English, 1 Korean, 2 Chinese, 3 Japanese
    bool G_SoundBgmFlag = true;
    bool G_SoundEffectFlag = true;
};

}  // namespace records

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
