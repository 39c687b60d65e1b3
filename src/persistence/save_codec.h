// How each saved record and list maps to the one object of its file, and to the file's bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/nrbf/codec.h"
#include "platform/nrbf/value.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_data.h"

namespace save_codec {

using Board = std::vector<int>;
using QuestList = std::vector<ClsQuestCreate::struQuestList>;
using ItemList = std::vector<ClsItemCreate::struItemList>;
using ReinForceList = std::vector<ClsReinForceCteate::struReinForceList>;
using NemoLevelList = std::vector<ClsNemoLevelUpCreate::struNemoLevelList>;

// The .NET names of the saved types, as nested types of their owners.
inline constexpr std::string_view kSettingClass = "ClsData+PlaySettingStru";
inline constexpr std::string_view kBattleInfoClass = "ClsData+PlayBattleInfoStru";
inline constexpr std::string_view kGameClass = "ClsData+PlayGameStru";
inline constexpr std::string_view kGame2Class = "ClsData+PlayGameStru2";
inline constexpr std::string_view kAdClass = "ClsData+PlayAdStru";
inline constexpr std::string_view kNemoCreateClass = "ClsData+PlayNemoCreateStru";
inline constexpr std::string_view kWaitNemoClass = "ClsData+PlayWaitNemoStru";
inline constexpr std::string_view kQuestClass = "ClsQuestCreate+struQuestList";
inline constexpr std::string_view kItemClass = "ClsItemCreate+struItemList";
inline constexpr std::string_view kReinForceClass = "ClsReinForceCteate+struReinForceList";
inline constexpr std::string_view kNemoLevelClass = "ClsNemoLevelUpCreate+struNemoLevelList";

// Throws std::invalid_argument for a value the format cannot hold (a big integer past its word limit).
nrbf::Object ToObject(const ClsData::PlaySettingStru& value);
nrbf::Object ToObject(const ClsData::PlayBattleInfoStru& value);
nrbf::Object ToObject(const ClsData::PlayGameStru& value);
nrbf::Object ToObject(const ClsData::PlayGameStru2& value);
nrbf::Object ToObject(const ClsData::PlayAdStru& value);
nrbf::Object ToObject(const ClsData::PlayNemoCreateStru& value);
nrbf::Object ToObject(const ClsData::PlayWaitNemoStru& value);
nrbf::Object ToObject(const Board& value);
nrbf::Object ToObject(const QuestList& value);
nrbf::Object ToObject(const ItemList& value);
nrbf::Object ToObject(const ReinForceList& value);
nrbf::Object ToObject(const NemoLevelList& value);

// Each throws nrbf::FormatError unless the object has exactly the class and members it was written with.
void FromObject(const nrbf::Object& object, ClsData::PlaySettingStru& out);
void FromObject(const nrbf::Object& object, ClsData::PlayBattleInfoStru& out);
void FromObject(const nrbf::Object& object, ClsData::PlayGameStru& out);
void FromObject(const nrbf::Object& object, ClsData::PlayGameStru2& out);
void FromObject(const nrbf::Object& object, ClsData::PlayAdStru& out);
void FromObject(const nrbf::Object& object, ClsData::PlayNemoCreateStru& out);
void FromObject(const nrbf::Object& object, ClsData::PlayWaitNemoStru& out);
void FromObject(const nrbf::Object& object, Board& out);
void FromObject(const nrbf::Object& object, QuestList& out);
void FromObject(const nrbf::Object& object, ItemList& out);
void FromObject(const nrbf::Object& object, ReinForceList& out);
void FromObject(const nrbf::Object& object, NemoLevelList& out);

template <class T>
std::vector<std::uint8_t> Encode(const T& value) {
    return nrbf::Write(ToObject(value));
}

// Throws nrbf::FormatError for bytes that do not hold a T.
template <class T>
T Decode(std::span<const std::uint8_t> bytes) {
    T value{};
    FromObject(nrbf::Read(bytes), value);
    return value;
}

}  // namespace save_codec
