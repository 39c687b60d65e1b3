// Encoding and strict decoding of one-root MS-NRBF streams, as the .NET BinaryFormatter writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/nrbf/value.h"

namespace nrbf {

// Bounds on what the reader accepts. Save files are a few KiB, so the defaults leave a wide margin.
struct Limits {
    std::size_t maxInputBytes = std::size_t{1} << 20;
    std::size_t maxStringBytes = 4096;
    std::int32_t maxMembers = 64;
    std::int32_t maxArrayLength = 1 << 16;
    int maxDepth = 16;  // class records and arrays nested in one another, the root counting as 1
    // The decoded objects may take outputBase + outputPerInputByte x input size bytes at most, so that
    // shared arrays and null runs cannot blow a small file up into a large allocation.
    std::size_t outputBase = std::size_t{1} << 20;
    std::size_t outputPerInputByte = 32;
};

// Nested objects are written inline as value types (structs), arrays as deferred records behind a
// reference, in BinaryFormatter's order. Throws std::invalid_argument for an object it cannot encode,
// such as a member whose value does not fit its declared type.
std::vector<std::uint8_t> Write(const Object& root);

// Throws FormatError for anything but a well-formed stream whose root is a class record.
Object Read(std::span<const std::uint8_t> bytes, const Limits& limits = {});

}  // namespace nrbf
