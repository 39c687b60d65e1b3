/*
 * Implements the record model: an Object keeps its members in the order they were added, each with
 * a declared type beside its value. The Add functions build that list, and Find, At and Expect
 * look it up or check it, raising FormatError on a mismatch. Fits decides separately whether a
 * value suits a declared type; Add does not call it. The remaining functions check UTF-8 text,
 * shorten assembly names and word the errors about members.
 */
#include "platform/nrbf/value.h"

#include <utility>

namespace nrbf {

MemberType MemberType::Class(std::string className, std::string library) {
    // Read before the move below empties `library`. Fits relies on this pairing of kind and
    // library.
    const BinaryType kind = library.empty() ? BinaryType::SystemClass : BinaryType::Class;
    return {kind, PrimitiveType::None, std::move(className), std::move(library)};
}

Object::Object(std::string className, std::string library)
    : className(std::move(className)), library(std::move(library)) {}

// Appends without looking for an earlier member of the same name; with duplicates, Find returns
// the first.
Object& Object::Add(std::string name, MemberType type, Value value) {
    members.push_back({std::move(name), std::move(type), std::move(value)});
    return *this;
}

Object& Object::AddBool(std::string name, bool value) {
    return Add(std::move(name), MemberType::Primitive(PrimitiveType::Boolean), value);
}

Object& Object::AddInt32(std::string name, std::int32_t value) {
    return Add(std::move(name), MemberType::Primitive(PrimitiveType::Int32), value);
}

Object& Object::AddSingle(std::string name, float value) {
    return Add(std::move(name), MemberType::Primitive(PrimitiveType::Single), value);
}

Object& Object::AddString(std::string name, std::string value) {
    return Add(std::move(name), MemberType::String(), std::move(value));
}

Object& Object::AddObject(std::string name, Object value) {
    // Copies the names out of `value` before it is moved, so the declared type always matches the
    // record stored.
    MemberType type = MemberType::Class(value.className, value.library);
    return Add(std::move(name), std::move(type), std::move(value));
}

// The pointer leads into `members`, so adding another member may invalidate it.
const Member* Object::Find(std::string_view name) const {
    for (const Member& member : members) {
        if (member.name == name) return &member;
    }
    return nullptr;
}

// A member holding Null is returned as it is; a missing one throws.
const Value& Object::At(std::string_view name) const {
    const Member* member = Find(name);
    if (member == nullptr) detail::ThrowMemberError(className, name, "is missing");
    return member->value;
}

void Object::Expect(std::string_view expectedClass,
                    std::initializer_list<std::string_view> memberNames) const {
    // The explicit span selects the other overload, so this does not call itself.
    Expect(expectedClass, std::span(memberNames.begin(), memberNames.size()));
}

// The library is not compared, so a caller that cares must check it itself, as ReadBigInteger
// does.
void Object::Expect(std::string_view expectedClass, std::span<const std::string_view> memberNames) const {
    if (className != expectedClass) {
        throw FormatError("nrbf: expected class " + std::string(expectedClass) + ", found " + className);
    }
    // Comparing the sizes first keeps `expected` inside `memberNames`; the loop then stops at the
    // first difference.
    bool same = members.size() == memberNames.size();
    auto expected = memberNames.begin();
    for (std::size_t i = 0; same && i < members.size(); ++i, ++expected) same = members[i].name == *expected;
    if (!same) throw FormatError("nrbf: class " + className + " does not have the expected members");
}

namespace {

constexpr std::string_view kArraySuffix = "[]";

bool FitsClass(const MemberType& type, const Value& value) {
    const std::string_view name = type.className;
    if (name.ends_with(kArraySuffix)) {
        const auto* array = std::get_if<RecordArray>(&value.Base());
        if (array == nullptr) return false;
        // For "Foo[]" the element is "Foo", and the array's own element type must equal that class
        // in the same library, kind included.
        const std::string_view element = name.substr(0, name.size() - kArraySuffix.size());
        return array->elementType == MemberType::Class(std::string(element), type.library);
    }
    const auto* object = std::get_if<Object>(&value.Base());
    return object != nullptr && object->className == type.className && object->library == type.library;
}

}  // namespace

bool Fits(const MemberType& type, const Value& value) {
    // Settles null for every kind at once: the cases below deal with non-null values.
    if (value.IsNull()) return type.kind != BinaryType::Primitive;
    switch (type.kind) {
        case BinaryType::Primitive:
            switch (type.primitive) {
                case PrimitiveType::Boolean:
                    return std::holds_alternative<bool>(value);
                case PrimitiveType::Int32:
                    return std::holds_alternative<std::int32_t>(value);
                case PrimitiveType::Single:
                    return std::holds_alternative<float>(value);
                default:
                    return false;
            }
        case BinaryType::String:
            return std::holds_alternative<std::string>(value);
        case BinaryType::Object:
            return true;
        case BinaryType::SystemClass:
            // A kind that disagrees with its library fits nothing but null: SystemClass needs an
            // empty library, Class a non-empty one.
            return type.library.empty() && FitsClass(type, value);
        case BinaryType::Class:
            return !type.library.empty() && FitsClass(type, value);
        case BinaryType::ObjectArray: {
            const auto* array = std::get_if<RecordArray>(&value.Base());
            return array != nullptr && array->elementType == MemberType::AnyObject();
        }
        case BinaryType::StringArray:
            // No alternative of Value holds an array of strings, so a member of this kind can be
            // nothing but null.
            return false;
        case BinaryType::PrimitiveArray:
            if (type.primitive == PrimitiveType::UInt32) return std::holds_alternative<UInt32Array>(value);
            if (type.primitive == PrimitiveType::Int32) return std::holds_alternative<Int32Array>(value);
            return false;
    }
    return false;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // Must precede the loop, which reads up to `length` - 1 bytes past the lead. `i` is below
        // the size here, so the subtraction cannot wrap.
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3Fu);
        }
        // Catches what the lead byte alone cannot: E0 80 80 decodes to 0, and F4 90 80 80 to
        // 0x110000, past the last code point.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        if (overlong || surrogate || code > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

// The result is a view into the argument's text and must not outlive it.
std::string_view SimpleLibraryName(std::string_view library) {
    const std::size_t comma = library.find(',');
    // Without a comma, find gives npos and substr keeps the whole text.
    std::string_view name = library.substr(0, comma);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

namespace detail {

// Callers use the member pointer straight after this call without another test, so it must not
// return.
void ThrowMemberError(std::string_view className, std::string_view member, std::string_view what) {
    throw FormatError("nrbf: member " + std::string(member) + " of " + std::string(className) + " " +
                      std::string(what));
}

}  // namespace detail

}  // namespace nrbf
