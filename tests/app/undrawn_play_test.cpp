// Without a picture the game shows no damage numbers and no hit marks, and keeps no looks up to
// date; the game itself must not notice.
#include <gtest/gtest.h>

#include <regex>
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

// The pools of what only the picture shows: their counts tell how much was shown.
std::string WithoutShownPools(const std::string& dump) {
    static const std::regex shown(R"re(,?"(DamageShow|HitShow)":\{[^{}]*\})re");
    return std::regex_replace(dump, shown, "");
}

TEST_F(UndrawnPlay, AnHourPlaysTheSameGameWithAPictureOrWithout) {
    const std::string drawn = DumpAfterAnHour(true);
    TearDown();
    SetUp();
    const std::string undrawn = DumpAfterAnHour(false);
    EXPECT_EQ(WithoutShownPools(undrawn), WithoutShownPools(drawn));
    EXPECT_NE(drawn.find("\"G_CurrFloor\""), std::string::npos);
    EXPECT_EQ(drawn.find(R"("HitShow":{"free":10,"made":10})"), std::string::npos) << "marks were shown";
    EXPECT_NE(undrawn.find(R"("HitShow":{"free":10,"made":10})"), std::string::npos) << "none without";
    EXPECT_NE(undrawn.find(R"("DamageShow":{"free":30,"made":30})"), std::string::npos);
}

}  // namespace
