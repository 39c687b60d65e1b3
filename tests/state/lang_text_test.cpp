/*
 * Checks that an index inside the loaded text table gives its entry and that an index outside it
 * gives an empty string. The fixture fills a table of three entries and points the log at a
 * temporary folder of its own. Reads outside the table can then be counted as lines in that log
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "state/cls_data.h"
#include "state/lang_text.h"
#include "state/log_mgr.h"
#include "support/temp_folder.h"

namespace {

struct TextTable : ::testing::Test {
    void SetUp() override {
        ClsData::ResetToInitial();
        ClsData::G_RootPAthpersistentDataPath = folder.string();
        ClsData::G_Lang_S = {"Private", "Superior Private", "Lance Corporal"};
    }
    void TearDown() override { ClsData::ResetToInitial(); }
    int LogLines() const {
        std::ifstream in(LogMgr::LogFilePath());
        int lines = 0;
        for (std::string line; std::getline(in, line);)
            lines += line.find("G_Lang_S Error=") != std::string::npos;
        return lines;
    }
    TempFolder temp{"lang"};
    // Refers into temp, so temp must stay declared before it.
    const std::filesystem::path& folder = temp.Path();
};

TEST_F(TextTable, EntriesInsideTheTableAndNothingOutside) {
    struct Case {
        int index;
        const char* text;
    };
    const Case cases[] = {{0, "Private"}, {2, "Lance Corporal"}, {3, ""}, {-1, ""}, {1 << 30, ""}};
    int outside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(LangText(c.index), c.text);
        // An empty expected text marks a read outside, so the count runs 0, 0, 1, 2, 3 over the
        // cases.
        outside += std::string(c.text).empty();
        EXPECT_EQ(LogLines(), outside) << "one line for each read outside";
    }
    ClsData::G_Lang_S.clear();
    EXPECT_EQ(LangText(0), "") << "an empty table has no entry 0";
}

}  // namespace
