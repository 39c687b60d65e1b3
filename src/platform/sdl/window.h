// The desktop window: the virtual screen letterboxed in a resizable window, 60 Hz logical frames,
// pointer input as taps and drags, and the application's pause and quit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/screen.h"

namespace engine {
class Scene;
}

namespace sdl {

// What the frames behind one shown picture took, in milliseconds of wall time.
struct FrameCost {
    std::int64_t frame = 0;      // the scene's frame count when it was shown
    int framesRun = 0;           // the logical frames run since the picture before
    double runMs = 0;            // running them
    double listMs = 0;           // walking the scene for what to draw
    double paintMs = 0;          // drawing it
    double presentMs = 0;        // handing it to the display
    double sincePreviousMs = 0;  // from the picture before to this one, 0 for the first
};

struct WindowOptions {
    std::string title = "Zibbet Defense";
    std::function<void()> onQuit;  // the game's quit handling, run before the window closes
    std::string iconImage = "";    // the picture shown as the window's icon; none when empty
    // The keys the game gives a meaning, by name: "Escape", and "1" to "5" (keypad too). Not while paused.
    std::function<void(const std::string& key)> onKey{};
    // The window's title as the game would have it, asked after the frames of each pump.
    std::function<std::string()> caption{};
    // Told after each picture shown, with what it took.
    std::function<void(const FrameCost&)> onFrameShown{};
};

// A message box with one button, for a failure before the game's window opens; false when none could
// be shown (no display).
bool ShowErrorBox(const std::string& title, const std::string& message);

class GameWindow {
  public:
    GameWindow(engine::Scene& scene, WindowOptions options);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    // Opens the window; an error text, empty on success.
    std::string Open();
    // Handles waiting events, runs the frames that wall time has made due and draws, then sleeps
    // until the next frame is due. False once the window has closed (after the quit handling ran).
    bool Pump();
    // Pump without the sleep, for a caller that is woken for each frame (the browser).
    bool Step();
    // Pumps until the window closes; the exit status.
    int Run();
    // The page holding the game was hidden or shown again: as minimising and restoring the window.
    void SetHidden(bool hidden);

    bool Paused() const;
    // Replaces the options' onFrameShown.
    void SetFrameShown(std::function<void(const FrameCost&)> onFrameShown);
    render::Letterbox CurrentLetterbox() const;

    // Queues what a user's left click at a virtual pixel would produce, as a test would.
    void PushClick(render::Point virtualPx) const;
    // Queues a press at one virtual pixel, a move in small steps to another, and the release.
    void PushDrag(render::Point fromVirtualPx, render::Point toVirtualPx) const;
    // Queues the mouse wheel turned at a virtual pixel; positive notches turn it away from the user.
    void PushWheel(render::Point virtualPx, float notches) const;
    // Queues a press of a key named as onKey names it.
    void PushKey(const std::string& key) const;
    std::string Title() const;
    // Queues the window losing or regaining the keyboard focus.
    void PushFocus(bool gained) const;
    static void PushQuit();

  private:
    bool Step(int& ran);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sdl
