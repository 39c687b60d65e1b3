// native-only: compares with pictures the native renderer made.
// Every panel and popup as the player sees it, in both languages, compared with the reference
// pictures in tests/data/look. The pictures are kept at a quarter of the screen's size each way, which
// still shows a label out of place, an overlap or a wrong colour. A picture that differs is written
// beside the test as NAME.actual.png; scripts/look-references.sh copies them over the references when
// a change of look is meant.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/png_file.h"
#include "platform/services/player_name.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShrink = 4;
constexpr int kChannelTolerance = 12;  // after shrinking, per channel
constexpr double kStrayShare = 0.002;  // of the pixels, beyond that

render::Bitmap Shrunk(const render::Bitmap& full) {
    render::Bitmap small(full.Width() / kShrink, full.Height() / kShrink);
    for (int y = 0; y < small.Height(); ++y)
        for (int x = 0; x < small.Width(); ++x) {
            int sum[4] = {};
            for (int dy = 0; dy < kShrink; ++dy)
                for (int dx = 0; dx < kShrink; ++dx) {
                    const render::Rgba p = full.At(x * kShrink + dx, y * kShrink + dy);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    sum[3] += p.a;
                }
            constexpr int n = kShrink * kShrink;
            small.At(x, y) = {static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                              static_cast<std::uint8_t>(sum[2] / n), static_cast<std::uint8_t>(sum[3] / n)};
        }
    return small;
}

// How many pixels differ by more than the tolerance; -1 for pictures of different sizes.
long StrayPixels(const render::Bitmap& a, const render::Bitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    long stray = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const render::Rgba p = a.At(x, y);
            const render::Rgba q = b.At(x, y);
            if (std::abs(p.r - q.r) > kChannelTolerance || std::abs(p.g - q.g) > kChannelTolerance ||
                std::abs(p.b - q.b) > kChannelTolerance)
                ++stray;
        }
    return stray;
}

struct Screens : GameFixture, ::testing::WithParamInterface<const char*> {
    // The same name on every machine, which the statistics and the leaderboard show.
    void SetUp() override {
        services::SetPlayerName("Zibbet");
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        services::SetPlayerName("");
    }
    void Expect(const std::string& name) {
        SCOPED_TRACE(name);
        canvas.Draw(Scene());
        const render::Bitmap shot = Shrunk(canvas.Pixels());
        const fs::path reference = fs::path(ZIBBET_TEST_DATA) / "look" / (name + ".png");
        render::Bitmap kept;
        const std::string error = sdl::LoadPng(reference.string(), kept);
        const long stray = error.empty() ? StrayPixels(shot, kept) : -1;
        const long allowed = static_cast<long>(kStrayShare * shot.Width() * shot.Height());
        if (error.empty() && stray >= 0 && stray <= allowed) return;
        const fs::path actual = fs::current_path() / (name + ".actual.png");
        ASSERT_EQ(sdl::SavePng(shot, actual.string()), "");
        ADD_FAILURE() << (error.empty() ? std::to_string(stray) + " pixels differ from " + reference.string()
                                        : error)
                      << "; the picture drawn now is " << actual.string();
    }
    sdl::Offscreen canvas;
};

TEST_P(Screens, EveryPanelAndPopupLooksAsKept) {
    ASSERT_EQ(canvas.Error(), "");
    const std::string lang = GetParam();
    const auto speak = [&lang] { ClsData::PlaySetting.LangSelect = lang == "ko" ? 1 : 0; };
    speak();
    for (const Screen& screen : EveryScreen(speak)) {
        screen.reach();
        Expect(std::string(screen.name) + "-" + lang);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Screens, ::testing::Values("en", "ko"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
