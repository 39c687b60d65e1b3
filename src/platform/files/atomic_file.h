// Whole-file reads, and replacement of a file that a crash cannot leave half written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace atomic_file {

struct ReplaceOptions {
    // Off only where nothing needs the file after a crash (a throw-away folder, a benchmark of the rest).
    bool flushToDisk = true;
    // The new file's permissions, before the umask.
    unsigned mode = 0600;
};

// Writes to a new file beside `path`, flushes it to the disk, renames it over `path` and flushes the
// folder, so that a crash leaves the old content or the new, never a mix. Throws std::system_error:
// before the rename the old file stays as it was and the temporary one is removed; a folder that
// cannot be flushed after it fails the write too, since the rename might not outlast a crash.
void Replace(const std::string& path, std::span<const std::uint8_t> bytes, ReplaceOptions options = {});
void Replace(const std::string& path, std::string_view text, ReplaceOptions options = {});

// Whether `name` (a file name without its folder) is one of Replace's temporary files for the file
// named `target`: the target's name, ".tmp-" and six letters or digits.
bool IsTemporaryFor(std::string_view name, std::string_view target);

// Removes the temporary files that a crash during Replace left beside `path`; returns how many.
// It cannot tell a crashed write from one under way, so it belongs before the first read of a run.
std::size_t RemoveLeftovers(const std::string& path);

// Whether a read goes through a link at the file's own name.
enum class Links { Follow, Refuse };

// The whole content, or nothing when there is no file. Throws std::system_error when the file cannot
// be opened or read (a refused link included), std::runtime_error when it is over maxBytes or not a
// regular file (a folder, a device, a FIFO: never waited on).
std::optional<std::vector<std::uint8_t>> Read(const std::string& path, std::size_t maxBytes, Links links);
// As Read, as text.
std::optional<std::string> ReadText(const std::string& path, std::size_t maxBytes, Links links);
// As Read, for callers to whom a missing file means the same as an empty one: nothing was saved.
std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes, Links links);

}  // namespace atomic_file
