// Hand-built streams and readable failure output for the codec tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/codec.h"
#include "platform/nrbf/shapes.h"

namespace nrbf_test {

// Writes a stream the way the format describes it, without going through the writer.
class Bytes {
  public:
    // Pairs of hex digits; spaces only separate fields for the reader's eye.
    Bytes& Hex(std::string_view hex) {
        // `high` keeps the first digit of a pair until the second comes, and -1 means none is
        // waiting: "1F" stores 1, then pushes 1 * 16 + 15 = 31.
        int high = -1;
        for (const char c : hex) {
            if (c == ' ' || c == '\n') continue;
            // Setting bit 0x20 folds capitals into small letters, so 'B' and 'b' both give 98 - 97
            // + 10 = 11.
            const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            if (digit < 0 || digit > 15) throw std::logic_error("bad hex digit");
            if (high < 0) {
                high = digit;
            } else {
                data_.push_back(static_cast<std::uint8_t>(high * 16 + digit));
                high = -1;
            }
        }
        // The pairs before the lone digit are already in data_ when this throws.
        if (high >= 0) throw std::logic_error("odd number of hex digits");
        return *this;
    }

    // Lowest byte first: 258 becomes 02 01 00 00, and -1 becomes FF four times.
    Bytes& I32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) data_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        return *this;
    }

    // A length-prefixed string; lengths up to 16383 take one or two 7-bit groups.
    Bytes& Lps(std::string_view text) {
        if (text.size() >= 0x4000) throw std::logic_error("string too long for this helper");
        if (text.size() < 0x80) {
            data_.push_back(static_cast<std::uint8_t>(text.size()));
        } else {
            // The low seven bits go first, with the top bit set to say that another byte follows:
            // length 300 = 2 * 128 + 44 is written as AC 02.
            data_.push_back(static_cast<std::uint8_t>(0x80 | (text.size() & 0x7F)));
            data_.push_back(static_cast<std::uint8_t>(text.size() >> 7));
        }
        data_.insert(data_.end(), text.begin(), text.end());
        return *this;
    }

    // `more` must be another object, since a vector can't insert a range of its own elements.
    Bytes& Append(const Bytes& more) {
        data_.insert(data_.end(), more.data_.begin(), more.data_.end());
        return *this;
    }

    const std::vector<std::uint8_t>& data() const { return data_; }
    std::size_t size() const { return data_.size(); }

  private:
    std::vector<std::uint8_t> data_;
};

// The header every stream starts with: root id, header id -1, version 1.0.
inline Bytes Header(std::int32_t rootId = 1) {
    Bytes bytes;
    // 17 bytes in all: the record type 00, then four 32-bit numbers with the lowest byte first, so
    // 01000000 is 1.
    bytes.Hex("00").I32(rootId).Hex("FFFFFFFF 01000000 00000000");
    return bytes;
}

inline constexpr std::string_view kDemoLibrary =
    "Demo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string kInt32ListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// .NET's BigInteger keeps a small number in the sign field itself and leaves its bits null, which
// nullopt stands for here.
inline nrbf::BigIntegerParts Small(std::int32_t value) {
    return {value, std::nullopt};
}
inline nrbf::BigIntegerParts Big(std::int32_t sign, nrbf::UInt32Array bits) {
    return {sign, std::move(bits)};
}

// The error text of reading `bytes`, or "" if it was accepted.
inline std::string ReadError(std::span<const std::uint8_t> bytes, const nrbf::Limits& limits = {}) {
    // The value read is dropped. Exceptions other than FormatError pass on to the caller, so they
    // can't be taken for a rejected stream.
    try {
        nrbf::Read(bytes, limits);
    } catch (const nrbf::FormatError& error) {
        return error.what();
    }
    return "";
}

}  // namespace nrbf_test

namespace nrbf {

// Declared ahead because the two overloads call each other: an object prints its members' values,
// and a value may hold an object. They sit in this namespace because GoogleTest finds PrintTo
// through the namespace of its argument.
void PrintTo(const Value& value, std::ostream* out);

// A class P with members x = 1 and y = null prints as P{x=1;y=null;}.
inline void PrintTo(const Object& object, std::ostream* out) {
    *out << object.className << "{";
    for (const Member& member : object.members) {
        *out << member.name << "=";
        PrintTo(member.value, out);
        *out << ";";
    }
    *out << "}";
}

inline void PrintTo(const Value& value, std::ostream* out) {
    // The branch is chosen at compile time for each type the variant can hold. The last one needs
    // a stream operator, so a new type without one needs a branch of its own.
    std::visit(
        [out](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, Null>) {
                *out << "null";
            } else if constexpr (std::is_same_v<T, std::string>) {
                *out << '"' << held << '"';
            } else if constexpr (std::is_same_v<T, Object>) {
                PrintTo(held, out);
            } else if constexpr (std::is_same_v<T, RecordArray>) {
                *out << "[";
                for (const Value& element : held.elements) {
                    PrintTo(element, out);
                    *out << ",";
                }
                *out << "]";
            } else if constexpr (std::is_same_v<T, UInt32Array> || std::is_same_v<T, Int32Array>) {
                *out << "[";
                // Each item is followed by a comma, the last one too: 1 and 2 print as [1,2,].
                for (const auto item : held) *out << item << ",";
                *out << "]";
            } else {
                *out << held;
            }
        },
        value.Base());
}

}  // namespace nrbf
