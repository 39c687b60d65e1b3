/*
 * Turns BigInteger values and lists into generic Object records and back. The Make functions check
 * the caller's data and throw std::invalid_argument, while the Read functions check class name,
 * member names and order, declared types and ranges before copying the data out, and throw
 * FormatError. Both directions share IsCanonical and the list class prefix, so what one side
 * accepts must stay in step with the other. The functions keep no state between calls.
 */
#include "platform/nrbf/shapes.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace nrbf {
namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

[[noreturn]] void Malformed(const std::string& what) {
    throw FormatError("nrbf: " + what);
}

std::int32_t CheckedCount(std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2)) {
        throw std::invalid_argument("nrbf: a list too long to write");
    }
    return static_cast<std::int32_t>(count);
}

// The comma in the prefix ends the element name, so "System.Int32" does not match a longer name
// that starts the same way. The assembly named after the comma is not compared.
void CheckListFrame(const Object& list, std::string_view elementClass) {
    const std::string prefix = std::string(kListPrefix) + std::string(elementClass) + ",";
    if (!list.library.empty() || !list.className.starts_with(prefix) || !list.className.ends_with("]]")) {
        Malformed("expected a list of " + std::string(elementClass) + ", found " + list.className);
    }
    // Passing the list's own class name makes that half of Expect succeed, leaving the check of
    // the member names and their order.
    list.Expect(list.className, {"_items", "_size", "_version"});
    // The value is dropped; the call is here because Get throws if `_version` is not declared and
    // held as an Int32.
    list.Get<std::int32_t>("_version");
}

// The backing array may be longer than the list but not shorter: with 4 slots, sizes 0 to 4 pass
// and 5 is refused.
std::int32_t ListSize(const Object& list, std::size_t capacity) {
    const std::int32_t size = list.Get<std::int32_t>("_size");
    if (size < 0 || static_cast<std::size_t>(size) > capacity) {
        Malformed("list size " + std::to_string(size) + " is outside 0.." + std::to_string(capacity));
    }
    return size;
}

// Builds the default of a member, recursing through nested records by the value held rather than
// the declared type. Strings, arrays and nulls become Null, so a BigInteger with sign -1 and some
// words becomes sign 0 with null `_bits`, which is itself canonical.
Value Zero(const Member& member) {
    if (member.type.kind == BinaryType::Primitive) {
        switch (member.type.primitive) {
            case PrimitiveType::Boolean:
                return false;
            case PrimitiveType::Single:
                return 0.0f;
            default:
                return std::int32_t{0};
        }
    }
    if (const auto* object = std::get_if<Object>(&member.value.Base())) {
        Object zero(object->className, object->library);
        for (const Member& inner : object->members) zero.Add(inner.name, inner.type, Zero(inner));
        return zero;
    }
    return Null{};
}

}  // namespace

bool IsCanonical(const BigIntegerParts& parts) {
    // The minimum Int32 lies outside the range kept in `sign`; it is written as sign -1 with the
    // single word 0x80000000.
    if (!parts.bits) return parts.sign != std::numeric_limits<std::int32_t>::min();
    const UInt32Array& bits = *parts.bits;
    if (parts.sign != 1 && parts.sign != -1) return false;
    // The empty test must come first, as back() needs at least one word.
    if (bits.empty() || bits.back() == 0 || bits.size() > kMaxBigIntegerWords) return false;
    // A single word below 0x80000000 would have fitted in `sign`, so 5 stored as {5} is refused,
    // while 2^31 as {0x80000000} passes.
    return bits.size() > 1 || bits[0] >= 0x80000000u;
}

MemberType BigIntegerType() {
    return MemberType::Class(std::string(kBigIntegerClass), std::string(kNumericsLibrary));
}

Object MakeBigInteger(const BigIntegerParts& parts) {
    if (!IsCanonical(parts)) throw std::invalid_argument("nrbf: a BigInteger not in canonical form");
    Object object{std::string(kBigIntegerClass), std::string(kNumericsLibrary)};
    object.AddInt32("_sign", parts.sign);
    // The member is declared as an array even when null, and it follows `_sign` because
    // ReadBigInteger checks that order.
    object.Add("_bits", MemberType::PrimitiveArray(PrimitiveType::UInt32),
               parts.bits ? Value(*parts.bits) : Value(Null{}));
    return object;
}

BigIntegerParts ReadBigInteger(const Object& object) {
    // Runtimes spell the assembly differently; the simple name is what they agree on.
    if (SimpleLibraryName(object.library) != SimpleLibraryName(kNumericsLibrary)) {
        Malformed("BigInteger from library " + object.library);
    }
    object.Expect(kBigIntegerClass, {"_sign", "_bits"});
    BigIntegerParts parts;
    parts.sign = object.Get<std::int32_t>("_sign");
    // A null `_bits` leaves the optional empty, meaning that `sign` is the whole value.
    if (const UInt32Array* bits = object.GetOrNull<UInt32Array>("_bits")) parts.bits = *bits;
    if (!IsCanonical(parts)) Malformed("a BigInteger not in canonical form");
    return parts;
}

Object& AddBigInteger(Object& record, std::string name, const BigIntegerParts& parts) {
    return record.AddObject(std::move(name), MakeBigInteger(parts));
}

BigIntegerParts GetBigInteger(const Object& record, std::string_view name) {
    // Stays outside the try block because errors from Get already name the member; ReadBigInteger
    // sees just the inner record and cannot.
    const Object& value = record.Get<Object>(name);
    try {
        return ReadBigInteger(value);
    } catch (const FormatError& error) {
        throw FormatError(std::string(error.what()) + " (member " + std::string(name) + ")");
    }
}

// Doubles from 4, so 5 items give 8. CheckedCount sees the rounded capacity, not the count: 2^29 +
// 1 items round up to 2^30, just over its limit, and throw.
std::int32_t ListCapacity(std::size_t count) {
    if (count == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return CheckedCount(capacity);
}

std::string ListClassName(std::string_view elementClass, std::string_view elementLibrary) {
    return std::string(kListPrefix) + std::string(elementClass) + ", " + std::string(elementLibrary) + "]]";
}

Object MakeInt32List(std::span<const std::int32_t> items, std::optional<std::int32_t> version) {
    const std::int32_t count = CheckedCount(items.size());
    Int32Array backing(items.begin(), items.end());
    // Fills the spare slots with zeros: 5 items give 8 slots, with `_size` 5 to mark where the
    // real ones end.
    backing.resize(static_cast<std::size_t>(ListCapacity(items.size())), 0);
    Object list(ListClassName("System.Int32", kCoreLibrary), "");
    list.Add("_items", MemberType::PrimitiveArray(PrimitiveType::Int32), std::move(backing));
    list.AddInt32("_size", count);
    list.AddInt32("_version", version.value_or(count));
    return list;
}

Int32Array ReadInt32List(const Object& list) {
    CheckListFrame(list, "System.Int32");
    const Int32Array& backing = list.Get<Int32Array>("_items");
    const std::int32_t size = ListSize(list, backing.size());
    return {backing.begin(), backing.begin() + size};
}

Object MakeRecordList(const std::string& elementClass, const std::string& elementLibrary,
                      std::vector<Object> items, std::optional<std::int32_t> version) {
    const std::int32_t count = CheckedCount(items.size());
    // Checks each item before the moves below, since the array declares one element type for all
    // its slots.
    for (const Object& item : items) {
        if (item.className != elementClass || item.library != elementLibrary) {
            throw std::invalid_argument("nrbf: a list item of class " + item.className + " in a list of " +
                                        elementClass);
        }
    }
    RecordArray backing{MemberType::Class(elementClass, elementLibrary), {}};
    const auto capacity = static_cast<std::size_t>(ListCapacity(items.size()));
    backing.elements.reserve(capacity);
    // Starts as Null. An empty list has capacity 0, so the resize below then adds no slots and
    // this value goes unused.
    Value slack;
    if (!items.empty()) {
        // Copies the first item, and must do so before the loop below moves the items out and
        // leaves it hollow.
        Member shape{"", MemberType::Class(elementClass, elementLibrary), items.front()};
        slack = Zero(shape);
    }
    for (Object& item : items) backing.elements.emplace_back(std::move(item));
    backing.elements.resize(capacity, slack);
    Object list(ListClassName(elementClass, elementLibrary), "");
    // The "[]" suffix is what makes Fits expect a RecordArray here, with elements of the class
    // named before it.
    list.Add("_items", MemberType::Class(elementClass + "[]", elementLibrary), std::move(backing));
    list.AddInt32("_size", count);
    list.AddInt32("_version", version.value_or(count));
    return list;
}

std::vector<Object> ReadRecordList(const Object& list, std::string_view elementClass) {
    CheckListFrame(list, elementClass);
    const RecordArray& backing = list.Get<RecordArray>("_items");
    const std::int32_t size = ListSize(list, backing.elements.size());
    if (backing.elementType.className != elementClass) {
        Malformed("list items of class " + backing.elementType.className + ", not " +
                  std::string(elementClass));
    }
    std::vector<Object> items;
    items.reserve(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) {
        // Slots from `_size` on are not looked at, so their content cannot fail the read; a slot
        // before it must hold a record.
        const auto* item = std::get_if<Object>(&backing.elements[static_cast<std::size_t>(i)].Base());
        if (item == nullptr) Malformed("list item " + std::to_string(i) + " is null");
        items.push_back(*item);
    }
    return items;
}

}  // namespace nrbf
