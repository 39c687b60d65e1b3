// Whole-file reads, and replacement of a file that a crash cannot leave half written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace atomic_file {

// Writes to a new file beside `path`, flushes it to the disk and renames it over `path`, so that a
// crash leaves the old content or the new, never a mix. On failure the old file is left as it was, the
// temporary one is removed, and std::system_error is thrown.
void Replace(const std::string& path, std::span<const std::uint8_t> bytes);

// The whole content. A missing file reads as empty, as a 0-byte one does: both mean nothing was saved.
// Throws std::system_error when the file cannot be read, std::length_error when it is over maxBytes.
std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes);

// Whether Replace flushes to the disk. Only benchmarks turn it off, to see what the flush costs.
inline bool flushToDisk = true;

}  // namespace atomic_file
