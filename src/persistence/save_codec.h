// How each saved record and list maps to the one object of its file, and to the file's bytes. The
// members come from each record's field list.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/codec.h"
#include "platform/nrbf/value.h"
#include "platform/numeric/big_integer.h"
#include "state/field_list.h"
#include "state/saved_records.h"

namespace save_codec {

using Board = std::vector<int>;
using QuestList = std::vector<records::struQuestList>;
using ItemList = std::vector<records::struItemList>;
using ReinForceList = std::vector<records::struReinForceList>;
using NemoLevelList = std::vector<records::struNemoLevelList>;

// The .NET names of the saved types, as nested types of their owners.
template <class T>
inline constexpr std::string_view kClassName{};
template <>
inline constexpr std::string_view kClassName<records::PlaySettingStru> = "ClsData+PlaySettingStru";
template <>
inline constexpr std::string_view kClassName<records::PlayBattleInfoStru> = "ClsData+PlayBattleInfoStru";
template <>
inline constexpr std::string_view kClassName<records::PlayGameStru> = "ClsData+PlayGameStru";
template <>
inline constexpr std::string_view kClassName<records::PlayGameStru2> = "ClsData+PlayGameStru2";
template <>
inline constexpr std::string_view kClassName<records::PlayAdStru> = "ClsData+PlayAdStru";
template <>
inline constexpr std::string_view kClassName<records::PlayNemoCreateStru> = "ClsData+PlayNemoCreateStru";
template <>
inline constexpr std::string_view kClassName<records::PlayWaitNemoStru> = "ClsData+PlayWaitNemoStru";
template <>
inline constexpr std::string_view kClassName<records::struQuestList> = "ClsQuestCreate+struQuestList";
template <>
inline constexpr std::string_view kClassName<records::struItemList> = "ClsItemCreate+struItemList";
template <>
inline constexpr std::string_view kClassName<records::struReinForceList> =
    "ClsReinForceCteate+struReinForceList";
template <>
inline constexpr std::string_view kClassName<records::struNemoLevelList> =
    "ClsNemoLevelUpCreate+struNemoLevelList";

template <class T>
concept Saved = fields::Record<T> && !kClassName<T>.empty();

// One member of a stored object, by the type it has in the record. The reads throw nrbf::FormatError
// for a missing member or one of another type; the writes throw std::invalid_argument for a value the
// format cannot hold (a big integer past its word limit).
namespace member {
void Put(nrbf::Object& object, std::string_view name, bool value);
void Put(nrbf::Object& object, std::string_view name, int value);
void Put(nrbf::Object& object, std::string_view name, float value);
void Put(nrbf::Object& object, std::string_view name, const std::string& value);
void Put(nrbf::Object& object, std::string_view name, const BigInteger& value);
void Take(const nrbf::Object& object, std::string_view name, bool& out);
void Take(const nrbf::Object& object, std::string_view name, int& out);
void Take(const nrbf::Object& object, std::string_view name, float& out);
void Take(const nrbf::Object& object, std::string_view name, std::string& out);
void Take(const nrbf::Object& object, std::string_view name, BigInteger& out);

[[noreturn]] void OutOfBounds(const nrbf::Object& object, std::string_view name);
[[noreturn]] void WrongLength(std::string_view rowClass, std::size_t rows, std::size_t expected);

nrbf::Object NewObject(std::string_view className);
// Throws nrbf::FormatError unless the object has exactly this class, library and member names.
void Expect(const nrbf::Object& object, std::string_view className, std::span<const std::string_view> names);
nrbf::Object MakeList(std::string_view elementClass, std::vector<nrbf::Object> items);
std::vector<nrbf::Object> ReadList(const nrbf::Object& list, std::string_view elementClass);
}  // namespace member

template <Saved R>
nrbf::Object ToObject(const R& value) {
    nrbf::Object object = member::NewObject(kClassName<R>);
    fields::VisitMembers(value,
                         [&](const auto& field, const auto& held) { member::Put(object, field.name, held); });
    return object;
}

template <Saved R>
nrbf::Object ToObject(const std::vector<R>& rows) {
    std::vector<nrbf::Object> items;
    items.reserve(rows.size());
    for (const R& row : rows) items.push_back(ToObject(row));
    return member::MakeList(kClassName<R>, std::move(items));
}

nrbf::Object ToObject(const Board& value);

// Each throws nrbf::FormatError unless the object has exactly the class and members it was written with,
// and each member a value its field's bound holds.
// `row` is the object's place in its list, for a row of one.
template <Saved R>
void FromObject(const nrbf::Object& object, R& out, std::size_t row = 0) {
    static constexpr auto kNames = fields::Names<R>();
    member::Expect(object, kClassName<R>, kNames);
    fields::VisitMembers(out, [&](const auto& field, auto& held) { member::Take(object, field.name, held); });
    // Only once all are read, as a bound may compare with a member stored after its own.
    fields::ForEachField<R>([&](const auto& field) {
        if (!fields::BoundHolds(field.bound, out, out.*field.member, row))
            member::OutOfBounds(object, field.name);
    });
}

// Also throws nrbf::FormatError for a list of another length than its row type fixes.
template <Saved R>
void FromObject(const nrbf::Object& list, std::vector<R>& out) {
    const std::vector<nrbf::Object> items = member::ReadList(list, kClassName<R>);
    if constexpr (fields::FixedRows<R>) {
        if (items.size() != R::kRowCount) member::WrongLength(kClassName<R>, items.size(), R::kRowCount);
    }
    std::vector<R> rows(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) FromObject(items[i], rows[i], i);
    out = std::move(rows);
}

void FromObject(const nrbf::Object& object, Board& out);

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
