#include "server/key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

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

void WriteFileAtomically(const std::string& path, const std::string& text, unsigned mode) {
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) throw SystemError("cannot write", temporary);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
            throw SystemError("cannot write", temporary);
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temporary.c_str());
        throw SystemError("cannot flush", temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw SystemError("cannot rename over", path);
    }
}

Bytes LoadOrCreateKey(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) throw SystemError("cannot read the token key", path);
        const Bytes key = RandomBytes(kTokenKeyBytes);
        WriteFileAtomically(path, std::string(key.begin(), key.end()), 0600);
        return key;
    }
    if ((info.st_mode & 077) != 0)
        throw std::runtime_error("the token key " + path + " may be read by others; chmod 600 it");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw SystemError("cannot read the token key", path);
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
