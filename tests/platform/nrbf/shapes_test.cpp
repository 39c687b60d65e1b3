// The BigInteger and List<T> shapes, and the typed member access the loaders build on.
#include <gtest/gtest.h>

#include "support/nrbf_test_util.h"

namespace {

using nrbf::BigIntegerParts;
using nrbf::MemberType;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf_test::Big;
using nrbf_test::Small;

const std::string kGame(nrbf::kGameLibrary);

// Each value has exactly one accepted form. Magnitudes up to 2147483647 go in _sign without words;
// larger ones need a sign of 1 or -1, a nonzero top word and at most 256 words. So -2^31 is
// refused in _sign, although it fits an int, and has to be the word 0x80000000 with sign -1.
TEST(NrbfBigInteger, CanonicalForm) {
    struct Case {
        const char* name;
        BigIntegerParts parts;
        bool canonical;
    } cases[] = {
        {"zero", Small(0), true},
        {"largest small", Small(2147483647), true},
        {"most negative small", Small(-2147483647), true},
        {"-2^31 must use bits", Small(-2147483647 - 1), false},
        {"-2^31", Big(-1, {0x80000000u}), true},
        {"2^31", Big(1, {0x80000000u}), true},
        {"one word that fits in _sign", Big(1, {0x7FFFFFFFu}), false},
        {"empty bits", Big(1, {}), false},
        {"sign 2 with bits", Big(2, {0x80000000u}), false},
        {"sign 0 with bits", Big(0, {0x80000000u}), false},
        {"zero top word", Big(1, {5, 0}), false},
        {"two words", Big(-1, {0, 1}), true},
        {"256 words", Big(1, nrbf::UInt32Array(256, 1)), true},
        {"257 words", Big(1, nrbf::UInt32Array(257, 1)), false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(nrbf::IsCanonical(row.parts), row.canonical);
        // Canonical parts must survive being made and read again. All others are refused when
        // made, with invalid_argument, since the fault is the caller's and not the stream's.
        if (row.canonical) {
            EXPECT_EQ(nrbf::ReadBigInteger(nrbf::MakeBigInteger(row.parts)), row.parts);
        } else {
            EXPECT_THROW(nrbf::MakeBigInteger(row.parts), std::invalid_argument);
        }
    }
}

TEST(NrbfBigInteger, ReadRejectsOtherShapes) {
    // Sign 1 with words {0, 1} is 2^32, a valid value, so each row below fails only through its
    // own edit.
    const Object good = nrbf::MakeBigInteger(Big(1, {0, 1}));
    // Edits a copy, which keeps one row's change out of the next.
    const auto changed = [&good](auto edit) {
        Object copy = good;
        edit(copy);
        return copy;
    };
    struct Case {
        const char* name;
        Object object;
    } cases[] = {
        {"another class name", changed([](Object& o) { o.className = "System.Numerics.Complex"; })},
        {"another library", changed([](Object& o) { o.library = "MyNumerics, Version=1.0.0.0"; })},
        {"members swapped", changed([](Object& o) { std::swap(o.members[0], o.members[1]); })},
        {"an extra member", changed([](Object& o) { o.AddInt32("_extra", 0); })},
        {"_bits as Int32[]", changed([](Object& o) {
             o.members[1] = {"_bits", MemberType::PrimitiveArray(PrimitiveType::Int32),
                             nrbf::Int32Array{0, 1}};
         })},
        {"_sign boxed as object", changed([](Object& o) {
             o.members[0] = {"_sign", MemberType::AnyObject(), std::int32_t{1}};
         })},
        {"not canonical", changed([](Object& o) { o.members[0].value = std::int32_t{5}; })},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(nrbf::ReadBigInteger(row.object), nrbf::FormatError);
    }
    // The getter reports both a member of the wrong kind and an absent member as FormatError, so a
    // loader has one exception type to handle.
    Object holder("Demo.Holder", kGame);
    holder.AddInt32("plain", 4);
    EXPECT_THROW(nrbf::GetBigInteger(holder, "plain"), nrbf::FormatError);
    EXPECT_THROW(nrbf::GetBigInteger(holder, "missing"), nrbf::FormatError);
}

TEST(NrbfList, CapacityGrowsAsDotNetAdds) {
    // Capacity starts at 4 and doubles when full, so 4 elements still fit in 4, the fifth makes it
    // 8, the seventeenth 32, and 40 elements need 64. An empty list has no slots.
    const std::pair<std::size_t, std::int32_t> cases[] = {{0, 0},   {1, 4},   {4, 4},  {5, 8},
                                                          {16, 16}, {17, 32}, {40, 64}};
    for (const auto& [count, capacity] : cases) EXPECT_EQ(nrbf::ListCapacity(count), capacity) << count;
}

TEST(NrbfList, ReadRejectsBrokenLists) {
    const std::vector<std::int32_t> cells = {9, 0, 3};
    // Three cells get a backing array of four slots, so a size of 5 in the table below is past the
    // capacity and not merely past the count.
    const Object good = nrbf::MakeInt32List(cells);
    ASSERT_EQ(nrbf::ReadInt32List(good), cells);
    // The edits go by position: member 0 is the items array, member 1 the size, and the last
    // member _version, which pop_back removes.
    const auto changed = [&good](auto edit) {
        Object copy = good;
        edit(copy);
        return copy;
    };
    Object item("Ns.Item", kGame);
    item.AddInt32("Kind", 1);
    struct Case {
        const char* name;
        Object list;
    } cases[] = {
        {"size past the capacity", changed([](Object& o) { o.members[1].value = std::int32_t{5}; })},
        {"negative size", changed([](Object& o) { o.members[1].value = std::int32_t{-1}; })},
        {"null items", changed([](Object& o) { o.members[0].value = nrbf::Null{}; })},
        {"no _version", changed([](Object& o) { o.members.pop_back(); })},
        {"a user class, not List", changed([](Object& o) { o.library = kGame; })},
        {"a list of another type", nrbf::MakeRecordList("Ns.Item", kGame, {item})},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(nrbf::ReadInt32List(row.list), nrbf::FormatError);
    }

    Object withNull = nrbf::MakeRecordList("Ns.Item", kGame, {item, item});
    // Element 1 lies within the count of two, so the null stands where a record is required.
    std::get<nrbf::RecordArray>(withNull.members[0].value).elements[1] = nrbf::Null{};
    EXPECT_THROW(nrbf::ReadRecordList(withNull, "Ns.Item"), nrbf::FormatError);
    // The element type has to match as well: a list of ints is refused as a list of records, and
    // so is a list whose records have another class name.
    EXPECT_THROW(nrbf::ReadRecordList(good, "Ns.Item"), nrbf::FormatError);
    EXPECT_THROW(nrbf::ReadRecordList(nrbf::MakeRecordList("Ns.Item", kGame, {item}), "Ns.Other"),
                 nrbf::FormatError);
}

TEST(NrbfObject, TypedAccessChecksPresenceValueAndDeclaredType) {
    Object record("Demo.Record", kGame);
    record.AddInt32("n", 3).AddString("s", "x").Add("none", MemberType::String(), nrbf::Null{});
    record.Add("boxed", MemberType::AnyObject(), std::int32_t{4});

    EXPECT_EQ(record.Get<std::int32_t>("n"), 3);
    EXPECT_EQ(record.Get<std::string>("s"), "x");
    // GetOrNull gives a null pointer for a null member, where Get throws. Callers choose between
    // them by whether null is a legal value.
    EXPECT_EQ(record.GetOrNull<std::string>("none"), nullptr);
    EXPECT_THROW(record.Get<std::string>("none"), nrbf::FormatError);
    EXPECT_THROW(record.Get<std::int32_t>("missing"), nrbf::FormatError);
    EXPECT_THROW(record.Get<float>("n"), nrbf::FormatError);
    // The declared type counts as well as the value: this member does hold an int, but it was
    // declared as object.
    EXPECT_THROW(record.Get<std::int32_t>("boxed"), nrbf::FormatError) << "declared object, not int";

    // Expect wants the class name and the full list of member names in order. The calls below
    // change one thing each: the name, the order of the first two, and a missing last member.
    EXPECT_NO_THROW(record.Expect("Demo.Record", {"n", "s", "none", "boxed"}));
    EXPECT_THROW(record.Expect("Demo.Other", {"n", "s", "none", "boxed"}), nrbf::FormatError);
    EXPECT_THROW(record.Expect("Demo.Record", {"s", "n", "none", "boxed"}), nrbf::FormatError);
    EXPECT_THROW(record.Expect("Demo.Record", {"n", "s", "none"}), nrbf::FormatError);
}

}  // namespace
