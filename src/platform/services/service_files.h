// What the service folder adds to the crash-safe files: the folder-wide lock that keeps two processes
// from interleaving their updates, and bounded JSON.
#pragma once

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

// Parses JSON text nested at most `maxDepth` deep; throws std::runtime_error with the reason.
nlohmann::json ParseBoundedJson(const std::string& text, int maxDepth);

}  // namespace services
