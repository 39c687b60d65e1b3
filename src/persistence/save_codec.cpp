#include "persistence/save_codec.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/nrbf/shapes.h"

namespace save_codec {
namespace {

const std::string kLibrary(nrbf::kGameLibrary);

nrbf::Object Record(std::string_view className) {
    return nrbf::Object(std::string(className), kLibrary);
}

void Expect(const nrbf::Object& object, std::string_view className,
            std::initializer_list<std::string_view> members) {
    object.Expect(className, members);
    // Runtimes spell the assembly's version and key differently; the simple name is what they agree on.
    if (nrbf::SimpleLibraryName(object.library) != nrbf::SimpleLibraryName(kLibrary)) {
        throw nrbf::FormatError("nrbf: " + object.className + " from library " + object.library);
    }
}

void AddBig(nrbf::Object& record, std::string name, const BigInteger& value) {
    BigInteger::SignBits form = value.ToSignBits();
    nrbf::AddBigInteger(record, std::move(name), {form.sign, std::move(form.bits)});
}

BigInteger GetBig(const nrbf::Object& record, std::string_view name) {
    nrbf::BigIntegerParts parts = nrbf::GetBigInteger(record, name);
    return BigInteger::FromSignBits({parts.sign, std::move(parts.bits)});
}

int GetInt(const nrbf::Object& record, std::string_view name) {
    return record.Get<std::int32_t>(name);
}
float GetFloat(const nrbf::Object& record, std::string_view name) {
    return record.Get<float>(name);
}
bool GetBool(const nrbf::Object& record, std::string_view name) {
    return record.Get<bool>(name);
}
std::string GetString(const nrbf::Object& record, std::string_view name) {
    const std::string* text = record.GetOrNull<std::string>(name);
    if (text == nullptr)
        throw nrbf::FormatError("nrbf: " + record.className + "." + std::string(name) + " is null");
    return *text;
}

nrbf::Object Element(const ClsQuestCreate::struQuestList& row) {
    nrbf::Object item = Record(kQuestClass);
    item.AddInt32("Kind", row.Kind).AddInt32("Level", row.Level);
    return item;
}

nrbf::Object Element(const ClsItemCreate::struItemList& row) {
    nrbf::Object item = Record(kItemClass);
    item.AddInt32("Kind", row.Kind).AddInt32("Level", row.Level);
    AddBig(item, "Value", row.Value);
    item.AddInt32("CondKind", row.CondKind);
    AddBig(item, "Cond", row.Cond);
    item.AddInt32("CoolTime", row.CoolTime);
    return item;
}

nrbf::Object Element(const ClsReinForceCteate::struReinForceList& row) {
    nrbf::Object item = Record(kReinForceClass);
    item.AddInt32("Kind", row.Kind).AddInt32("Level", row.Level);
    AddBig(item, "Value", row.Value);
    item.AddInt32("CondKind", row.CondKind);
    AddBig(item, "Cond", row.Cond);
    return item;
}

nrbf::Object Element(const ClsNemoLevelUpCreate::struNemoLevelList& row) {
    nrbf::Object item = Record(kNemoLevelClass);
    item.AddInt32("Rank", row.Rank).AddInt32("Level", row.Level);
    AddBig(item, "Life", row.Life);
    AddBig(item, "Attact", row.Attact);
    AddBig(item, "Defence", row.Defence);
    AddBig(item, "Money", row.Money);
    return item;
}

void FromElement(const nrbf::Object& item, ClsQuestCreate::struQuestList& row) {
    Expect(item, kQuestClass, {"Kind", "Level"});
    row.Kind = GetInt(item, "Kind");
    row.Level = GetInt(item, "Level");
}

void FromElement(const nrbf::Object& item, ClsItemCreate::struItemList& row) {
    Expect(item, kItemClass, {"Kind", "Level", "Value", "CondKind", "Cond", "CoolTime"});
    row.Kind = GetInt(item, "Kind");
    row.Level = GetInt(item, "Level");
    row.Value = GetBig(item, "Value");
    row.CondKind = GetInt(item, "CondKind");
    row.Cond = GetBig(item, "Cond");
    row.CoolTime = GetInt(item, "CoolTime");
}

void FromElement(const nrbf::Object& item, ClsReinForceCteate::struReinForceList& row) {
    Expect(item, kReinForceClass, {"Kind", "Level", "Value", "CondKind", "Cond"});
    row.Kind = GetInt(item, "Kind");
    row.Level = GetInt(item, "Level");
    row.Value = GetBig(item, "Value");
    row.CondKind = GetInt(item, "CondKind");
    row.Cond = GetBig(item, "Cond");
}

void FromElement(const nrbf::Object& item, ClsNemoLevelUpCreate::struNemoLevelList& row) {
    Expect(item, kNemoLevelClass, {"Rank", "Level", "Life", "Attact", "Defence", "Money"});
    row.Rank = GetInt(item, "Rank");
    row.Level = GetInt(item, "Level");
    row.Life = GetBig(item, "Life");
    row.Attact = GetBig(item, "Attact");
    row.Defence = GetBig(item, "Defence");
    row.Money = GetBig(item, "Money");
}

template <class Row>
nrbf::Object ListOf(std::string_view elementClass, const std::vector<Row>& rows) {
    std::vector<nrbf::Object> items;
    items.reserve(rows.size());
    for (const Row& row : rows) items.push_back(Element(row));
    return nrbf::MakeRecordList(std::string(elementClass), kLibrary, std::move(items));
}

template <class Row>
void FromList(const nrbf::Object& list, std::string_view elementClass, std::vector<Row>& out) {
    const std::vector<nrbf::Object> items = nrbf::ReadRecordList(list, elementClass);
    std::vector<Row> rows(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) FromElement(items[i], rows[i]);
    out = std::move(rows);
}

}  // namespace

nrbf::Object ToObject(const ClsData::PlaySettingStru& value) {
    nrbf::Object record = Record(kSettingClass);
    record.AddBool("FirstGame", value.FirstGame)
        .AddBool("TestMode", value.TestMode)
        .AddBool("IsGameCompleted", value.IsGameCompleted)
        .AddBool("IsTutorialMode", value.IsTutorialMode)
        .AddBool("IsUseTurningFource", value.IsUseTurningFource)
        .AddInt32("LangSelect", value.LangSelect)
        .AddBool("G_SoundBgmFlag", value.G_SoundBgmFlag)
        .AddBool("G_SoundEffectFlag", value.G_SoundEffectFlag);
    return record;
}

nrbf::Object ToObject(const ClsData::PlayBattleInfoStru& value) {
    nrbf::Object record = Record(kBattleInfoClass);
    record.AddInt32("G_CurrFloor", value.G_CurrFloor)
        .AddInt32("G_MaxFloor", value.G_MaxFloor)
        .AddInt32("G_SPFloor", value.G_SPFloor);
    return record;
}

nrbf::Object ToObject(const ClsData::PlayGameStru& value) {
    nrbf::Object record = Record(kGameClass);
    AddBig(record, "G_Money", value.G_Money);
    AddBig(record, "G_RedDia", value.G_RedDia);
    AddBig(record, "G_Fragment", value.G_Fragment);
    record.AddInt32("G_NemoRankUPCount", value.G_NemoRankUPCount)
        .AddInt32("G_NemoReStartCount", value.G_NemoReStartCount)
        .AddSingle("G_GameCurrPlayTime", value.G_GameCurrPlayTime)
        .AddInt32("G_AdViewCount", value.G_AdViewCount)
        .AddInt32("G_MaxRank", value.G_MaxRank);
    return record;
}

nrbf::Object ToObject(const ClsData::PlayGameStru2& value) {
    nrbf::Object record = Record(kGame2Class);
    AddBig(record, "G_OfflineAmt", value.G_OfflineAmt);
    return record;
}

nrbf::Object ToObject(const ClsData::PlayAdStru& value) {
    nrbf::Object record = Record(kAdClass);
    record.AddSingle("G_AD00WaitTimeRest", value.G_AD00WaitTimeRest)
        .AddSingle("G_AD01WaitTimeRest", value.G_AD01WaitTimeRest)
        .AddSingle("G_AD02WaitTimeRest", value.G_AD02WaitTimeRest)
        .AddSingle("G_AD03WaitTimeRest", value.G_AD03WaitTimeRest)
        .AddSingle("G_AD04WaitTimeRest", value.G_AD04WaitTimeRest)
        .AddSingle("G_AD05WaitTimeRest", value.G_AD05WaitTimeRest)
        .AddSingle("G_AD06WaitTimeRest", value.G_AD06WaitTimeRest)
        .AddString("SaveTime", value.SaveTime);
    return record;
}

nrbf::Object ToObject(const ClsData::PlayNemoCreateStru& value) {
    nrbf::Object record = Record(kNemoCreateClass);
    AddBig(record, "G_NemoCreateDiaCount", value.G_NemoCreateDiaCount);
    AddBig(record, "G_NemoCreateFragCount", value.G_NemoCreateFragCount);
    AddBig(record, "G_NemoCreateMoneyCount", value.G_NemoCreateMoneyCount);
    return record;
}

nrbf::Object ToObject(const ClsData::PlayWaitNemoStru& value) {
    nrbf::Object record = Record(kWaitNemoClass);
    record.AddInt32("G_NemoWaitCount", value.G_NemoWaitCount)
        .AddInt32("G_NemoWaitTotCount", value.G_NemoWaitTotCount)
        .AddSingle("G_WaitTime", value.G_WaitTime)
        .AddSingle("G_WaitTimeRest", value.G_WaitTimeRest)
        .AddString("saveTime", value.saveTime)
        .AddInt32("G_NemoTrainingCount", value.G_NemoTrainingCount)
        .AddInt32("G_NemoCreateUPCount", value.G_NemoCreateUPCount);
    return record;
}

nrbf::Object ToObject(const Board& value) {
    return nrbf::MakeInt32List(value);
}
nrbf::Object ToObject(const QuestList& value) {
    return ListOf(kQuestClass, value);
}
nrbf::Object ToObject(const ItemList& value) {
    return ListOf(kItemClass, value);
}
nrbf::Object ToObject(const ReinForceList& value) {
    return ListOf(kReinForceClass, value);
}
nrbf::Object ToObject(const NemoLevelList& value) {
    return ListOf(kNemoLevelClass, value);
}

void FromObject(const nrbf::Object& object, ClsData::PlaySettingStru& out) {
    Expect(object, kSettingClass,
           {"FirstGame", "TestMode", "IsGameCompleted", "IsTutorialMode", "IsUseTurningFource", "LangSelect",
            "G_SoundBgmFlag", "G_SoundEffectFlag"});
    out.FirstGame = GetBool(object, "FirstGame");
    out.TestMode = GetBool(object, "TestMode");
    out.IsGameCompleted = GetBool(object, "IsGameCompleted");
    out.IsTutorialMode = GetBool(object, "IsTutorialMode");
    out.IsUseTurningFource = GetBool(object, "IsUseTurningFource");
    out.LangSelect = GetInt(object, "LangSelect");
    out.G_SoundBgmFlag = GetBool(object, "G_SoundBgmFlag");
    out.G_SoundEffectFlag = GetBool(object, "G_SoundEffectFlag");
}

void FromObject(const nrbf::Object& object, ClsData::PlayBattleInfoStru& out) {
    Expect(object, kBattleInfoClass, {"G_CurrFloor", "G_MaxFloor", "G_SPFloor"});
    out.G_CurrFloor = GetInt(object, "G_CurrFloor");
    out.G_MaxFloor = GetInt(object, "G_MaxFloor");
    out.G_SPFloor = GetInt(object, "G_SPFloor");
}

void FromObject(const nrbf::Object& object, ClsData::PlayGameStru& out) {
    Expect(object, kGameClass,
           {"G_Money", "G_RedDia", "G_Fragment", "G_NemoRankUPCount", "G_NemoReStartCount",
            "G_GameCurrPlayTime", "G_AdViewCount", "G_MaxRank"});
    out.G_Money = GetBig(object, "G_Money");
    out.G_RedDia = GetBig(object, "G_RedDia");
    out.G_Fragment = GetBig(object, "G_Fragment");
    out.G_NemoRankUPCount = GetInt(object, "G_NemoRankUPCount");
    out.G_NemoReStartCount = GetInt(object, "G_NemoReStartCount");
    out.G_GameCurrPlayTime = GetFloat(object, "G_GameCurrPlayTime");
    out.G_AdViewCount = GetInt(object, "G_AdViewCount");
    out.G_MaxRank = GetInt(object, "G_MaxRank");
}

void FromObject(const nrbf::Object& object, ClsData::PlayGameStru2& out) {
    Expect(object, kGame2Class, {"G_OfflineAmt"});
    out.G_OfflineAmt = GetBig(object, "G_OfflineAmt");
}

void FromObject(const nrbf::Object& object, ClsData::PlayAdStru& out) {
    Expect(object, kAdClass,
           {"G_AD00WaitTimeRest", "G_AD01WaitTimeRest", "G_AD02WaitTimeRest", "G_AD03WaitTimeRest",
            "G_AD04WaitTimeRest", "G_AD05WaitTimeRest", "G_AD06WaitTimeRest", "SaveTime"});
    out.G_AD00WaitTimeRest = GetFloat(object, "G_AD00WaitTimeRest");
    out.G_AD01WaitTimeRest = GetFloat(object, "G_AD01WaitTimeRest");
    out.G_AD02WaitTimeRest = GetFloat(object, "G_AD02WaitTimeRest");
    out.G_AD03WaitTimeRest = GetFloat(object, "G_AD03WaitTimeRest");
    out.G_AD04WaitTimeRest = GetFloat(object, "G_AD04WaitTimeRest");
    out.G_AD05WaitTimeRest = GetFloat(object, "G_AD05WaitTimeRest");
    out.G_AD06WaitTimeRest = GetFloat(object, "G_AD06WaitTimeRest");
    out.SaveTime = GetString(object, "SaveTime");
}

void FromObject(const nrbf::Object& object, ClsData::PlayNemoCreateStru& out) {
    Expect(object, kNemoCreateClass,
           {"G_NemoCreateDiaCount", "G_NemoCreateFragCount", "G_NemoCreateMoneyCount"});
    out.G_NemoCreateDiaCount = GetBig(object, "G_NemoCreateDiaCount");
    out.G_NemoCreateFragCount = GetBig(object, "G_NemoCreateFragCount");
    out.G_NemoCreateMoneyCount = GetBig(object, "G_NemoCreateMoneyCount");
}

void FromObject(const nrbf::Object& object, ClsData::PlayWaitNemoStru& out) {
    Expect(object, kWaitNemoClass,
           {"G_NemoWaitCount", "G_NemoWaitTotCount", "G_WaitTime", "G_WaitTimeRest", "saveTime",
            "G_NemoTrainingCount", "G_NemoCreateUPCount"});
    out.G_NemoWaitCount = GetInt(object, "G_NemoWaitCount");
    out.G_NemoWaitTotCount = GetInt(object, "G_NemoWaitTotCount");
    out.G_WaitTime = GetFloat(object, "G_WaitTime");
    out.G_WaitTimeRest = GetFloat(object, "G_WaitTimeRest");
    out.saveTime = GetString(object, "saveTime");
    out.G_NemoTrainingCount = GetInt(object, "G_NemoTrainingCount");
    out.G_NemoCreateUPCount = GetInt(object, "G_NemoCreateUPCount");
}

void FromObject(const nrbf::Object& object, Board& out) {
    nrbf::Int32Array cells = nrbf::ReadInt32List(object);
    out.assign(cells.begin(), cells.end());
}

void FromObject(const nrbf::Object& object, QuestList& out) {
    FromList(object, kQuestClass, out);
}
void FromObject(const nrbf::Object& object, ItemList& out) {
    FromList(object, kItemClass, out);
}
void FromObject(const nrbf::Object& object, ReinForceList& out) {
    FromList(object, kReinForceClass, out);
}
void FromObject(const nrbf::Object& object, NemoLevelList& out) {
    FromList(object, kNemoLevelClass, out);
}

}  // namespace save_codec
