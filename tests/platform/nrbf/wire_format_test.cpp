// The writer's bytes against streams laid out by hand, and other encodings of the same objects that
// the reader must accept.
#include <gtest/gtest.h>

#include "support/nrbf_test_util.h"

namespace {

using nrbf::MemberType;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf_test::Big;
using nrbf_test::Bytes;
using nrbf_test::Header;
using nrbf_test::kDemoLibrary;
using nrbf_test::Small;

const std::string kNumerics(nrbf::kNumericsLibrary);
const std::string kGame(nrbf::kGameLibrary);

Object Tiny() {
    return Object("Demo.Tiny", std::string(kDemoLibrary)).AddInt32("a", 7).AddString("s", "hi");
}

// Ids come from one counter: the class is 1, its library 2 and the string 3. The library record
// still stands first, ahead of the class record that refers to it.
Bytes TinyBytes() {
    Bytes bytes = Header();
    bytes.Hex("0C 02000000").Lps(kDemoLibrary);
    // Both type bytes come first, 00 for a primitive and 01 for a string, then a detail byte for
    // the primitive alone, 08 for Int32, and last the id of the library.
    bytes.Hex("05 01000000").Lps("Demo.Tiny").Hex("02000000").Lps("a").Lps("s").Hex("00 01 08 02000000");
    bytes.Hex("07000000");
    bytes.Hex("06 03000000").Lps("hi");
    bytes.Hex("0B");
    return bytes;
}

Object Save() {
    Object save("Demo.Save", std::string(kDemoLibrary));
    save.AddBool("on", true).AddInt32("n", 42).AddSingle("t", 1.5f).AddString("s", "20240101120000");
    // Words run from least to most significant: 5 + 256 * 2^32.
    nrbf::AddBigInteger(save, "m", Big(1, {5, 256}));  // 2^40 + 5
    return save;
}

Bytes SaveBytes() {
    Bytes bytes = Header();
    bytes.Hex("0C 02000000").Lps(kDemoLibrary);
    bytes.Hex("0C 03000000").Lps(kNumerics);
    bytes.Hex("05 01000000").Lps("Demo.Save").Hex("05000000").Lps("on").Lps("n").Lps("t").Lps("s").Lps("m");
    // The details follow the five type bytes in member order: 01, 08 and 0B for the primitives,
    // none for the string, name and library 3 for the BigInteger. The closing 02000000 is the
    // library of Demo.Save itself.
    bytes.Hex("00 00 00 01 04  01 08 0B").Lps("System.Numerics.BigInteger").Hex("03000000  02000000");
    bytes.Hex("01 2A000000 0000C03F");
    bytes.Hex("06 04000000").Lps("20240101120000");
    // FBFFFFFF is -5: a struct is written in place with a negative id, yet shares the counter with
    // the string, 4, and the array, 6.
    bytes.Hex("05 FBFFFFFF").Lps("System.Numerics.BigInteger").Hex("02000000").Lps("_sign").Lps("_bits");
    bytes.Hex("00 07 08 0F 03000000  01000000 09 06000000");
    bytes.Hex("0F 06000000 02000000 0F 05000000 00010000");
    bytes.Hex("0B");
    return bytes;
}

// The list of Int32 {5, 7}: capacity 4, _version 2 after two adds.
Bytes Int32ListBytes() {
    Bytes bytes = Header();
    bytes.Hex("04 01000000").Lps(nrbf_test::kInt32ListClass).Hex("03000000");
    bytes.Lps("_items").Lps("_size").Lps("_version").Hex("07 00 00  08 08 08");
    bytes.Hex("09 02000000  02000000  02000000");
    // The length is the capacity, 4, and the unused slots are written as zeros; _size tells how
    // many items count.
    bytes.Hex("0F 02000000 04000000 08  05000000 07000000 00000000 00000000");
    bytes.Hex("0B");
    return bytes;
}

TEST(NrbfWireFormat, WriterMatchesHandBuiltStreams) {
    const std::vector<int> items = {5, 7};
    struct Case {
        const char* name;
        Object object;
        Bytes expected;
    } cases[] = {
        {"int and string record", Tiny(), TinyBytes()},
        {"record with every member kind and a BigInteger", Save(), SaveBytes()},
        {"list of Int32", nrbf::MakeInt32List(items), Int32ListBytes()},
    };
    EXPECT_EQ(TinyBytes().size(), 125u);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(nrbf::Write(row.object), row.expected.data());
        EXPECT_EQ(nrbf::Read(row.expected.data()), row.object);
    }
}

TEST(NrbfWireFormat, LaterBigIntegersReuseTheFirstRecordsMetadata) {
    Object triple("Demo.Triple", std::string(kDemoLibrary));
    nrbf::AddBigInteger(triple, "a", Big(1, {5, 256}));
    nrbf::AddBigInteger(triple, "b", Small(7));
    nrbf::AddBigInteger(triple, "c", Big(-1, {0, 1}));  // -2^32

    Bytes bytes = Header();
    bytes.Hex("0C 02000000").Lps(kDemoLibrary);
    bytes.Hex("0C 03000000").Lps(kNumerics);
    bytes.Hex("05 01000000").Lps("Demo.Triple").Hex("03000000").Lps("a").Lps("b").Lps("c").Hex("04 04 04");
    for (int i = 0; i < 3; ++i) bytes.Lps("System.Numerics.BigInteger").Hex("03000000");
    bytes.Hex("02000000");
    bytes.Hex("05 FCFFFFFF").Lps("System.Numerics.BigInteger").Hex("02000000").Lps("_sign").Lps("_bits");
    bytes.Hex("00 07 08 0F 03000000  01000000 09 05000000");
    // Record 01 gives the struct's own id, -6, then -4 as the struct whose metadata it reuses,
    // then bare values. 7 fits in _sign, so _bits is null, 0A, and uses up no id.
    bytes.Hex("01 FAFFFFFF FCFFFFFF  07000000 0A");
    bytes.Hex("01 F9FFFFFF FCFFFFFF  FFFFFFFF 09 08000000");
    // Arrays come after the root record in the order they were referenced, 5 before 8.
    bytes.Hex("0F 05000000 02000000 0F 05000000 00010000");
    bytes.Hex("0F 08000000 02000000 0F 00000000 01000000");
    bytes.Hex("0B");
    EXPECT_EQ(nrbf::Write(triple), bytes.data());
}

TEST(NrbfWireFormat, ListOfStructsIsABinaryArrayWithDefaultSlack) {
    const auto item = [](std::int32_t kind, const nrbf::BigIntegerParts& value) {
        Object object("Ns.Item", kGame);
        object.AddInt32("Kind", kind);
        return nrbf::AddBigInteger(object, "Value", value);
    };
    const Object list = nrbf::MakeRecordList("Ns.Item", kGame, {item(3, Small(9)), item(4, Big(1, {0, 2}))});

    const std::string listClass =
        "System.Collections.Generic.List`1[[Ns.Item, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, "
        "PublicKeyToken=null]]";
    Bytes bytes = Header();
    bytes.Hex("0C 02000000").Lps(kGame);  // the element's library comes before the list that names it
    bytes.Hex("04 01000000").Lps(listClass).Hex("03000000").Lps("_items").Lps("_size").Lps("_version");
    bytes.Hex("04 00 00").Lps("Ns.Item[]").Hex("02000000 08 08");
    bytes.Hex("09 03000000  02000000  02000000");
    bytes.Hex("07 03000000 00 01000000 04000000 04").Lps("Ns.Item").Hex("02000000");
    // element 0 brings the first BigInteger and so its library, inside the array body
    bytes.Hex("0C 05000000").Lps(kNumerics);
    // Element 0 has id 4 and the library ahead of it 5, so an element draws its id before the
    // libraries its members need.
    bytes.Hex("05 FCFFFFFF").Lps("Ns.Item").Hex("02000000").Lps("Kind").Lps("Value");
    bytes.Hex("00 04 08").Lps("System.Numerics.BigInteger").Hex("05000000 02000000");
    bytes.Hex("03000000");
    bytes.Hex("05 FAFFFFFF").Lps("System.Numerics.BigInteger").Hex("02000000").Lps("_sign").Lps("_bits");
    bytes.Hex("00 07 08 0F 05000000  09000000 0A");
    // Element 1 reuses both layouts: -7 takes that of -4 with Kind 4, and its nested value -8
    // takes that of -6. The words {0, 2} mean 2 * 2^32 and follow as array 9.
    bytes.Hex("01 F9FFFFFF FCFFFFFF 04000000  01 F8FFFFFF FAFFFFFF 01000000 09 09000000");
    // slack slots: zeroed structs
    bytes.Hex("01 F6FFFFFF FCFFFFFF 00000000  01 F5FFFFFF FAFFFFFF 00000000 0A");
    // Ids go on counting through the slack, from -10 to -13, because a zeroed struct and the
    // BigInteger inside it are still records with ids of their own.
    bytes.Hex("01 F4FFFFFF FCFFFFFF 00000000  01 F3FFFFFF FAFFFFFF 00000000 0A");
    bytes.Hex("0F 09000000 02000000 0F 00000000 02000000");
    bytes.Hex("0B");
    EXPECT_EQ(nrbf::Write(list), bytes.data());
    EXPECT_EQ(nrbf::Read(bytes.data()), list);
}

TEST(NrbfWireFormat, ObjectArraysMergeNullRunsAndBoxPrimitives) {
    nrbf::RecordArray bag{MemberType::AnyObject(),
                          {nrbf::Null{}, nrbf::Null{}, std::int32_t{7}, nrbf::Null{}}};
    const Object holder =
        Object("Demo.Bag", std::string(kDemoLibrary)).Add("items", MemberType::ObjectArray(), bag);

    Bytes bytes = Header();
    bytes.Hex("0C 02000000").Lps(kDemoLibrary);
    bytes.Hex("05 01000000").Lps("Demo.Bag").Hex("01000000").Lps("items").Hex("05 02000000");
    bytes.Hex("09 03000000");
    // The two leading nulls merge into 0D 02, while the lone null at the end stays 0A. The 7 is
    // boxed as 08 08 07000000, with its type beside it, because an object array does not tell the
    // reader what its elements are.
    bytes.Hex("10 03000000 04000000  0D 02  08 08 07000000  0A");
    bytes.Hex("0B");
    EXPECT_EQ(nrbf::Write(holder), bytes.data());
}

// ---- other valid encodings

// Demo.Pair { string a; string b; } with the given member records after the class record.
Bytes PairBytes(const Bytes& values, const Bytes& after = {}) {
    // The values must fill exactly two string slots; after holds the records that references in
    // them point to, placed ahead of the end marker. Ids 1 and 2 are taken, so callers start at 3.
    Bytes bytes = Header();
    bytes.Hex("0C 02000000").Lps(kDemoLibrary);
    bytes.Hex("05 01000000").Lps("Demo.Pair").Hex("02000000").Lps("a").Lps("b").Hex("01 01 02000000");
    bytes.Append(values).Append(after).Hex("0B");
    return bytes;
}

Object Pair(nrbf::Value a, nrbf::Value b) {
    return Object("Demo.Pair", std::string(kDemoLibrary))
        .Add("a", MemberType::String(), std::move(a))
        .Add("b", MemberType::String(), std::move(b));
}

Bytes ListHead(std::string_view itemsTypes) {
    // Stops right after the class metadata: the caller supplies the three member values, any array
    // they refer to and the closing 0B.
    Bytes bytes = Header();
    bytes.Hex("04 01000000").Lps(nrbf_test::kInt32ListClass).Hex("03000000");
    bytes.Lps("_items").Lps("_size").Lps("_version").Hex(itemsTypes);
    return bytes;
}

TEST(NrbfWireFormat, ReaderAcceptsOtherEncodingsOfTheSameObjects) {
    const std::vector<int> fiveSeven = {5, 7};
    Bytes shared;
    shared.Hex("06 03000000").Lps("").Hex("09 03000000");
    Bytes deferred;
    // a refers to 4 and b to 3, while the strings follow as 3 and then 4, so matching them by
    // position and not by id would swap x and y.
    deferred.Hex("09 04000000 09 03000000");
    Bytes deferredStrings;
    deferredStrings.Hex("06 03000000").Lps("y").Hex("06 04000000").Lps("x");
    Bytes padded;
    // Lengths come in 7-bit groups, low group first, and a set high bit means more follow: 80 00
    // is 0 and 82 80 00 is 2, though one byte would do for either.
    padded.Hex("06 03000000 80 00  06 04000000 82 80 00").Hex("6869");
    Bytes nullRun;
    // One record stands for both member slots, so the reader has to advance by the run's count.
    nullRun.Hex("0D 02");
    Bytes wideNullRun;
    wideNullRun.Hex("0E 02000000");

    Bytes binaryArrayItems = ListHead("07 00 00  08 08 08");
    binaryArrayItems.Hex("09 02000000 02000000 02000000");
    binaryArrayItems.Hex("07 02000000 00 01000000 04000000 00 08  05000000 07000000 00000000 00000000 0B");

    Bytes inlineItems = ListHead("07 00 00  08 08 08");
    // The array record stands where a reference would be, so _size and _version come only after
    // its last element.
    inlineItems.Hex("0F 07000000 04000000 08 05000000 07000000 00000000 00000000  02000000 02000000 0B");

    // Array before the list, ids out of the writer's order, and the root id far from 1.
    Bytes arrayFirst = nrbf_test::Header(900);
    // Array 0x2A arrives before anything refers to it, and the root is known by the 900 in the
    // header, 84030000 in the class record, not by coming first.
    arrayFirst.Hex("0F 2A000000 04000000 08 05000000 07000000 00000000 00000000");
    arrayFirst.Hex("04 84030000").Lps(nrbf_test::kInt32ListClass).Hex("03000000");
    arrayFirst.Lps("_items").Lps("_size").Lps("_version").Hex("07 00 00  08 08 08");
    arrayFirst.Hex("09 2A000000 02000000 02000000 0B");

    struct Case {
        const char* name;
        Bytes bytes;
        Object expected;
    } cases[] = {
        {"one string shared by two members", PairBytes(shared), Pair("", "")},
        {"strings behind references, written after the record", PairBytes(deferred, deferredStrings),
         Pair("x", "y")},
        {"padded string lengths", PairBytes(padded), Pair("", "hi")},
        {"a null run over two members", PairBytes(nullRun), Pair(nrbf::Null{}, nrbf::Null{})},
        {"a four-byte null run over two members", PairBytes(wideNullRun), Pair(nrbf::Null{}, nrbf::Null{})},
        {"list items as a BinaryArray", binaryArrayItems, nrbf::MakeInt32List(fiveSeven)},
        {"list items inline in the member slot", inlineItems, nrbf::MakeInt32List(fiveSeven)},
        {"array before the root, unusual ids", arrayFirst, nrbf::MakeInt32List(fiveSeven)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // ReadError turns a rejection into text for the log, and the ASSERT leaves the test before
        // Read would run on a refused stream.
        ASSERT_EQ(nrbf_test::ReadError(row.bytes.data()), "");
        EXPECT_EQ(nrbf::Read(row.bytes.data()), row.expected);
    }
}

TEST(NrbfWireFormat, ReaderAcceptsOtherLayoutsOfBigIntegers) {
    Object expected("Demo.Two", std::string(kDemoLibrary));
    nrbf::AddBigInteger(expected, "a", Big(1, {0, 1}));
    nrbf::AddBigInteger(expected, "b", Big(1, {0, 1}));

    const auto head = [](std::string_view numericsLibrary) {
        Bytes bytes = Header();
        bytes.Hex("0C 02000000").Lps(kDemoLibrary);
        bytes.Hex("0C 03000000").Lps(numericsLibrary);
        bytes.Hex("05 01000000").Lps("Demo.Two").Hex("02000000").Lps("a").Lps("b").Hex("04 04");
        bytes.Lps("System.Numerics.BigInteger").Hex("03000000").Lps("System.Numerics.BigInteger");
        bytes.Hex("03000000 02000000");
        return bytes;
    };
    // The id is four bytes of hex, low byte first. The record stops after _sign = 1, so the caller
    // chooses how _bits arrives: as a reference or as an inline array.
    const auto fullRecord = [](std::string_view id) {
        Bytes bytes;
        bytes.Hex("05").Hex(id).Lps("System.Numerics.BigInteger").Hex("02000000").Lps("_sign").Lps("_bits");
        bytes.Hex("00 07 08 0F 03000000 01000000");
        return bytes;
    };

    // Both members share one _bits array, as two copies of one .NET BigInteger do.
    Bytes sharedBits = head(kNumerics);
    // Struct -4 refers ahead to array 5; struct -6 borrows its metadata and names the same array,
    // which appears once at the end with the words {0, 1}, that is 2^32.
    sharedBits.Append(fullRecord("FCFFFFFF")).Hex("09 05000000");
    sharedBits.Hex("01 FAFFFFFF FCFFFFFF 01000000 09 05000000");
    sharedBits.Hex("0F 05000000 02000000 0F 00000000 01000000 0B");

    // A full class record for the second instance too, and _bits inline.
    Bytes repeatedMetadata = head(kNumerics);
    repeatedMetadata.Append(fullRecord("FCFFFFFF")).Hex("0F 05000000 02000000 0F 00000000 01000000");
    repeatedMetadata.Append(fullRecord("FAFFFFFF")).Hex("0F 07000000 02000000 0F 00000000 01000000 0B");

    // .NET Core spells the library without the culture; the simple name is what counts.
    Bytes coreLibrary = head("System.Numerics, Version=4.0.0.0, PublicKeyToken=b77a5c561934e089");
    coreLibrary.Append(fullRecord("FCFFFFFF")).Hex("09 05000000");
    coreLibrary.Hex("01 FAFFFFFF FCFFFFFF 01000000 09 06000000");
    coreLibrary.Hex("0F 05000000 02000000 0F 00000000 01000000 0F 06000000 02000000 0F 00000000 01000000 0B");

    for (const auto& [name, bytes] : {std::pair{"shared _bits", sharedBits},
                                      std::pair{"repeated metadata, inline _bits", repeatedMetadata},
                                      std::pair{".NET Core library name", coreLibrary}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(nrbf_test::ReadError(bytes.data()), "");
        const Object read = nrbf::Read(bytes.data());
        EXPECT_EQ(nrbf::GetBigInteger(read, "a"), Big(1, {0, 1}));
        EXPECT_EQ(nrbf::GetBigInteger(read, "b"), Big(1, {0, 1}));
    }
    EXPECT_EQ(nrbf::Read(sharedBits.data()), expected);
}

}  // namespace
