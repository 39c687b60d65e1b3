/*
 * Holds the untemplated half of the codec: the header's templates walk a record's fields and call
 * the overloads here, which turn each value into a member of an nrbf object or read it back.
 * Writing starts with NewObject, puts each field and, for a list, wraps the finished rows with
 * MakeList. Reading calls Expect before the first Take, so an object of another shape is refused
 * before a field is filled. The board is a plain integer list and bypasses the member helpers.
 */
#include "persistence/save_codec.h"

#include "platform/nrbf/shapes.h"

namespace save_codec {

namespace member {

namespace {
// Goes into each record and record list written, and is what Expect compares on reading, so both
// directions depend on this one value.
const std::string kLibrary(nrbf::kGameLibrary);
}  // namespace

void Put(nrbf::Object& object, std::string_view name, bool value) {
    object.AddBool(std::string(name), value);
}
void Put(nrbf::Object& object, std::string_view name, int value) {
    object.AddInt32(std::string(name), value);
}
void Put(nrbf::Object& object, std::string_view name, float value) {
    object.AddSingle(std::string(name), value);
}
void Put(nrbf::Object& object, std::string_view name, const std::string& value) {
    object.AddString(std::string(name), value);
}
void Put(nrbf::Object& object, std::string_view name, const BigInteger& value) {
    // The number is stored as a sign and its words; form is a local copy, so its words can be
    // moved out.
    BigInteger::SignBits form = value.ToSignBits();
    nrbf::AddBigInteger(object, std::string(name), {form.sign, std::move(form.bits)});
}

void Take(const nrbf::Object& object, std::string_view name, bool& out) {
    out = object.Get<bool>(name);
}
void Take(const nrbf::Object& object, std::string_view name, int& out) {
    out = object.Get<std::int32_t>(name);
}
void Take(const nrbf::Object& object, std::string_view name, float& out) {
    out = object.Get<float>(name);
}
void Take(const nrbf::Object& object, std::string_view name, std::string& out) {
    // The format can hold a null string but std::string cannot, so null is refused instead of
    // passing for empty text, and out keeps its old value.
    const std::string* text = object.GetOrNull<std::string>(name);
    if (text == nullptr)
        throw nrbf::FormatError("nrbf: " + object.className + "." + std::string(name) + " is null");
    out = *text;
}
void Take(const nrbf::Object& object, std::string_view name, BigInteger& out) {
    nrbf::BigIntegerParts parts = nrbf::GetBigInteger(object, name);
    out = BigInteger::FromSignBits({parts.sign, std::move(parts.bits)});
}

void OutOfBounds(const nrbf::Object& object, std::string_view name) {
    throw nrbf::FormatError("nrbf: " + object.className + "." + std::string(name) + " is out of bounds");
}

void WrongLength(std::string_view rowClass, std::size_t rows, std::size_t expected) {
    throw nrbf::FormatError("nrbf: a list of " + std::to_string(rows) + " " + std::string(rowClass) +
                            " rows, not " + std::to_string(expected));
}

nrbf::Object NewObject(std::string_view className) {
    return nrbf::Object(std::string(className), kLibrary);
}

void Expect(const nrbf::Object& object, std::string_view className, std::span<const std::string_view> names) {
    object.Expect(className, names);
    // Runtimes spell the assembly's version and key differently; the simple name is what they agree on.
    if (nrbf::SimpleLibraryName(object.library) != nrbf::SimpleLibraryName(kLibrary)) {
        throw nrbf::FormatError("nrbf: " + object.className + " from library " + object.library);
    }
}

nrbf::Object MakeList(std::string_view elementClass, std::vector<nrbf::Object> items) {
    return nrbf::MakeRecordList(std::string(elementClass), kLibrary, std::move(items));
}

std::vector<nrbf::Object> ReadList(const nrbf::Object& list, std::string_view elementClass) {
    return nrbf::ReadRecordList(list, elementClass);
}

}  // namespace member

nrbf::Object ToObject(const Board& value) {
    return nrbf::MakeInt32List(value);
}

void FromObject(const nrbf::Object& object, Board& out) {
    // The cells are read before out is touched, so a read that throws leaves the old board in
    // place.
    nrbf::Int32Array cells = nrbf::ReadInt32List(object);
    out.assign(cells.begin(), cells.end());
}

}  // namespace save_codec
