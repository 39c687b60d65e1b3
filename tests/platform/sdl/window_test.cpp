/*
 * Opens a real SDL window on an X display, pushes input events into it and checks what the scene
 * and the game's callbacks receive. Pushed events take effect while Pump runs, so a test pushes,
 * pumps until a condition holds or a limit is reached, and then checks the result. Pump also
 * advances the scene's frames and returns false once the window has closed. Pointer positions use
 * the 720 by 1280 layout with y downward, so the scene's centre is (360, 640). Without a display,
 * or if the window cannot be opened, the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/local_clock.h"
#include "platform/sdl/window.h"
#include "platform/ui/row_list.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "support/ui_scene.h"

// The X11 and D-Bus client libraries that SDL loads keep caches for the life of the process and
// are unloaded before a leak checker looks; what is allocated around the window is not counted.
extern "C" void __lsan_disable() __attribute__((weak));
// Weak symbols are null when the leak sanitizer is not linked in, so calls have to check the
// address first.
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

// Keeps the pause calls in order, so a repeated or missing call shows up as well as a wrong value.
struct PauseLog : engine::Behaviour {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// A real window on an X display; the CI runs the tests under xvfb-run.
struct Window : ::testing::Test {
    // The window is built from the scene and its quit callback counts in quits, so both are
    // declared before it and destroyed after it.
    UiScene s;
    int quits = 0;
    sdl::GameWindow window{s.scene, {"window test", [this] { ++quits; }}};

    // The order matters: leak tracking goes off before SDL loads its libraries, and the driver
    // variables are set before Open, when SDL chooses its drivers. A skip here keeps the test body
    // from running.
    void SetUp() override {
        if (__lsan_disable != nullptr) __lsan_disable();
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);  // the same pixels on any X server, no GL driver
        const std::string error = window.Open();
        if (!error.empty()) GTEST_SKIP() << "cannot open a window: " << error;
    }

    // Balances the disable in SetUp, which comes before the skips there, so the pair also matches
    // for a skipped test.
    ~Window() override {
        if (__lsan_enable != nullptr) __lsan_enable();
    }

    // Tests the condition before pumping, so nothing is pumped if it already holds. Running out of
    // pumps is not reported, and a failed ASSERT leaves just this helper, so callers check the
    // condition again afterwards.
    template <class Done>
    void PumpUntil(Done done, int most = 200) {
        for (int i = 0; i < most && !done(); ++i) ASSERT_TRUE(window.Pump());
    }
};

TEST_F(Window, ClicksBecomeTapsAndClosingRunsTheQuitHandling) {
    int taps = 0;
    int decoyTaps = 0;
    // The decoy mirrors the button about the centre: its middle is row 440, the button's is row
    // 840. A click whose y was not flipped would hit the decoy.
    auto& decoy = s.Add("Decoy", 0, 200);
    decoy.AddBehaviour<ui::Sprite>(200, 200, "Button");
    decoy.AddBehaviour<ui::Tappable>([&](engine::GameObject&) { ++decoyTaps; });
    auto& button = s.Add("BtnStart", 0, -200);
    button.AddBehaviour<ui::Sprite>(300, 120, "BtnStart");
    button.AddBehaviour<ui::Tappable>([&](engine::GameObject& tapped) {
        EXPECT_EQ(tapped.Name(), "BtnStart");
        ++taps;
    });

    PumpUntil([&] { return s.scene.FrameCount() >= 3; });
    EXPECT_GE(s.scene.FrameCount(), 3) << "frames run with wall time";
    window.PushClick({360, 840});
    PumpUntil([&] { return taps > 0; });
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(decoyTaps, 0);

    sdl::GameWindow::PushQuit();
    // Pump returns false when the quit has been handled; the count keeps a window that never
    // closes from hanging the test.
    int pumps = 0;
    while (window.Pump() && pumps < 200) ++pumps;
    EXPECT_LT(pumps, 200) << "the window closes";
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(window.Pump()) << "stays closed";
    EXPECT_EQ(quits, 1) << "quit handling runs once";
}

TEST_F(Window, LosingFocusPausesTheGameAndTheClockCatchesUpOnReturn) {
    auto& log = s.Add("Managers", 0, 0).AddBehaviour<PauseLog>();
    PumpUntil([&] { return s.scene.FrameCount() >= 2; });

    window.PushFocus(false);
    PumpUntil([&] { return window.Paused(); });
    // Stops here if the pause never came, since the frame count below would then keep moving.
    ASSERT_TRUE(window.Paused());
    EXPECT_EQ(log.calls, std::vector<bool>{true});
    // Both values are taken once the pause has begun, so they show that frames stand still while
    // the clock must cover the idle pumps.
    const auto frames = s.scene.FrameCount();
    const auto clock = app::LocalClock::NowTicks();
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(window.Pump());  // each waits a while for events
    EXPECT_EQ(s.scene.FrameCount(), frames) << "no frames while paused";

    window.PushFocus(true);
    PumpUntil([&] { return !window.Paused(); });
    EXPECT_EQ(log.calls, (std::vector<bool>{true, false}));
    EXPECT_GT(app::LocalClock::NowTicks() - clock, 6000 / 10) << "the time away reaches the local clock";
}

TEST_F(Window, DragsAndTheWheelScrollAListWithoutTappingItsRows) {
    int taps = 0;
    auto& list =
        s.Add("LstQuestData", 0, 0).AddBehaviour<ui::RowList>(600, 400, 100, [&](engine::Scene& scene) {
            // The list calls this to make a row. The tap counter is captured by reference, so it
            // is declared ahead of the list.
            auto row = scene.NewObject("row");
            row->AddBehaviour<ui::Sprite>(560, 90, "Button");
            row->AddBehaviour<ui::Tappable>([&](engine::GameObject&) { ++taps; });
            return row;
        });
    list.SetCount(38);
    // Window pixels are whole, so a scroll may be off by the rounding of the letterbox scale.
    constexpr float kRounding = 3;

    // The list covers rows 440 to 839. The pointer goes up 300 pixels, so the scroll goes from 0
    // to 300; the next drag goes down 50 and brings it to 250.
    window.PushDrag({360, 740}, {360, 440});
    PumpUntil([&] { return list.scroll > 290; });
    EXPECT_NEAR(list.scroll, 300, kRounding) << "dragged up: the content follows the pointer";
    window.PushDrag({360, 640}, {360, 690});
    PumpUntil([&] { return list.scroll < 260; });
    EXPECT_NEAR(list.scroll, 250, kRounding);
    EXPECT_EQ(taps, 0) << "a drag is no tap";

    // Two steps of the wheel move the list by 120, from 250 to 370, so one step is 60.
    window.PushWheel({360, 640}, -2);
    PumpUntil([&] { return list.scroll > 360; });
    EXPECT_NEAR(list.scroll, 370, kRounding) << "the wheel toward the user shows later rows";
    window.PushWheel({360, 1000}, -2);
    // Twenty steps would be 1200, far more than the scroll has left, so it stops at exactly 0 and
    // can be compared without the rounding allowance.
    window.PushWheel({360, 640}, 20);
    PumpUntil([&] { return list.scroll < 1; });
    EXPECT_FLOAT_EQ(list.scroll, 0) << "away from the user, back to the top; outside the list, nothing";

    // With the scroll at 0 the first row covers pixel rows 440 to 539, and 490 is its middle.
    window.PushClick({360, 640 - 150});
    PumpUntil([&] { return taps > 0; });
    EXPECT_EQ(taps, 1) << "a click still taps a row";
}

}  // namespace

// Keys the game gives a meaning reach it by name, and the title follows the game's caption.
TEST(WindowKeys, GameKeysArriveByNameAndTheTitleFollowsTheCaption) {
    if (__lsan_disable != nullptr) __lsan_disable();
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    UiScene s;
    std::vector<std::string> keys;
    int floor = 1;
    // The callbacks refer to keys and floor, which are declared before the window and so outlive
    // it.
    sdl::WindowOptions options;
    options.title = "keys test";
    options.onKey = [&](const std::string& key) { keys.push_back(key); };
    options.caption = [&] { return "floor " + std::to_string(floor); };
    sdl::GameWindow window(s.scene, std::move(options));
    if (const std::string error = window.Open(); !error.empty())
        GTEST_SKIP() << "cannot open a window: " << error;
    for (const char* key : {"Escape", "3", "F1", "a", "Backspace", "5"}) window.PushKey(key);
    // Six keys are pushed but five are expected, so the loop waits for five and for the caption to
    // replace the title given in the options.
    for (int i = 0; i < 200 && (keys.size() < 5 || window.Title() != "floor 1"); ++i)
        ASSERT_TRUE(window.Pump());
    EXPECT_EQ(keys, (std::vector<std::string>{"Escape", "3", "A", "Backspace", "5"}))
        << "F1 means nothing to the game; letters arrive in capitals";
    EXPECT_EQ(window.Title(), "floor 1");
    // Nothing tells the window about the change; it has to ask the caption callback again while
    // pumping.
    floor = 7;
    for (int i = 0; i < 200 && window.Title() != "floor 7"; ++i) ASSERT_TRUE(window.Pump());
    EXPECT_EQ(window.Title(), "floor 7");
    if (__lsan_enable != nullptr) __lsan_enable();
}
