// Whole-file reads, and replacement of a file that a crash cannot leave half written.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace atomic_file {

// Writes to a new file beside `path`, flushes it to the disk and renames it over `path`, so that a
// crash leaves the old content or the new, never a mix. On failure the old file is left as it was, the
// temporary one is removed, and std::system_error is thrown.
void Replace(const std::string& path, std::span<const std::uint8_t> bytes);

// Whether `name` (a file name without its folder) is one of Replace's temporary files for the file
// named `target`: the target's name, ".tmp-" and six letters or digits.
bool IsTemporaryFor(std::string_view name, std::string_view target);

// Removes the temporary files that a crash during Replace left beside `path`; returns how many.
// It cannot tell a crashed write from one under way, so it belongs before the first read of a run.
std::size_t RemoveLeftovers(const std::string& path);

// The whole content. A missing file reads as empty, as a 0-byte one does: both mean nothing was saved.
// Throws std::system_error when the file cannot be read, std::length_error when it is over maxBytes,
// std::runtime_error when it is not a regular file (a folder, a device, a FIFO: never waited on).
std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes);

// Whether Replace flushes to the disk. Only benchmarks turn it off, to see what the flush costs.
inline std::atomic<bool> flushToDisk = true;

}  // namespace atomic_file
