/*
 * Guards the service folder with a polled flock and parses JSON with a depth limit; both report
 * trouble as std::runtime_error.
 */
#include "platform/services/service_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/files/descriptor.h"

namespace services {
namespace {

using files::Descriptor;

// Reads errno, so call it straight after the system call that failed.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

// An flock belongs to one opening of the file, so a second FolderLock on the same folder waits
// even within this process. Code that holds one must not take another.
FolderLock::FolderLock(const std::string& folder, int waitMillis) {
    const std::string path = folder + "/lock";
    // The destructor does not run when the constructor throws, so the descriptor stays with this
    // local until the lock is held.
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

nlohmann::json ParseBoundedJson(const std::string& text, int maxDepth) {
    try {
        return nlohmann::json::parse(
            text, [maxDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                // Runs while the text is being parsed, so deep nesting stops the parse early. This
                // exception is not a JSON one and passes the catch below with its own message.
                if (depth > maxDepth)
                    throw std::runtime_error("nested deeper than " + std::to_string(maxDepth));
                return true;
            });
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace services
