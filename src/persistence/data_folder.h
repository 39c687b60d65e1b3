// What a run needs of its data folder before the first save is read: the folder to itself, and every
// save file readable or missing.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace data_folder {

inline constexpr const char* kLockFile = "/.lock";

// Another game holds the folder.
struct InUse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An exclusive advisory lock on the folder's lock file, held while this lives; the kernel lets it go
// however the process ends, so a crash leaves nothing to clean up.
class Lock {
  public:
    // Creates the folder when it is missing. Throws InUse, or std::system_error when the lock file
    // cannot be made or locked. In a folder the game may not write to and that has no lock file, it
    // holds nothing: no game can save there.
    explicit Lock(const std::string& folder);
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    Lock(Lock&& other) noexcept;
    Lock& operator=(Lock&&) = delete;
    ~Lock();

  private:
    int fd_ = -1;
};

// Removes the temporary files that a crash during a save left beside the saves, which are whole.
// Only the holder of the lock may: another game's temporary files are saves under way.
void RemoveLeftovers(const std::string& folder);

// The first save file of `folder` that cannot be read for a reason other than its absence, with
// the reason; damage is no such reason, as its record starts anew.
std::optional<std::string> FirstUnreadableSave(const std::string& folder);

}  // namespace data_folder
