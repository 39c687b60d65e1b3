/*
 * Runs the real game and looks at it from outside: one test reads pixels from an offscreen canvas,
 * the other drives a window with a pushed click and a pushed quit. Both turn world positions of
 * scene objects into virtual pixels with PixelOf, so they follow the layout instead of fixed
 * coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/scene_composition.h"
#include "persistence/save_files.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/window.h"
#include "support/game_fixture.h"

// Weak, so the program links without the leak checker; the addresses are then null and have to be
// tested before a call.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

// Virtual pixel of a world position: the screen is 2 units high, centred on the origin.
render::Point PixelOf(engine::Vec3 world) {
    return {360 + world.x * 640, 640 - world.y * 640};
}

render::Rgba PixelAt(const render::Bitmap& image, render::Point p) {
    return image.At(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

// Sum over the three colour channels, from 0 to 765; alpha is left out.
int Difference(render::Rgba a, render::Rgba b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct GameFrame : GameFixture {};

TEST_F(GameFrame, BoardUnitAndReleasedEnemyAreDrawnWhereTheSceneHasThem) {
    StartGame();
    sdl::Offscreen canvas;
    ASSERT_TRUE(canvas.Error().empty()) << canvas.Error();
    // The enemy is expected on the next frame, so the picture taken now shows the spawn point
    // still empty.
    RunFrames(119);
    const engine::Vec3 spawn = Scene().Find("BattleManager/unitEnemyPos")->Position();
    canvas.Draw(Scene());
    const render::Bitmap before = canvas.Pixels();
    RunFrames(1);
    canvas.Draw(Scene());
    const render::Bitmap after = canvas.Pixels();

    const render::Point emptyTile = PixelOf(Find("CellBase1").Position());
    const render::Point unit = PixelOf(Find("NemoUnit00").Position());
    const render::Point background = PixelOf({-0.53f, -0.45f, 0});  // left of the board, above the buttons
    EXPECT_GT(Difference(PixelAt(after, emptyTile), PixelAt(after, background)), 30) << "the board is drawn";
    EXPECT_GT(Difference(PixelAt(after, unit), PixelAt(after, emptyTile)), 30) << "the unit stands in cell 0";
    EXPECT_GT(Difference(PixelAt(after, PixelOf(spawn)), PixelAt(before, PixelOf(spawn))), 30)
        << "the enemy appears at the spawn point when it is released";
}

// The real game in a real window: a click on the start button starts it, closing saves.
TEST_F(GameFrame, WindowedGameStartsOnAClickAndSavesWhenClosed) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY";
    // Allocations made from here on are not reported as leaks, until the matching enable at the
    // end.
    if (__lsan_disable != nullptr) __lsan_disable();
    // SDL reads these when it starts its video and renderer, so they have to be set before the
    // window opens.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // Replaces the fixture's scene with an empty one. It must happen before the window is made,
    // which is given the scene.
    scene_ = std::make_unique<engine::Scene>();
    sdl::GameWindow window(Scene(), {"game window test", [this] { RunQuitHandling(Scene()); }});
    const std::string error = window.Open();
    if (!error.empty()) GTEST_SKIP() << "cannot open a window: " << error;
    ComposeScene(Scene());

    // The loop's limit keeps a button that does not appear from hanging the test.
    for (int i = 0; i < 600 && Scene().Find("BtnStart") == nullptr; ++i) ASSERT_TRUE(window.Pump());
    window.PushClick(PixelOf(Find("BtnStart").Position()));
    for (int i = 0; i < 200 && Scene().Find("_PanStart") != nullptr; ++i) ASSERT_TRUE(window.Pump());
    EXPECT_EQ(Scene().Find("_PanStart"), nullptr) << "the start panel went away";
    EXPECT_NE(Scene().Find("NemoUnit00"), nullptr);

    const std::string purse = SaveFile(save_files::kGame);
    // Removed so that finding it after the quit proves that it was written anew.
    std::filesystem::remove(purse);
    sdl::GameWindow::PushQuit();
    // Pump returns false once the window is done; until then it is called at most 200 times.
    for (int i = 0; i < 200 && window.Pump(); ++i) {
    }
    EXPECT_TRUE(std::filesystem::exists(purse)) << "the quit handling wrote the purse";
    EXPECT_TRUE(std::filesystem::exists(SaveFile(save_files::kWaitNemo)));
    EXPECT_TRUE(std::filesystem::exists(SaveFile(save_files::kAd)));
    if (__lsan_enable != nullptr) __lsan_enable();
}

}  // namespace
