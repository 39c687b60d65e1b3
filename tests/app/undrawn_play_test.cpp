// Without a picture the game skips the drift of damage numbers and the shrink of hit marks; the game
// itself must not notice.
#include <gtest/gtest.h>

#include <string>

#include "app/state_dump.h"
#include "support/game_fixture.h"

namespace {

struct UndrawnPlay : GameFixture {
    std::string DumpAfterAnHour(bool drawn) {
        Scene().SetDrawn(drawn);
        StartGame();
        RunSeconds(3600);
        // Each run has a data folder of its own.
        std::string dump = DumpState(Scene());
        const std::string folder = dataDir_.string();
        for (auto at = dump.find(folder); at != std::string::npos; at = dump.find(folder))
            dump.replace(at, folder.size(), "DATA");
        return dump;
    }
};

TEST_F(UndrawnPlay, AnHourPlaysTheSameGameWithAPictureOrWithout) {
    const std::string drawn = DumpAfterAnHour(true);
    TearDown();
    SetUp();
    const std::string undrawn = DumpAfterAnHour(false);
    EXPECT_EQ(undrawn, drawn);
    EXPECT_NE(drawn.find("\"G_CurrFloor\""), std::string::npos);
}

}  // namespace
