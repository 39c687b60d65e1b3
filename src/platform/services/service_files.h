// Files of the service folder: bounded reads, replacement that a crash cannot leave half written,
// and the folder-wide lock that keeps two processes from interleaving their updates.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace services {

// Holds an exclusive advisory lock on the folder's "lock" file for its lifetime. Waits at most
// `waitMillis` for another holder, then throws std::runtime_error.
class FolderLock {
  public:
    FolderLock(const std::string& folder, int waitMillis);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

  private:
    int fd_ = -1;
};

// The content of a regular file; nullopt when there is no file. Throws std::runtime_error when it
// is not a regular file, cannot be read or is over maxBytes.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Writes a temporary file beside `path`, flushes it, renames it over `path` and flushes the folder.
// Throws std::runtime_error; the old file then stays as it was. `mode` is given before the umask.
void ReplaceFile(const std::string& path, const std::string& content, unsigned mode = 0644);

// Parses JSON text nested at most `maxDepth` deep; throws std::runtime_error with the reason.
nlohmann::json ParseBoundedJson(const std::string& text, int maxDepth);

}  // namespace services
