// Every field of a saved record or list as one line of text, so that a mismatch shows which field.
#pragma once

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/save_codec.h"

namespace record_text {

class Fields {
  public:
    template <class T>
    Fields& operator()(const char* name, const T& value) {
        out_ << name << '=' << value << ' ';
        return *this;
    }
    Fields& operator()(const char* name, float value) {
        out_ << name << '=' << std::hexfloat << value << std::defaultfloat << ' ';
        return *this;
    }
    Fields& operator()(const char* name, const std::string& value) {
        out_ << name << "=\"" << value << "\" ";
        return *this;
    }
    std::string str() const { return out_.str(); }

  private:
    std::ostringstream out_;
};

inline std::string Text(const ClsData::PlaySettingStru& v) {
    return Fields()("FirstGame", v.FirstGame)("TestMode", v.TestMode)("IsGameCompleted", v.IsGameCompleted)(
               "IsTutorialMode", v.IsTutorialMode)("IsUseTurningFource", v.IsUseTurningFource)(
               "LangSelect", v.LangSelect)("G_SoundBgmFlag", v.G_SoundBgmFlag)("G_SoundEffectFlag",
                                                                               v.G_SoundEffectFlag)
        .str();
}
inline std::string Text(const ClsData::PlayBattleInfoStru& v) {
    return Fields()("G_CurrFloor", v.G_CurrFloor)("G_MaxFloor", v.G_MaxFloor)("G_SPFloor", v.G_SPFloor).str();
}
inline std::string Text(const ClsData::PlayGameStru& v) {
    return Fields()("G_Money", v.G_Money)("G_RedDia", v.G_RedDia)("G_Fragment", v.G_Fragment)(
               "G_NemoRankUPCount", v.G_NemoRankUPCount)("G_NemoReStartCount", v.G_NemoReStartCount)(
               "G_GameCurrPlayTime", v.G_GameCurrPlayTime)("G_AdViewCount", v.G_AdViewCount)("G_MaxRank",
                                                                                             v.G_MaxRank)
        .str();
}
inline std::string Text(const ClsData::PlayGameStru2& v) {
    return Fields()("G_OfflineAmt", v.G_OfflineAmt).str();
}
inline std::string Text(const ClsData::PlayAdStru& v) {
    return Fields()("AD00", v.G_AD00WaitTimeRest)("AD01", v.G_AD01WaitTimeRest)("AD02", v.G_AD02WaitTimeRest)(
               "AD03", v.G_AD03WaitTimeRest)("AD04", v.G_AD04WaitTimeRest)("AD05", v.G_AD05WaitTimeRest)(
               "AD06", v.G_AD06WaitTimeRest)("SaveTime", v.SaveTime)
        .str();
}
inline std::string Text(const ClsData::PlayNemoCreateStru& v) {
    return Fields()("Dia", v.G_NemoCreateDiaCount)("Frag", v.G_NemoCreateFragCount)("Money",
                                                                                    v.G_NemoCreateMoneyCount)
        .str();
}
inline std::string Text(const ClsData::PlayWaitNemoStru& v) {
    return Fields()("G_NemoWaitCount", v.G_NemoWaitCount)("G_NemoWaitTotCount", v.G_NemoWaitTotCount)(
               "G_WaitTime", v.G_WaitTime)("G_WaitTimeRest", v.G_WaitTimeRest)("saveTime", v.saveTime)(
               "G_NemoTrainingCount", v.G_NemoTrainingCount)("G_NemoCreateUPCount", v.G_NemoCreateUPCount)
        .str();
}
inline std::string Text(const save_codec::Board& v) {
    Fields fields;
    for (int cell : v) fields("", cell);
    return fields.str();
}
inline std::string Text(const save_codec::QuestList& v) {
    Fields fields;
    for (const auto& r : v) fields("Kind", r.Kind)("Level", r.Level);
    return fields.str();
}
inline std::string Text(const save_codec::ItemList& v) {
    Fields fields;
    for (const auto& r : v)
        fields("Kind", r.Kind)("Level", r.Level)("Value", r.Value)("CondKind", r.CondKind)("Cond", r.Cond)(
            "CoolTime", r.CoolTime);
    return fields.str();
}
inline std::string Text(const save_codec::ReinForceList& v) {
    Fields fields;
    for (const auto& r : v)
        fields("Kind", r.Kind)("Level", r.Level)("Value", r.Value)("CondKind", r.CondKind)("Cond", r.Cond);
    return fields.str();
}
inline std::string Text(const save_codec::NemoLevelList& v) {
    Fields fields;
    for (const auto& r : v)
        fields("Rank", r.Rank)("Level", r.Level)("Life", r.Life)("Attact", r.Attact)("Defence", r.Defence)(
            "Money", r.Money);
    return fields.str();
}

}  // namespace record_text
