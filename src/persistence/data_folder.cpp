#include "persistence/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "persistence/save_files.h"
#include "platform/files/atomic_file.h"
#include "platform/text/quoted_token.h"

namespace data_folder {

Lock::Lock(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw std::system_error(error, "cannot create the data folder " + text::QuotedToken(folder));
    const std::string path = folder + kLockFile;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    // A folder the game may not write to still plays, its saves failing in sight of the player: a lock
    // on a lock file made before serves, and without one no game can write there to mix records.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
        if (fd < 0 && errno == ENOENT) return;
    }
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open " + text::QuotedToken(path));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            throw InUse("the data folder " + text::QuotedToken(folder) + " is in use by another game");
        throw std::system_error(why, std::generic_category(), "cannot lock " + text::QuotedToken(path));
    }
    fd_ = fd;
}

Lock::Lock(Lock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Lock::~Lock() {
    if (fd_ >= 0) ::close(fd_);
}

void RemoveLeftovers(const std::string& folder) {
    for (const std::string_view file : save_files::kAll)
        atomic_file::RemoveLeftovers(folder + std::string(file));
}

std::optional<std::string> FirstUnreadableSave(const std::string& folder) {
    for (const std::string_view file : save_files::kAll) {
        try {
            // Only the bytes matter here: whether they decode is the read's business.
            atomic_file::ReadAll(folder + std::string(file), std::size_t{1} << 20, save_files::kLinks);
        } catch (const std::system_error& e) {
            return std::string(e.what());
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

}  // namespace data_folder
