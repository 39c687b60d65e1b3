// Each save file replaced by one holding extreme values: the game starts, rejects what it cannot use
// with one log line, and then plays without a further one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/absurd_corpus.h"
#include "app/scene_composition.h"
#include "persistence/save_files.h"
#include "platform/app/local_clock.h"
#include "platform/text/date_format.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// The sanitizer build plays 30 s after each file, which is the check that counts; the everyday build
// a short while, to keep its suite quick.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kPlaySeconds = 30;
#else
constexpr double kPlaySeconds = 3;
#endif

struct AbsurdSaves : GameFixture, ::testing::WithParamInterface<std::string_view> {
    std::vector<std::string> LogLines() const {
        std::ifstream in(dataDir_ / "Data" / "ErrorLog.log");
        std::vector<std::string> lines;
        // Cut, as a line may quote a value of thousands of digits.
        for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, 300));
        return lines;
    }
    // A new game's folder holding only this file, started from the title.
    void StartWith(const AbsurdFile& file) {
        scene_.reset();
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_ / "Data");
        std::ofstream((dataDir_ / "Data").string() + std::string(file.file), std::ios::binary)
            .write(reinterpret_cast<const char*>(file.bytes.data()),
                   static_cast<std::streamsize>(file.bytes.size()));
        ClsData::ResetToInitial();
        ClsData::IsShowDebug = false;
        Compose();
        StartGame();
    }
    // Places, buys and merges units, so that the counters and the board move too.
    void Play() {
        for (const char* button :
             {"SprBtnCreateNemo", "SprBtnCreateNemoM", "SprBtnCreateNemo", "NemoUnit00"}) {
            if (auto* shown = Scene().Find(button)) Scene().Tap(*shown);
        }
        RunSeconds(kPlaySeconds);
    }
};

TEST_P(AbsurdSaves, OneLogLineAtMostAndNoneWhilePlaying) {
    const std::string stamp = text::FormatCompact(text::DateTime::FromSeconds(app::LocalClock::NowSeconds()));
    const std::vector<AbsurdFile> corpus = AbsurdCorpus(GetParam(), stamp);
    ASSERT_FALSE(corpus.empty());
    int rejected = 0;
    int linesWhilePlaying = 0;
    for (const AbsurdFile& file : corpus) {
        SCOPED_TRACE(file.name);
        StartWith(file);
        const std::vector<std::string> atStart = LogLines();
        EXPECT_LE(atStart.size(), 1u) << ::testing::PrintToString(atStart);
        rejected += atStart.empty() ? 0 : 1;
        Play();
        const std::vector<std::string> after = LogLines();
        const auto further = static_cast<int>(after.size() - atStart.size());
        linesWhilePlaying += further;
        EXPECT_EQ(further, 0) << ::testing::PrintToString(after);
    }
    // The figures of the corpus, for the record of a run.
    std::cout << GetParam().substr(1) << ": " << corpus.size() << " files, " << rejected << " rejected, "
              << linesWhilePlaying << " log lines in " << kPlaySeconds << " s of play after each\n";
}

INSTANTIATE_TEST_SUITE_P(EverySaveFile, AbsurdSaves, ::testing::ValuesIn(save_files::kAll),
                         [](const auto& info) {
                             std::string name(info.param.substr(1));
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
