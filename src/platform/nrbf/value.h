// The objects an MS-NRBF stream carries, as plain values: what the writer takes and the reader returns.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace nrbf {

// Any malformed, hostile or unexpectedly shaped input.
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Only Boolean, Int32 and Single members and Int32/UInt32 arrays carry values; the rest exist so that
// the reader can name what it refuses.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// The declared type of a member or array element.
struct MemberType {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string library;                            // Class: the assembly's display name

    static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static MemberType String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static MemberType AnyObject() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
    static MemberType PrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, {}};
    }
    static MemberType ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}; }
    // An empty library means a type of the core library (mscorlib).
    static MemberType Class(std::string className, std::string library);

    bool operator==(const MemberType&) const = default;
};

struct Null {
    bool operator==(const Null&) const = default;
};

struct Member;
struct Value;

using Int32Array = std::vector<std::int32_t>;
using UInt32Array = std::vector<std::uint32_t>;

// A class or struct instance: one class record of the stream.
struct Object {
    std::string className;
    std::string library;  // empty for core-library classes, which have no library record
    std::vector<Member> members;

    Object() = default;
    Object(std::string className, std::string library);

    // building; each returns *this so that a record reads as one chain
    Object& Add(std::string name, MemberType type, Value value);
    Object& AddBool(std::string name, bool value);
    Object& AddInt32(std::string name, std::int32_t value);
    Object& AddSingle(std::string name, float value);
    Object& AddString(std::string name, std::string value);
    Object& AddObject(std::string name, Object value);

    // reading; a missing member or one of another type is a FormatError
    const Member* Find(std::string_view name) const;
    const Value& At(std::string_view name) const;
    template <class T>
    const T& Get(std::string_view name) const;
    // As Get, but a null member gives nullptr.
    template <class T>
    const T* GetOrNull(std::string_view name) const;
    // Fails unless the class name and the member names, in order, are exactly these.
    void Expect(std::string_view expectedClass, std::span<const std::string_view> memberNames) const;
    void Expect(std::string_view expectedClass, std::initializer_list<std::string_view> memberNames) const;

    bool operator==(const Object&) const = default;
};

// An array whose elements are records (class instances, and for object[] also strings and boxed
// primitives), such as the backing array of a list of structs. Elements are Null or of elementType.
struct RecordArray {
    MemberType elementType;  // Class or SystemClass for typed arrays, Object for object[]
    std::vector<Value> elements;

    bool operator==(const RecordArray&) const = default;
};

using ValueBase =
    std::variant<Null, bool, std::int32_t, float, std::string, Object, UInt32Array, Int32Array, RecordArray>;

struct Value : ValueBase {
    using ValueBase::ValueBase;
    Value() = default;

    bool IsNull() const { return std::holds_alternative<Null>(*this); }
    const ValueBase& Base() const { return *this; }
};

struct Member {
    std::string name;
    MemberType type;
    Value value;

    bool operator==(const Member&) const = default;
};

// Whether a value may stand in a slot of the declared type; the writer and the reader share this rule.
bool Fits(const MemberType& type, const Value& value);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The assembly's simple name: "System.Numerics" for "System.Numerics, Version=4.0.0.0, ...".
std::string_view SimpleLibraryName(std::string_view library);

namespace detail {
[[noreturn]] void ThrowMemberError(std::string_view className, std::string_view member,
                                   std::string_view what);

// Get and GetOrNull also check the declared type, so that an `object` member holding an int is not
// taken for an int member.
template <class T>
bool DeclaredAs(const MemberType& type) {
    const bool typedClass = type.kind == BinaryType::Class || type.kind == BinaryType::SystemClass;
    if constexpr (std::is_same_v<T, bool>) return type == MemberType::Primitive(PrimitiveType::Boolean);
    if constexpr (std::is_same_v<T, std::int32_t>) return type == MemberType::Primitive(PrimitiveType::Int32);
    if constexpr (std::is_same_v<T, float>) return type == MemberType::Primitive(PrimitiveType::Single);
    if constexpr (std::is_same_v<T, std::string>) return type.kind == BinaryType::String;
    if constexpr (std::is_same_v<T, Object>) return typedClass;
    if constexpr (std::is_same_v<T, RecordArray>) return typedClass || type.kind == BinaryType::ObjectArray;
    if constexpr (std::is_same_v<T, UInt32Array>)
        return type == MemberType::PrimitiveArray(PrimitiveType::UInt32);
    if constexpr (std::is_same_v<T, Int32Array>)
        return type == MemberType::PrimitiveArray(PrimitiveType::Int32);
    return false;
}
}  // namespace detail

template <class T>
const T* Object::GetOrNull(std::string_view name) const {
    const Member* member = Find(name);
    if (member == nullptr) detail::ThrowMemberError(className, name, "is missing");
    if (member->value.IsNull() && member->type.kind != BinaryType::Primitive) return nullptr;
    const T* value = std::get_if<T>(&member->value.Base());
    if (value == nullptr || !detail::DeclaredAs<T>(member->type)) {
        detail::ThrowMemberError(className, name, "has an unexpected type");
    }
    return value;
}

template <class T>
const T& Object::Get(std::string_view name) const {
    const T* value = GetOrNull<T>(name);
    if (value == nullptr) detail::ThrowMemberError(className, name, "is null");
    return *value;
}

}  // namespace nrbf
