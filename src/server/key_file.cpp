/*
 * Gets the token key from disk or makes it, and creates folders, throwing std::runtime_error with
 * the path when that fails. An existing key file is checked for its mode, then its size, before
 * its bytes are returned.
 */
#include "server/key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/files/atomic_file.h"

namespace server {
namespace {

std::runtime_error SystemError(const std::string& what, const std::string& path) {
    return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

void MakeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path))
        throw std::runtime_error("cannot make the folder " + path + ": " + error.message());
}

Bytes LoadOrCreateKey(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Only a missing file leads to a new key. Other errors throw, so a key that merely cannot
        // be reached is not replaced.
        if (errno != ENOENT) throw SystemError("cannot read the token key", path);
        const Bytes key = RandomBytes(kTokenKeyBytes);
        atomic_file::Replace(path, key, {.mode = 0600});
        return key;
    }
    // Mode 0640 leaves 040 under this mask and is refused; 0600 leaves 0.
    if ((info.st_mode & 077) != 0)
        throw std::runtime_error("the token key " + path + " may be read by others; chmod 600 it");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw SystemError("cannot read the token key", path);
    // The spare byte reveals a file that is too long, which reads as 33 bytes instead of 32.
    Bytes key(kTokenKeyBytes + 1);
    const ssize_t read = ::read(fd, key.data(), key.size());
    ::close(fd);
    if (read != static_cast<ssize_t>(kTokenKeyBytes))
        throw std::runtime_error("the token key " + path + " is not " + std::to_string(kTokenKeyBytes) +
                                 " bytes");
    key.resize(kTokenKeyBytes);
    return key;
}

}  // namespace server
