/*
 * Replaces a file as a whole and reads files up to a size limit. Replace writes a uniquely named
 * temporary beside the target and renames it over the target, so a reader opening the path gets
 * the old content or the new, not a mixture. If the process ends in between, the temporary stays
 * behind, and RemoveLeftovers finds it by the name pattern that CreateTemporary and IsTemporaryFor
 * share. Failed system calls surface as std::system_error.
 */
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/files/descriptor.h"

namespace atomic_file {
namespace {

using files::Descriptor;

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kUniqueLetters = 6;

// Reads errno, so call it directly after the call that failed.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path);
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", path);
        }
        // A write may take only part: if 4 of 10 bytes went out, the loop goes on with the other
        // 6.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

// The rename is only durable once the folder's entry is on the disk too.
void FlushFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // "save.dat" gives ".", "/save.dat" gives "/", and "data/save.dat" gives "data".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) Fail("cannot flush the folder of", path);
}

std::string UniqueLetters() {
    static constexpr std::string_view kAlphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The generator is not synchronized, so each thread has its own.
    thread_local std::mt19937_64 random{std::random_device{}()};
    // Both bounds are inclusive, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string letters(kUniqueLetters, ' ');
    for (char& letter : letters) letter = kAlphabet[pick(random)];
    return letters;
}

// A new file beside `path` that no one else has opened: O_EXCL refuses a name that exists, a link
// included.
int CreateTemporary(const std::string& path, unsigned mode, std::string& temporary) {
    constexpr int kTries = 100;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // Staying in the target's folder keeps both names on one file system, which rename
        // requires.
        temporary = path + std::string(kTemporaryMark) + UniqueLetters();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              static_cast<mode_t>(mode));
        // Only a name collision is worth another try. Any other error returns at once with errno
        // intact for the caller's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Takes ownership of fd, which is closed on every path out.
void WriteTemporary(int fd, const std::string& temporary, std::span<const std::uint8_t> bytes, bool flush) {
    Descriptor file(fd);
    WriteAll(file.Get(), bytes, temporary);
    // The content must reach the disk before the rename does, or a power loss could leave the
    // target's name on an incomplete file.
    if (flush && ::fsync(file.Get()) != 0) Fail("cannot flush", temporary);
    // Some file systems report a failed write only on close, so the result is checked before the
    // rename.
    if (!file.Close()) Fail("cannot close", temporary);
}

}  // namespace

void Replace(const std::string& path, std::span<const std::uint8_t> bytes, ReplaceOptions options) {
    std::string temporary;
    const int fd = CreateTemporary(path, options.mode, temporary);
    if (fd < 0) Fail("cannot create a temporary file for", path);
    try {
        WriteTemporary(fd, temporary, bytes, options.flushToDisk);
        // The target's directory entry is replaced: a symbolic link at the path gives way to the
        // new file, and the old file's permissions are not carried over.
        if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot rename " + temporary + " to", path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Outside the try block because the temporary's name is gone by now. If this throws, the new
    // content is already in place.
    if (options.flushToDisk) FlushFolder(path);
}

void Replace(const std::string& path, std::string_view text, ReplaceOptions options) {
    Replace(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

bool IsTemporaryFor(std::string_view name, std::string_view target) {
    // For "save.dat" the length must be 8 + 5 + 6 = 19, as in "save.dat.tmp-aB3x9Z". The check
    // also keeps the substr calls below in range.
    if (name.size() != target.size() + kTemporaryMark.size() + kUniqueLetters) return false;
    if (!name.starts_with(target) || name.substr(target.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    const std::string_view unique = name.substr(name.size() - kUniqueLetters);
    return std::all_of(unique.begin(), unique.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// Must not overlap a Replace of the same path, whose temporary in use matches as well. A folder
// that cannot be read ends the loop, and the count so far is returned.
std::size_t RemoveLeftovers(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string target = file.filename().string();
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code error;
    std::size_t removed = 0;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!IsTemporaryFor(it->path().filename().string(), target)) continue;
        std::error_code ignored;
        if (std::filesystem::remove(it->path(), ignored)) ++removed;
    }
    return removed;
}

// Only a missing file gives nullopt; every other obstacle throws. Links::Refuse concerns the last
// path component, not links among the folders.
std::optional<std::vector<std::uint8_t>> Read(const std::string& path, std::size_t maxBytes, Links links) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | noFollow));
    if (file.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("cannot open", path);
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the checks apply to the very file that is read.
    if (::fstat(file.Get(), &info) != 0) Fail("cannot inspect", path);
    if (!S_ISREG(info.st_mode)) throw std::runtime_error(path + " is not a regular file");
    // Checked before the buffer is allocated; a file of exactly maxBytes passes.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        throw std::runtime_error(path + " is " + std::to_string(info.st_size) + " bytes long, more than " +
                                 std::to_string(maxBytes));
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", path);
        }
        // The file may have shrunk since fstat: if 100 bytes were expected and 60 came, the resize
        // below trims the result to 60. Bytes appended meanwhile are not read.
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> ReadText(const std::string& path, std::size_t maxBytes, Links links) {
    auto bytes = Read(path, maxBytes, links);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// A missing file and an empty one look alike here; use Read to tell them apart.
std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes, Links links) {
    return Read(path, maxBytes, links).value_or(std::vector<std::uint8_t>{});
}

}  // namespace atomic_file
