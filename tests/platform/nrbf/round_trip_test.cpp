// What the writer writes, the reader gives back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/compat/bit_cast.h"
#include "support/nrbf_test_util.h"

namespace {

using nrbf::MemberType;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;
using nrbf_test::Big;
using nrbf_test::Small;

const std::string kGame(nrbf::kGameLibrary);

// Either half can fail the caller: the writer throws std::invalid_argument for an object it can't
// encode, and the reader throws FormatError for bytes it can't accept.
Object RoundTrip(const Object& object) {
    return nrbf::Read(nrbf::Write(object));
}

TEST(NrbfRoundTrip, ScalarMembers) {
    Object record("ClsData+PlaySettingStru", kGame);
    record.AddBool("yes", true).AddBool("no", false);
    record.AddInt32("zero", 0).AddInt32("min", std::numeric_limits<std::int32_t>::min());
    record.AddInt32("max", std::numeric_limits<std::int32_t>::max()).AddInt32("minusOne", -1);
    record.AddString("empty", "").AddString("ascii", "20240101120000");
    record.AddString("korean", "한국어 텍스트").AddString("emoji", "\xF0\x9F\x8E\x89 party");
    // Lengths are stored in 7-bit groups, low group first, so a single byte reaches only 127. Here
    // 300 is 2 * 128 + 44 and becomes AC 02.
    record.AddString("long", std::string(300, 'x'));  // a two-byte length
    // A null string has to stay distinct from the empty string added above.
    record.Add("absent", MemberType::String(), nrbf::Null{});
    EXPECT_EQ(RoundTrip(record), record);
}

TEST(NrbfRoundTrip, SingleKeepsItsExactBits) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.5f,
                            -7.25f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    Object record("Demo.Floats", kGame);
    for (std::size_t i = 0; i < std::size(values); ++i) record.AddSingle("f" + std::to_string(i), values[i]);
    const Object read = RoundTrip(record);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // The bits are compared because float equality would fail for NaN, which never equals
        // itself, and would let -0.0 come back as 0.0 unnoticed.
        EXPECT_EQ(compat::BitCast<std::uint32_t>(read.Get<float>("f" + std::to_string(i))),
                  compat::BitCast<std::uint32_t>(values[i]))
            << i;
    }
}

TEST(NrbfRoundTrip, NestedBigIntegers) {
    // Values up to 2147483647 in magnitude sit in the sign field with no words. Beyond that the
    // words hold the magnitude, lowest first, and the sign is only 1 or -1: {0xFFFFFFFF, 1} is
    // 4294967295 + 4294967296. The last entry needs parentheses to mean 40 equal words.
    const nrbf::BigIntegerParts values[] = {
        Small(0),
        Small(-2147483647),
        Small(2147483647),
        Big(-1, {0x80000000u}),       // -2^31
        Big(1, {0x80000000u}),        // 2^31
        Big(1, {0xFFFFFFFFu, 0x1u}),  // 2^33 - 1
        Big(-1, nrbf::UInt32Array(40, 0xA5A5A5A5u)),
    };
    Object record("ClsData+PlayGameStru", kGame);
    for (std::size_t i = 0; i < std::size(values); ++i)
        nrbf::AddBigInteger(record, "b" + std::to_string(i), values[i]);
    // Plain members after the nested records show that the reader continues at the right byte once
    // the last BigInteger ends.
    record.AddInt32("G_MaxRank", 9).AddSingle("G_GameCurrPlayTime", 12.5f);

    const Object read = RoundTrip(record);
    EXPECT_EQ(read, record);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // Whole-object equality was checked above. This also runs each value through the
        // BigInteger shape check that callers use.
        EXPECT_EQ(nrbf::GetBigInteger(read, "b" + std::to_string(i)), values[i]) << i;
    }
}

TEST(NrbfRoundTrip, Int32Lists) {
    for (const std::size_t count : {0u, 1u, 40u}) {
        SCOPED_TRACE(count);
        std::vector<std::int32_t> cells(count, 0);
        // Every cell is nonzero, since index 0 and the other multiples of 7 give 9 and the rest
        // give their own index. A zero from the unused slots would therefore show up as a wrong
        // cell.
        for (std::size_t i = 0; i < count; ++i) cells[i] = static_cast<std::int32_t>(i % 7 == 0 ? 9 : i);
        const Object read = RoundTrip(nrbf::MakeInt32List(cells));
        EXPECT_EQ(nrbf::ReadInt32List(read), cells);
        // The array is written at the list's capacity, not its count: 40 cells give 64 slots, and
        // 0 cells give none.
        EXPECT_EQ(read.Get<nrbf::Int32Array>("_items").size(),
                  static_cast<std::size_t>(nrbf::ListCapacity(count)));
        // The version equals the number of elements, as if each had been added by one call.
        EXPECT_EQ(read.Get<std::int32_t>("_version"), static_cast<std::int32_t>(count));
    }
}

// Fields vary with the rank, so swapped or repeated entries are noticed. Rank 10 gives Level 1 and
// Attact 12 << 2 = 48. From rank 20 Attact has two words, so a list of 40 mixes both BigInteger
// forms in one member. Money is -2^64.
Object LevelEntry(std::int32_t rank) {
    Object entry("ClsNemoLevelUpCreate+struNemoLevelList", kGame);
    entry.AddInt32("Rank", rank).AddInt32("Level", rank % 3);
    nrbf::AddBigInteger(entry, "Life", Small(100));
    nrbf::AddBigInteger(entry, "Attact", rank < 20 ? Small(12 << (rank % 8)) : Big(1, {0x12345678u, 0x9u}));
    nrbf::AddBigInteger(entry, "Defence", Small(20));
    nrbf::AddBigInteger(entry, "Money", Big(-1, {0u, 0u, 0x1u}));
    return entry;
}

TEST(NrbfRoundTrip, ListsOfRecords) {
    const std::string element = "ClsNemoLevelUpCreate+struNemoLevelList";
    for (const int count : {0, 1, 40}) {
        SCOPED_TRACE(count);
        std::vector<Object> entries;
        entries.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) entries.push_back(LevelEntry(i));
        const Object read = RoundTrip(nrbf::MakeRecordList(element, kGame, entries));
        EXPECT_EQ(nrbf::ReadRecordList(read, element), entries);

        const auto& backing = read.Get<nrbf::RecordArray>("_items").elements;
        ASSERT_EQ(backing.size(), static_cast<std::size_t>(nrbf::ListCapacity(entries.size())));
        // Slots past the count hold full records with zeroed members, not nulls. With 40 entries
        // these are slots 40 to 63, with one entry slots 1 to 3. Money tells them from the real
        // entry of rank 0, whose Money isn't zero.
        for (std::size_t i = entries.size(); i < backing.size(); ++i) {
            const auto& slack = std::get<Object>(backing[i]);
            EXPECT_EQ(slack.Get<std::int32_t>("Rank"), 0);
            EXPECT_EQ(nrbf::GetBigInteger(slack, "Money"), Small(0));
        }
    }
}

TEST(NrbfRoundTrip, ObjectArraysWithNullRunsAndMixedElements) {
    // The run lengths sit on either side of each change in encoding: 1, then 2 and 255 with a
    // one-byte count, then 256 and 300 with a four-byte count. The values between them keep
    // neighbouring runs from merging, and the last run ends the array.
    std::vector<Value> elements;
    const auto nulls = [&elements](int count) { elements.insert(elements.end(), count, nrbf::Null{}); };
    nulls(1);
    elements.emplace_back(std::int32_t{7});
    nulls(2);
    elements.emplace_back(true);
    nulls(255);
    elements.emplace_back(std::string("text"));
    nulls(256);
    elements.emplace_back(nrbf::MakeBigInteger(Small(3)));
    elements.emplace_back(nrbf::UInt32Array{1, 2, 3});
    nulls(300);
    const nrbf::RecordArray bag{MemberType::AnyObject(), elements};
    Object holder("Demo.Bag", kGame);
    holder.Add("bag", MemberType::ObjectArray(), bag).Add("boxed", MemberType::AnyObject(), 2.5f);

    const std::vector<std::uint8_t> bytes = nrbf::Write(holder);
    const auto contains = [&bytes](std::initializer_list<std::uint8_t> run) {
        return std::search(bytes.begin(), bytes.end(), run.begin(), run.end()) != bytes.end();
    };
    // 0D is followed by a one-byte count, which ends at FF. 0E is followed by a little-endian
    // four-byte count, so 256 is 00 01 00 00 and 300 is 2C 01 00 00.
    EXPECT_TRUE(contains({0x0D, 0x02}));
    EXPECT_TRUE(contains({0x0D, 0xFF}));
    EXPECT_TRUE(contains({0x0E, 0x00, 0x01, 0x00, 0x00}));
    EXPECT_TRUE(contains({0x0E, 0x2C, 0x01, 0x00, 0x00}));
    EXPECT_EQ(nrbf::Read(bytes), holder);
}

TEST(NrbfWriter, RejectsObjectsItCannotEncode) {
    // Building the bad object must not throw, because the table is filled outside any
    // EXPECT_THROW. The checks belong to Write.
    const auto with = [](std::string name, MemberType type, Value value) {
        return Object("Demo.Bad", kGame).Add(std::move(name), std::move(type), std::move(value));
    };
    struct Case {
        const char* name;
        Object object;
    } cases[] = {
        {"an int in a Boolean member",
         with("x", MemberType::Primitive(PrimitiveType::Boolean), std::int32_t{1})},
        {"a null primitive", with("x", MemberType::Primitive(PrimitiveType::Int32), nrbf::Null{})},
        {"an unsupported primitive", with("x", MemberType::Primitive(PrimitiveType::Int64), std::int32_t{1})},
        {"a string that is not UTF-8", with("x", MemberType::String(), std::string("\xC3\x28"))},
        {"a class member with another class",
         with("x", MemberType::Class("Other", kGame), Object("Demo.Bad", kGame))},
        {"a class type without a library",
         with("x", MemberType{nrbf::BinaryType::Class, PrimitiveType::None, "C", ""}, nrbf::Null{})},
        {"duplicate member names", Object("Demo.Bad", kGame).AddInt32("x", 1).AddInt32("x", 2)},
        {"an array element of the wrong class",
         with("x", MemberType::Class("Item[]", kGame),
              nrbf::RecordArray{MemberType::Class("Item", kGame), {Object("Other", kGame)}})},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(nrbf::Write(row.object), std::invalid_argument);
    }
    try {
        // Index 6 is the row with duplicate member names, so inserting or moving rows above it
        // means changing this number and the expected text together.
        nrbf::Write(cases[6].object);
        ADD_FAILURE() << "no rejection";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "nrbf: cannot write class Demo.Bad member x: duplicate name")
            << "names the place";
    }
}

}  // namespace
