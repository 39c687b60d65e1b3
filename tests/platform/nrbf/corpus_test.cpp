// Replays the fuzzing corpus: each file is read or rejected with a FormatError, never anything worse
// (the sanitizer build catches memory errors). Files named seed-* are valid streams and must be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/nrbf_test_util.h"

namespace {

std::vector<std::uint8_t> Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NrbfCorpus, EveryFileIsReadOrRejected) {
    const std::filesystem::path folder = std::filesystem::path(ZIBBET_TEST_DATA) / "nrbf" / "corpus";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << folder;

    // What the writer makes of a shared array or string may outgrow the input's own budget.
    nrbf::Limits roomy;
    roomy.outputPerInputByte = 0;
    roomy.outputBase = std::size_t{1} << 30;
    roomy.maxInputBytes = std::size_t{1} << 30;
    for (const std::filesystem::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<std::uint8_t> bytes = Load(path);
        const bool mustRead = path.filename().string().starts_with("seed-");
        try {
            const std::vector<std::uint8_t> written = nrbf::Write(nrbf::Read(bytes));
            EXPECT_EQ(nrbf::Write(nrbf::Read(written, roomy)), written);
        } catch (const nrbf::FormatError& error) {
            EXPECT_FALSE(mustRead) << error.what();
        }
    }
}

}  // namespace
