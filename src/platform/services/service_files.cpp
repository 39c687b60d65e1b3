#include "platform/services/service_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>
#include <utility>

namespace services {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string TemporaryNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

}  // namespace

FolderLock::FolderLock(const std::string& folder, int waitMillis) {
    const std::string path = folder + "/lock";
    Descriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.Get() < 0) Fail("cannot open the lock file", path);
    // Polled rather than blocking, so a holder that hangs turns into a failure, not a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMillis);
    while (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) Fail("cannot lock", path);
        if (std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("the games service folder stays locked by another program: " + path);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    fd_ = fd.Release();
}

FolderLock::~FolderLock() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking open: a fifo planted in the folder must not hang the reader.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("cannot open", path);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) Fail("cannot inspect", path);
    if (!S_ISREG(info.st_mode)) throw std::runtime_error("not a regular file: " + path);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw std::runtime_error("file over " + std::to_string(maxBytes) + " bytes: " + path);
    std::string content;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", path);
        }
        if (got == 0) break;
        content.append(chunk, static_cast<std::size_t>(got));
        if (content.size() > maxBytes)
            throw std::runtime_error("file over " + std::to_string(maxBytes) + " bytes: " + path);
    }
    return content;
}

void ReplaceFile(const std::string& path, const std::string& content, unsigned mode) {
    const std::string temporary = TemporaryNameFor(path);
    try {
        Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (fd.Get() < 0) Fail("cannot create", temporary);
        for (std::size_t done = 0; done < content.size();) {
            const ssize_t wrote = ::write(fd.Get(), content.data() + done, content.size() - done);
            if (wrote < 0) {
                if (errno == EINTR) continue;
                Fail("cannot write", temporary);
            }
            done += static_cast<std::size_t>(wrote);
        }
        if (::fsync(fd.Get()) != 0) Fail("cannot flush", temporary);
        if (::close(fd.Release()) != 0) Fail("cannot close", temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot rename over", path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0) ::fsync(folder.Get());
}

nlohmann::json ParseBoundedJson(const std::string& text, int maxDepth) {
    try {
        return nlohmann::json::parse(
            text, [maxDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                if (depth > maxDepth)
                    throw std::runtime_error("nested deeper than " + std::to_string(maxDepth));
                return true;
            });
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace services
