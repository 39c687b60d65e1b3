// Record type bytes shared by the writer and the reader.
#pragma once

#include <cstdint>

namespace nrbf::wire {

inline constexpr std::uint8_t kHeader = 0x00;
// Holds an object id and the id of an earlier record whose class metadata it reuses, so it can
// appear only after that fuller record.
inline constexpr std::uint8_t kClassWithId = 0x01;
inline constexpr std::uint8_t kSystemClassWithMembers = 0x02;
inline constexpr std::uint8_t kClassWithMembers = 0x03;
inline constexpr std::uint8_t kSystemClassWithMembersAndTypes = 0x04;
inline constexpr std::uint8_t kClassWithMembersAndTypes = 0x05;
inline constexpr std::uint8_t kBinaryObjectString = 0x06;
inline constexpr std::uint8_t kBinaryArray = 0x07;
inline constexpr std::uint8_t kMemberPrimitiveTyped = 0x08;
inline constexpr std::uint8_t kMemberReference = 0x09;
inline constexpr std::uint8_t kObjectNull = 0x0A;
inline constexpr std::uint8_t kMessageEnd = 0x0B;
inline constexpr std::uint8_t kBinaryLibrary = 0x0C;
// The run length follows as one byte, which limits it to 255; kObjectNullMultiple takes a 32-bit
// count instead.
inline constexpr std::uint8_t kObjectNullMultiple256 = 0x0D;
inline constexpr std::uint8_t kObjectNullMultiple = 0x0E;
inline constexpr std::uint8_t kArraySinglePrimitive = 0x0F;
inline constexpr std::uint8_t kArraySingleObject = 0x10;
inline constexpr std::uint8_t kArraySingleString = 0x11;

// Not a record type. It is written after the id inside a kBinaryArray record, so sharing the value
// 0 with kHeader causes no clash.
inline constexpr std::uint8_t kArraySingle = 0;  // BinaryArrayTypeEnumeration: one dimension, zero-based

}  // namespace nrbf::wire
