/*
 * Exercises bounded whole-file reads and file replacement against real files in temporary folders.
 * The read test takes one path through absent, empty and filled states in that order, then reaches
 * it through a link. The replacement test checks mode and contents with stat and a plain stream,
 * not with the code under test.
 */
#include "platform/files/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using atomic_file::Links;

std::string Text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AtomicFile, AReadTellsAMissingFileFromAnEmptyOneAndRefusesALinkWhenAsked) {
    const TempFolder folder("atomic-read");
    const fs::path file = folder.Path() / "file";
    const fs::path link = folder.Path() / "link";
    EXPECT_EQ(atomic_file::ReadText(file.string(), 10, Links::Refuse), std::nullopt);
    std::ofstream(file).flush();
    EXPECT_EQ(atomic_file::ReadText(file.string(), 10, Links::Refuse), "");
    std::ofstream(file) << "held";
    fs::create_symlink(file, link);
    EXPECT_EQ(atomic_file::ReadText(link.string(), 10, Links::Follow), "held");
    EXPECT_THROW(atomic_file::ReadText(link.string(), 10, Links::Refuse), std::system_error);
    EXPECT_THROW(atomic_file::ReadText(file.string(), 3, Links::Refuse), std::runtime_error)
        << "over the bound";
}

TEST(AtomicFile, AReplacementTakesItsModeAndReplacesALinkWithoutWritingThroughIt) {
    const TempFolder folder("atomic-replace");
    // The mask is pinned because a stricter one, such as 077, could turn a requested 0644 into
    // 0600. With 022 both modes pass through unchanged: 0644 & ~022 is still 0644.
    const mode_t mask = ::umask(022);
    for (const unsigned mode : {0600u, 0644u}) {
        SCOPED_TRACE(mode);
        // The number is printed in decimal, so 0600 gives the file mode384 and 0644 gives mode420,
        // two separate files.
        const fs::path file = folder.Path() / ("mode" + std::to_string(mode));
        atomic_file::Replace(file.string(), std::string_view("new"), {.mode = mode});
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode);
    }
    ::umask(mask);

    const fs::path elsewhere = folder.Path() / "elsewhere";
    const fs::path saved = folder.Path() / "saved";
    std::ofstream(elsewhere) << "kept";
    fs::create_symlink(elsewhere, saved);
    atomic_file::Replace(saved.string(), std::string_view("new"), {.flushToDisk = false});
    EXPECT_FALSE(fs::is_symlink(saved));
    EXPECT_EQ(Text(saved), "new");
    EXPECT_EQ(Text(elsewhere), "kept");
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_FALSE(atomic_file::IsTemporaryFor(entry.path().filename().string(), "saved"))
            << "nothing left";
}

}  // namespace
