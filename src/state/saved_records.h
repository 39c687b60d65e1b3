// The records and list rows that the save files hold, each with its one field list.
#pragma once

#include <cstddef>
#include <string>
#include <tuple>

#include "platform/numeric/big_integer.h"
#include "state/field_bounds.h"
#include "state/field_list.h"

namespace records {

using fields::Amount;
using fields::Between;
using fields::BonusAmount;
using fields::Field;
using fields::RowIndex;
using fields::UpTo;

// The bounds of values that many members share.
inline constexpr Between<int> kFloors{1, 10'000'000};
inline constexpr Between<int> kLevels{0, 10'000'000};

// The board list holds one rank value per cell: 0 for an empty cell, up to this for the top rank.
inline constexpr int kTopRankValue = 38;

struct PlayBattleInfoStru {
    int G_CurrFloor = 1;
    int G_MaxFloor = 1;
    int G_SPFloor = 1;  // fall-back floor after a lost wave

    static constexpr auto Fields() {
        using R = PlayBattleInfoStru;
        return std::tuple{Field{"G_CurrFloor", &R::G_CurrFloor, kFloors},
                          Field{"G_MaxFloor", &R::G_MaxFloor, kFloors},
                          Field{"G_SPFloor", &R::G_SPFloor, kFloors}};
    }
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

    static constexpr auto Fields() {
        using R = PlayGameStru;
        return std::tuple{Field{"G_Money", &R::G_Money, Amount{}},
                          Field{"G_RedDia", &R::G_RedDia, Amount{}},
                          Field{"G_Fragment", &R::G_Fragment, Amount{}},
                          Field{"G_NemoRankUPCount", &R::G_NemoRankUPCount},
                          Field{"G_NemoReStartCount", &R::G_NemoReStartCount},
                          Field{"G_GameCurrPlayTime", &R::G_GameCurrPlayTime},
                          Field{"G_AdViewCount", &R::G_AdViewCount},
                          Field{"G_MaxRank", &R::G_MaxRank}};
    }
};

struct PlayGameStru2 {
    BigInteger G_OfflineAmt{50000};  // per minute closed

    static constexpr auto Fields() {
        return std::tuple{Field{"G_OfflineAmt", &PlayGameStru2::G_OfflineAmt, Amount{}}};
    }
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

    static constexpr auto Fields() {
        using R = PlayAdStru;
        // each wait from 0 to its full length
        return std::tuple{Field{"G_AD00WaitTimeRest", &R::G_AD00WaitTimeRest, Between{0.0f, 900.0f}},
                          Field{"G_AD01WaitTimeRest", &R::G_AD01WaitTimeRest, Between{0.0f, 600.0f}},
                          Field{"G_AD02WaitTimeRest", &R::G_AD02WaitTimeRest, Between{0.0f, 600.0f}},
                          Field{"G_AD03WaitTimeRest", &R::G_AD03WaitTimeRest, Between{0.0f, 600.0f}},
                          Field{"G_AD04WaitTimeRest", &R::G_AD04WaitTimeRest, Between{0.0f, 1200.0f}},
                          Field{"G_AD05WaitTimeRest", &R::G_AD05WaitTimeRest, Between{0.0f, 1200.0f}},
                          Field{"G_AD06WaitTimeRest", &R::G_AD06WaitTimeRest, Between{0.0f, 10800.0f}},
                          Field{"SaveTime", &R::SaveTime}};
    }
};

struct PlayNemoCreateStru {
    BigInteger G_NemoCreateDiaCount{0};
    BigInteger G_NemoCreateFragCount{0};
    BigInteger G_NemoCreateMoneyCount{0};

    static constexpr auto Fields() {
        using R = PlayNemoCreateStru;
        return std::tuple{Field{"G_NemoCreateDiaCount", &R::G_NemoCreateDiaCount, Amount{}},
                          Field{"G_NemoCreateFragCount", &R::G_NemoCreateFragCount, Amount{}},
                          Field{"G_NemoCreateMoneyCount", &R::G_NemoCreateMoneyCount, Amount{}}};
    }
};

struct PlayWaitNemoStru {
    int G_NemoWaitCount = 1;
    int G_NemoWaitTotCount = 17;
    float G_WaitTime = 0;          // seconds between two free units
    float G_WaitTimeRest = 1.0f;   // seconds until the next one
    std::string saveTime;          // "yyyyMMddHHmmss" of the last write
    int G_NemoTrainingCount = 17;  // open board cells
    int G_NemoCreateUPCount = 1;   // highest rank a new unit can have

    static constexpr auto Fields() {
        using R = PlayWaitNemoStru;
        // A bought wait lowers G_WaitTime below a running rest, so the rest is bounded by the longest
        // wait, not by the current one.
        return std::tuple{Field{"G_NemoWaitCount", &R::G_NemoWaitCount, UpTo<R>{0, &R::G_NemoWaitTotCount}},
                          Field{"G_NemoWaitTotCount", &R::G_NemoWaitTotCount, Between{1, 100'000}},
                          Field{"G_WaitTime", &R::G_WaitTime, Between{2.0f, 7.0f}},
                          Field{"G_WaitTimeRest", &R::G_WaitTimeRest, Between{0.0f, 7.0f}},
                          Field{"saveTime", &R::saveTime},
                          Field{"G_NemoTrainingCount", &R::G_NemoTrainingCount, Between{17, 40}},
                          Field{"G_NemoCreateUPCount", &R::G_NemoCreateUPCount, Between{1, 15}}};
    }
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

    static constexpr auto Fields() {
        using R = PlaySettingStru;
        return std::tuple{Field{"FirstGame", &R::FirstGame},
                          Field{"TestMode", &R::TestMode},
                          Field{"IsGameCompleted", &R::IsGameCompleted},
                          Field{"IsTutorialMode", &R::IsTutorialMode},
                          Field{"IsUseTurningFource", &R::IsUseTurningFource},
                          Field{"LangSelect", &R::LangSelect},
                          Field{"G_SoundBgmFlag", &R::G_SoundBgmFlag},
                          Field{"G_SoundEffectFlag", &R::G_SoundEffectFlag}};
    }
};

// rows of the four progression lists, owned by their managers

struct struQuestList {
    int Kind = 0;   // 0 top rank, 1 top wave, 2 play time, 3 restarts, 4 units created, 5 rewards collected
    int Level = 1;  // from 1; a stored 0 counts as 1

    static constexpr std::size_t kRowCount = 6;
    static constexpr auto Fields() {
        return std::tuple{Field{"Kind", &struQuestList::Kind, RowIndex{}},
                          Field{"Level", &struQuestList::Level, kLevels}};
    }
};

struct struItemList {
    int Kind = 0;
    int Level = 0;  // purchases made
    BigInteger Value{0};
    int CondKind = 2;  // currency: 1 money, 2 red diamonds, 3 fragments
    BigInteger Cond{0};
    int CoolTime = -1;  // -1 until the first purchase, then 30

    static constexpr std::size_t kRowCount = 6;
    static constexpr auto Fields() {
        using R = struItemList;
        // the attack, money and critical damage items are percentage bonuses
        return std::tuple{Field{"Kind", &R::Kind, RowIndex{}},
                          Field{"Level", &R::Level, kLevels},
                          Field{"Value", &R::Value, BonusAmount<3>{{0, 1, 2}}},
                          Field{"CondKind", &R::CondKind},
                          Field{"Cond", &R::Cond, Amount{}},
                          Field{"CoolTime", &R::CoolTime}};
    }
};

struct struReinForceList {
    int Kind = 0;
    int Level = 1;  // purchases made + 1
    BigInteger Value{0};
    int CondKind = 1;    // currency: 1 money, 2 red diamonds, 3 fragments
    BigInteger Cond{0};  // price of the next purchase

    static constexpr std::size_t kRowCount = 6;
    static constexpr auto Fields() {
        using R = struReinForceList;
        // the attack and money reinforcements are percentage bonuses
        return std::tuple{Field{"Kind", &R::Kind, RowIndex{}}, Field{"Level", &R::Level, kLevels},
                          Field{"Value", &R::Value, BonusAmount<2>{{0, 1}}}, Field{"CondKind", &R::CondKind},
                          Field{"Cond", &R::Cond, Amount{}}};
    }
};

struct struNemoLevelList {
    int Rank = 0;
    int Level = 0;
    BigInteger Life{0};
    BigInteger Attact{0};
    BigInteger Defence{0};
    BigInteger Money{0};  // price of the next level-up

    static constexpr std::size_t kRowCount = 38;  // one per rank
    static constexpr auto Fields() {
        using R = struNemoLevelList;
        return std::tuple{Field{"Rank", &R::Rank, RowIndex{}},     Field{"Level", &R::Level, kLevels},
                          Field{"Life", &R::Life, Amount{}},       Field{"Attact", &R::Attact, Amount{}},
                          Field{"Defence", &R::Defence, Amount{}}, Field{"Money", &R::Money, Amount{}}};
    }
};

}  // namespace records
