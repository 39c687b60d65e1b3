// The two composite shapes of our save files: .NET's BigInteger struct and its List<T> class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/value.h"

namespace nrbf {

inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kNumericsLibrary =
    "System.Numerics, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kBigIntegerClass = "System.Numerics.BigInteger";
inline constexpr std::size_t kMaxBigIntegerWords = 256;

// BigInteger's two fields. Canonical form, which .NET assumes: a value that fits in (-2^31, 2^31) is
// all in `sign` with no bits; any other has sign +1 or -1 and its magnitude in `bits`, least
// significant word first, with a non-zero top word.
struct BigIntegerParts {
    std::int32_t sign = 0;
    std::optional<UInt32Array> bits;

    bool operator==(const BigIntegerParts&) const = default;
};

bool IsCanonical(const BigIntegerParts& parts);
MemberType BigIntegerType();
// Throws std::invalid_argument unless canonical.
Object MakeBigInteger(const BigIntegerParts& parts);
// Throws FormatError unless `object` is a canonical BigInteger of at most kMaxBigIntegerWords words.
BigIntegerParts ReadBigInteger(const Object& object);
Object& AddBigInteger(Object& record, std::string name, const BigIntegerParts& parts);
BigIntegerParts GetBigInteger(const Object& record, std::string_view name);

// List<T>: `_items` is the backing array, as long as the capacity, `_size` the count and `_version`
// a change counter (each Add bumps it, so it defaults to the count).
std::int32_t ListCapacity(std::size_t count);  // as .NET grows it by Add: 0, 4, 8, 16, ...
std::string ListClassName(std::string_view elementClass, std::string_view elementLibrary);
Object MakeInt32List(std::span<const std::int32_t> items, std::optional<std::int32_t> version = std::nullopt);
Int32Array ReadInt32List(const Object& list);
// Slots past the count hold zeroed copies of the first item, as a struct array's defaults.
Object MakeRecordList(const std::string& elementClass, const std::string& elementLibrary,
                      std::vector<Object> items, std::optional<std::int32_t> version = std::nullopt);
std::vector<Object> ReadRecordList(const Object& list, std::string_view elementClass);

}  // namespace nrbf
