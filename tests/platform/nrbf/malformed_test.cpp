// Everything that is not a well-formed stream of our objects is a FormatError, within bounded memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/nrbf_test_util.h"

namespace {

using nrbf::MemberType;
using nrbf::Object;
using nrbf_test::Bytes;
using nrbf_test::Header;
using nrbf_test::kDemoLibrary;
using nrbf_test::ReadError;

// Wraps the chaining builder in a value, so a whole fragment can be written inline as an argument
// or a table entry.
Bytes Hex(std::string_view hex) {
    Bytes bytes;
    bytes.Hex(hex);
    return bytes;
}

Bytes Lps(std::string_view text) {
    Bytes bytes;
    bytes.Lps(text);
    return bytes;
}

// One record Demo.C (id 1, library 2) with the given member names, member type bytes and infos, and
// member values; `after` goes between the record and the message end.
Bytes OneClass(std::initializer_list<std::string_view> names, const Bytes& types, const Bytes& values,
               const Bytes& after = {}) {
    // The header names id 1 as the root, which is why the class record below uses that id. Library
    // id 2 is defined first, because a class may name only a library record that came earlier.
    Bytes bytes = Header();
    bytes.Hex("0C 02000000").Lps(kDemoLibrary);
    // The member count comes from the name list, so count and names always agree here. Cases that
    // need a wrong count spell out their bytes by hand.
    bytes.Hex("05 01000000").Lps("Demo.C").I32(static_cast<std::int32_t>(names.size()));
    for (const std::string_view name : names) bytes.Lps(name);
    // The order is fixed by the format: all type bytes, their extra infos, the class's library id,
    // then the values. For two Int32 members that is 00 00, 08 08, 02000000, then eight value
    // bytes.
    bytes.Append(types).Hex("02000000").Append(values).Append(after).Hex("0B");
    return bytes;
}

// Demo.C { string s; } with the value record of s.
Bytes WithString(const Bytes& value, const Bytes& after = {}) {
    return OneClass({"s"}, Hex("01"), value, after);
}
// Demo.C { object o; } with the value record of o.
Bytes WithObject(const Bytes& value, const Bytes& after = {}) {
    return OneClass({"o"}, Hex("02"), value, after);
}
// Demo.C { int n; } with its raw value.
Bytes WithInt(std::string_view types) {
    // The types text carries the member type byte and, for a primitive, its primitive type byte.
    // "08" is thus a bad member type, while "00 04" is a valid member type with a bad primitive
    // type.
    return OneClass({"n"}, Hex(types), Hex("00000000"));
}

// Adds no library or class, so the given records are all that stands between the header and the
// message end. Cases that test the root give their own record id 1.
Bytes TopLevel(const Bytes& records) {
    return Header().Append(records).Append(Hex("0B"));
}

TEST(NrbfMalformed, RejectedWithAReason) {
    Bytes tinyRecord;  // a valid stream's records between its header and message end
    // Demo.T has a member count of 0, so no names, types or values follow, only the library id 2.
    tinyRecord.Hex("0C 02000000").Lps(kDemoLibrary).Hex("05 01000000").Lps("Demo.T").Hex("00000000 02000000");
    // The message end is kept apart so that one case can leave it off and another can put a byte
    // after it.
    Bytes tinyBody = tinyRecord;
    tinyBody.Hex("0B");

    // Integers in the hex are little-endian: FFFFFF7F is 2147483647 and F7FFFFFF is -9. String
    // lengths use 7-bit groups, low group first, so FFFFFFFF07 is 2147483647, the largest length
    // allowed, and a fifth byte above 07 no longer fits.
    struct Case {
        const char* name;
        Bytes bytes;
        // A part of the expected message. Without it a row could pass because some other check
        // happened to reject the bytes first.
        const char* reason;
    } cases[] = {
        // stream framing
        {"no bytes", {}, "empty"},
        {"no header", Hex("05").Append(tinyBody), "does not start with a serialization header"},
        {"version 2.0", Hex("00 01000000 FFFFFFFF 02000000 00000000").Append(tinyBody),
         "unsupported format version"},
        {"root id 0", Header(0).Append(tinyBody), "root id must be positive"},
        {"root id names nothing", Header(5).Append(tinyBody), "names no object"},
        {"root is a string", TopLevel(Hex("06 01000000").Append(Lps("x"))), "root is not a class record"},
        {"root is an array", TopLevel(Hex("0F 01000000 00000000 08")), "root is not a class record"},
        {"no message end", Header().Append(tinyRecord), "without a message end"},
        {"bytes after the message end", Header().Append(tinyBody).Append(Hex("00")),
         "follow the message end"},
        // record types
        {"undefined record type 0x12", TopLevel(Hex("12")), "unknown record type 18"},
        {"method return record", TopLevel(Hex("16")), "unknown record type 22"},
        {"class record without types", TopLevel(Hex("03 01000000 00 00000000 02000000")),
         "without member types"},
        {"second header", Header().Append(Header()), "second serialization header"},
        {"string array", TopLevel(Hex("11 01000000 00000000")), "string arrays are not supported"},
        {"reference at top level", TopLevel(Hex("09 01000000")), "not allowed here"},
        {"null at top level", TopLevel(Hex("0A")), "not allowed here"},
        {"library with no object after it", TopLevel(Hex("0C 09000000").Append(Lps("L"))),
         "not followed by an object"},
        {"message end in a member slot", WithString(Hex("0B")), "not allowed here"},
        {"boxed primitive in a string member", WithString(Hex("08 08 01000000")), "not allowed here"},
        // strings
        {"string length over the limit", WithString(Hex("06 03000000 FFFFFFFF07")), "over the limit"},
        {"string longer than the input", WithString(Hex("06 03000000 64 6869")), "longer than the"},
        {"length with a fifth byte over 7", WithString(Hex("06 03000000 FFFFFFFF10")),
         "not a valid 7-bit integer"},
        {"invalid UTF-8", WithString(Hex("06 03000000 02 C328")), "not valid UTF-8"},
        {"UTF-8 surrogate", WithString(Hex("06 03000000 03 EDA080")), "not valid UTF-8"},
        {"empty library name", TopLevel(Hex("0C 02000000 00 05 01000000 01 41 00000000 02000000")),
         "empty library name"},
        // class records
        {"huge member count",
         Header().Append(Hex("0C 02000000")).Append(Lps("L")).Append(Hex("05 01000000 01 43 FFFFFF7F")),
         "member count"},
        {"negative member count", Header().Append(Hex("05 01000000 01 43 FFFFFFFF")), "member count"},
        {"member count past the input", Header().Append(Hex("05 01000000 01 43 20000000 0161")),
         "bytes left"},
        {"duplicate member names", OneClass({"n", "n"}, Hex("00 00 08 08"), Hex("00000000 00000000")),
         "duplicate member name"},
        {"member type 8", WithInt("08"), "invalid member type 8"},
        {"primitive type 4", WithInt("00 04"), "invalid primitive type 4"},
        {"primitive type 17", WithInt("00 11"), "invalid primitive type 17"},
        {"Int64 member", OneClass({"n"}, Hex("00 09"), Hex("0000000000000000")),
         "unsupported primitive type 9"},
        {"Boolean byte 2", OneClass({"b"}, Hex("00 01"), Hex("02")), "0 or 1"},
        {"unknown library id", Header().Append(Hex("05 01000000 01 43 00000000 07000000 0B")),
         "names no earlier library record"},
        {"unknown metadata id", TopLevel(Hex("01 01000000 F7FFFFFF")), "metadata id -9"},
        // arrays
        {"huge array length", WithObject(Hex("0F 03000000 FFFFFF7F 08")), "over the limit"},
        {"array longer than the input", WithObject(Hex("0F 03000000 00010000 08 00000000")),
         "needs more than"},
        {"negative array length", WithObject(Hex("10 03000000 FFFFFFFF")), "negative array length"},
        {"array of Int64", WithObject(Hex("0F 03000000 01000000 09 0000000000000000")),
         "unsupported array element type"},
        {"jagged array", WithObject(Hex("07 03000000 01 01000000 01000000 02 0A")), "only single-dimension"},
        {"rank 2", WithObject(Hex("07 03000000 00 02000000 01000000 01000000 02 0A")), "rank 1"},
        {"array of strings", WithObject(Hex("07 03000000 00 01000000 01000000 01 0A")),
         "unsupported array element type"},
        {"array type 9", WithObject(Hex("07 03000000 09 01000000 01000000 02 0A")), "invalid array type 9"},
        // nulls
        {"null run past the array", WithObject(Hex("10 03000000 02000000 0D 03")),
         "longer than the elements left"},
        {"null run of 0", WithObject(Hex("10 03000000 02000000 0D 00 0D 02")), "run of 0 nulls"},
        {"null run past the members", WithString(Hex("0D 02")), "longer than the members left"},
        {"null run over a primitive member", OneClass({"s", "n"}, Hex("01 00 08"), Hex("0D 02")),
         "covers a primitive member"},
        // ids and references
        {"reference to a missing object", WithString(Hex("09 09000000")), "object id 9, which is missing"},
        {"reference to a library", WithString(Hex("09 02000000")), "reference to library id 2"},
        {"reference to id 0", WithString(Hex("09 00000000")), "must be positive"},
        {"string id 0", WithString(Hex("06 00000000 00")), "must be positive"},
        {"class id 0", Header().Append(tinyRecord).Append(Hex("05 00000000 01 43 00000000 02000000 0B")),
         "object id 0"},
        {"duplicate object id", OneClass({"a", "b"}, Hex("01 01"), Hex("06 03000000 00 06 03000000 00")),
         "duplicate object id 3"},
        {"object id equal to a library id", WithString(Hex("06 02000000 00")), "duplicate object id 2"},
        {"array that contains itself",
         WithObject(Hex("09 03000000"), Hex("10 03000000 01000000 09 03000000")), "reference cycle"},
        {"array that contains the root",
         WithObject(Hex("09 03000000"), Hex("10 03000000 01000000 09 01000000")), "reference cycle"},
        {"string member holding an array", WithString(Hex("09 03000000"), Hex("0F 03000000 00000000 0F")),
         "does not fit"},
        {"UInt32[] member holding Int32[]",
         OneClass({"b"}, Hex("07 0F"), Hex("09 03000000"), Hex("0F 03000000 00000000 08")), "does not fit"},
        {"class member holding another class",
         OneClass({"m"}, Hex("04").Append(Lps("Demo.M")).Append(Hex("02000000")),
                  Hex("05 FDFFFFFF").Append(Lps("Demo.X")).Append(Hex("00000000 02000000"))),
         "does not fit"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_THAT(ReadError(row.bytes.data()), testing::HasSubstr(row.reason));
    }
}

// Four accepted streams that between them cover scalars, UTF-8 text, BigIntegers with and without
// words, both list forms and an object array. The five cells leave unused slots in a backing array
// of eight.
std::vector<std::vector<std::uint8_t>> ValidSamples() {
    const std::string game(nrbf::kGameLibrary);
    Object record("Demo.Record", game);
    record.AddBool("b", true).AddInt32("n", -5).AddSingle("f", 0.25f).AddString("s", "저장");
    nrbf::AddBigInteger(record, "big", nrbf_test::Big(-1, {1, 2, 3}));
    nrbf::AddBigInteger(record, "small", nrbf_test::Small(12));
    Object item("Ns.Item", game);
    item.AddInt32("Kind", 2);
    nrbf::AddBigInteger(item, "Value", nrbf_test::Big(1, {0, 1}));
    const std::vector<std::int32_t> cells = {9, 0, 0, 4, 1};
    Object bag("Demo.Bag", game);
    // The two leading nulls are written as one run record, and the string and the boxed true after
    // them put other record kinds in the same array.
    bag.Add("o", MemberType::ObjectArray(),
            nrbf::RecordArray{MemberType::AnyObject(), {nrbf::Null{}, nrbf::Null{}, std::string("x"), true}});
    return {nrbf::Write(record), nrbf::Write(nrbf::MakeInt32List(cells)),
            nrbf::Write(nrbf::MakeRecordList("Ns.Item", game, {item, item})), nrbf::Write(bag)};
}

TEST(NrbfMalformed, EveryTruncationIsRejected) {
    for (const std::vector<std::uint8_t>& sample : ValidSamples()) {
        // The whole sample has to be accepted first. Otherwise the rejections below would prove
        // nothing about the cut.
        ASSERT_EQ(ReadError(sample), "");
        // Runs from the empty prefix to one byte short of the full stream, so every cut point
        // inside every record is tried, including the one that drops just the message end.
        for (std::size_t length = 0; length < sample.size(); ++length) {
            SCOPED_TRACE(length);
            EXPECT_NE(ReadError(std::span(sample).first(length)), "");
        }
    }
}

// Class records nested `depth` deep, the root counting as one.
Object Nested(int depth) {
    // Built from the inside out: the leaf is level 1 and each pass wraps what exists in one more
    // Demo.Node. Nested(16) is therefore 15 nodes around a leaf, and Nested(1) is the leaf alone.
    const std::string game(nrbf::kGameLibrary);
    Object object("Demo.Leaf", game);
    object.AddInt32("v", 1);
    for (int level = 1; level < depth; ++level) {
        Object outer("Demo.Node", game);
        outer.AddObject("next", std::move(object));
        // The object was moved from in the line above, so it has to be given a new value before
        // the next pass or the return uses it.
        object = std::move(outer);
    }
    return object;
}

// A root whose object[] member holds an object[] that holds one, ..., `arrays` deep.
Object NestedArrays(int arrays) {
    // The innermost array holds a boxed 1, so it isn't empty and counts as the first of the
    // requested arrays.
    nrbf::Value inner = nrbf::RecordArray{MemberType::AnyObject(), {std::int32_t{1}}};
    for (int level = 1; level < arrays; ++level) {
        nrbf::RecordArray outer{MemberType::AnyObject(), {}};
        // The element is pushed rather than listed in the braces above, since an initializer list
        // would copy the whole nested value at each level.
        outer.elements.push_back(std::move(inner));
        inner = std::move(outer);
    }
    return Object("Demo.Root", std::string(nrbf::kGameLibrary)).Add("o", MemberType::ObjectArray(), inner);
}

TEST(NrbfMalformed, NestingIsBounded) {
    // The limit is inclusive: 16 levels are read and 17 are not. The 2000-level stream must end in
    // the same ordinary error, which means the reader has to stop descending at the limit instead
    // of following the input.
    EXPECT_EQ(ReadError(nrbf::Write(Nested(16))), "");
    EXPECT_THAT(ReadError(nrbf::Write(Nested(17))), testing::HasSubstr("nested deeper than 16"));
    EXPECT_THAT(ReadError(nrbf::Write(Nested(2000))), testing::HasSubstr("nested deeper than 16"));
    // Arrays behind references nest while resolving, not while parsing.
    EXPECT_EQ(ReadError(nrbf::Write(NestedArrays(15))), "");
    // The root takes one level, so 15 arrays make 16 levels and pass, while 16 arrays make 17 and
    // fail.
    EXPECT_THAT(ReadError(nrbf::Write(NestedArrays(16))), testing::HasSubstr("nested deeper than 16"));

    // A caller's own limit replaces the default and shows up in the message, with the same
    // inclusive edge: 3 passes, 4 fails.
    nrbf::Limits shallow;
    shallow.maxDepth = 3;
    EXPECT_EQ(ReadError(nrbf::Write(Nested(3)), shallow), "");
    EXPECT_THAT(ReadError(nrbf::Write(Nested(4)), shallow), testing::HasSubstr("nested deeper than 3"));
}

// Demo.C { object o; } whose o is an object[] of `references` slots that all name one UInt32[] of
// `words` words.
Bytes SharedArray(int references, int words) {
    // The object[] has id 3 and the shared array id 4. The array record comes after the references
    // to it, so the reader can't resolve them when it first meets them.
    Bytes elements;
    elements.Hex("10 03000000").I32(references);
    // Each reference costs 5 bytes of input, however large the array it names.
    for (int i = 0; i < references; ++i) elements.Hex("09 04000000");
    elements.Hex("0F 04000000").I32(words).Hex("0F");
    for (int i = 0; i < words; ++i) elements.I32(i);
    return WithObject(Hex("09 03000000"), elements);
}

TEST(NrbfMalformed, DecodedSizeIsBoundedByTheInputSize) {
    // Ten references to 1000 words stand for about 40,000 bytes from some 4,000 bytes of input,
    // which is accepted. A thousand references stand for about 4,000,000 bytes from some 9,000,
    // which is not.
    EXPECT_EQ(ReadError(SharedArray(10, 1000).data()), "");
    EXPECT_THAT(ReadError(SharedArray(1000, 1000).data()), testing::HasSubstr("bytes of memory"));

    // The run record holds its count in four bytes, so the stream has the same size for 1000 nulls
    // as for 65536. Only the decoded size grows.
    const auto nullRun = [](std::int32_t count) {
        return WithObject(Hex("10 03000000").I32(count).Hex("0E").I32(count));
    };
    EXPECT_EQ(ReadError(nullRun(1000).data()), "");
    // 65536 elements still pass the array length limit and are stopped by the memory budget. One
    // more element is stopped by the length limit, so the two messages show which check acted.
    EXPECT_THAT(ReadError(nullRun(65536).data()), testing::HasSubstr("bytes of memory"));
    EXPECT_THAT(ReadError(nullRun(65537).data()), testing::HasSubstr("over the limit"));

    // Even one reference to one word, together with the header, the library name and the class, is
    // longer than 64 bytes.
    nrbf::Limits small;
    small.maxInputBytes = 64;
    EXPECT_THAT(ReadError(SharedArray(1, 1).data(), small), testing::HasSubstr("more than the limit of 64"));
}

}  // namespace
