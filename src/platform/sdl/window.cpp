/*
 * Drives the game from SDL: queued events change the pointer, key and pause state, wall time is
 * turned into due logical frames, and the scene is then painted and presented. Step is the centre,
 * going from events to frames to title to picture; Pump adds the sleep between frames and Run
 * repeats Pump. Impl holds the state they share. Positions go from window points to virtual pixels
 * for input and back again for the Push methods, whose events pass through SDL's queue and so take
 * the same path as a user's. Open has to succeed first, since drawing needs the renderer and
 * painter it makes last.
 */
#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/app/application.h"
#include "platform/app/local_clock.h"
#include "platform/audio/audio_backend.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ticks.h"
#include "platform/render/art.h"
#include "platform/render/draw_list.h"
#include "platform/render/pointer_look.h"
#include "platform/render/tap_dispatch.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/painter.h"
#include "platform/ui/scroll_grid.h"

namespace sdl {

namespace {

constexpr float kDragStartPx = 12;  // virtual pixels a press may wander and still be a tap
constexpr float kWheelStepPx = 60;  // virtual pixels one notch of the mouse wheel scrolls

// The game's name for a key it gives a meaning, or "".
std::string KeyName(SDL_Keycode key) {
    if (key == SDLK_ESCAPE) return "Escape";
    // SDL's codes for these keys are consecutive, so the distance from the first gives the digit:
    // SDLK_3 is 2 past SDLK_1 and yields "3".
    if (key >= SDLK_1 && key <= SDLK_5) return std::string(1, static_cast<char>('1' + (key - SDLK_1)));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_5)
        return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
    // SDL reports the same lower-case keycode with or without Shift; the name handed to the game
    // is the capital.
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key == SDLK_BACKSPACE) return "Backspace";
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return "Return";
    return "";
}

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

struct GameWindow::Impl {
    engine::Scene& scene;
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
    render::DrawList list;
    bool videoStarted = false;
    bool closed = false;

    // Stays 1 until Open reads the real counter rate, so dividing by it is defined even before
    // then.
    Uint64 frequency = 1;
    Uint64 last = 0;
    FramePacer pacer{1};
    // Starts true so that the first Step draws a picture even if no logical frame is due yet.
    bool redraw = true;
    std::string title;     // the caption last shown in the title bar
    FrameCost cost;        // of the frames run since the last picture shown
    // Zero also means that no picture has been reported yet; Draw tests for it.
    Uint64 lastShown = 0;  // when the last picture was shown

    // application state
    bool minimized = false;
    bool focused = true;
    bool paused = false;
    // Meaningful only while paused is true; UpdatePause measures the time away from it.
    Uint64 pausedAt = 0;

    // pointer
    bool pressed = false;
    bool dragging = false;
    render::Point pressAt;
    render::Point lastAt;
    bool pointerInside = false;
    render::Point pointerAt;  // where it last moved, for the look of the button under it

    Impl(engine::Scene& s, WindowOptions o) : scene(s), options(std::move(o)) {}

    // Undoes Open in reverse: the painter was built on the renderer, and the renderer on the
    // window. Each step is guarded, so this also cleans up after an Open that failed half-way.
    ~Impl() {
        painter.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Shuts SDL down as a whole only when no other subsystem is still in use.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // also lets go of the session bus
    }

    void OutputSize(int& w, int& h) const {
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) SDL_GetWindowSize(window, &w, &h);
    }

    // Worked out from the present output size on each call, so a resize or a switch to full screen
    // leaves nothing stale to update.
    render::Letterbox Letterbox() const {
        int w = 0, h = 0;
        OutputSize(w, h);
        return render::FitLetterbox(w, h);
    }

    // Pointer positions come in window points; on a high-density screen the output has more pixels.
    render::Point ToVirtual(int x, int y) const {
        int ow = 0, oh = 0, ww = 0, wh = 0;
        OutputSize(ow, oh);
        SDL_GetWindowSize(window, &ww, &wh);
        // With an output 1600 pixels wide for a window of 800 points, kx is 2 and a pointer at x =
        // 100 lies at output pixel 200. A window size of zero falls back to a factor of 1 instead
        // of dividing by it.
        const float kx = ww > 0 ? static_cast<float>(ow) / ww : 1;
        const float ky = wh > 0 ? static_cast<float>(oh) / wh : 1;
        return render::FitLetterbox(ow, oh).ToVirtual({x * kx, y * ky});
    }

    // The inverse of ToVirtual, used to place the queued events: virtual to output pixels first,
    // then output pixels to window points.
    render::Point ToWindow(render::Point virtualPx) const {
        int ow = 0, oh = 0, ww = 0, wh = 0;
        OutputSize(ow, oh);
        SDL_GetWindowSize(window, &ww, &wh);
        const render::Point out = render::FitLetterbox(ow, oh).ToOutput(virtualPx);
        return {ow > 0 ? out.x * ww / ow : out.x, oh > 0 ? out.y * wh / oh : out.y};
    }

    // Reached both from a quit event and from the application's own request; once closed is set, a
    // further call returns without running onQuit again.
    void Quit() {
        if (closed) return;
        if (options.onQuit) options.onQuit();
        closed = true;
    }

    // Minimised or in the background, the game stops as a phone app does; on return the
    // local clock catches up with the time away.
    void UpdatePause() {
        // Either reason is enough to pause, and both must be gone to resume. A window that loses
        // focus and is then minimised pauses once, since the second change leaves the state as it
        // was.
        const bool shouldPause = minimized || !focused;
        if (shouldPause == paused) return;
        paused = shouldPause;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (paused) {
            pausedAt = now;
            audio::Backend().SetPaused(true);
            scene.SendPause(true);
        } else {
            // The time away goes to the local clock here in one piece. Moving `last` up to now
            // keeps the same span out of the next pacer.Advance, which would otherwise count it a
            // second time as due frames. The scene is told last, when the clock has already caught
            // up.
            app::LocalClock::AdvanceSeconds(static_cast<double>(now - pausedAt) /
                                            static_cast<double>(frequency));
            last = now;
            pacer.Reset();
            audio::Backend().SetPaused(false);
            scene.SendPause(false);
            redraw = true;
        }
    }

    void ToggleFullScreen() {
        // Asks SDL for the current mode rather than keeping a flag of its own that could drift
        // from it.
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        redraw = true;
    }

    // Only notes where the press began. Whether it becomes a tap or a drag is settled by Move and
    // Release.
    void Press(render::Point at) {
        pointerInside = true;
        redraw = true;
        pressed = true;
        dragging = false;
        pressAt = lastAt = at;
    }

    // Moves the content of the list under a virtual pixel by `dy` virtual pixels, down positive.
    void ScrollAt(render::Point at, float dy) {
        // Rebuilt before the search so that the grid is looked up in the scene as it is now, not
        // as it was when last drawn. The list is the same one that Draw and Release use.
        render::BuildDrawList(scene, list);
        ui::ScrollGrid* grid = render::FindScrollGrid(list, at);
        if (grid == nullptr) return;
        render::ScrollGridBy(*grid, dy);
        redraw = true;
    }

    void Move(render::Point at) {
        pointerInside = true;
        pointerAt = at;
        redraw = true;
        if (!pressed) return;
        // The distance is taken from the press, not from the last move, and must exceed the limit.
        // Pressed at (100, 100), a pointer at (100, 112) is still a tap; at (100, 113) the drag
        // starts and, with lastAt put back to the press, scrolls the full 13 pixels at once.
        // Coming back near the press does not turn it into a tap again.
        if (!dragging && std::hypot(at.x - pressAt.x, at.y - pressAt.y) > kDragStartPx) {
            // From the press on, so the content stays under the pointer.
            dragging = true;
            lastAt = pressAt;
        }
        // Looks for the list under the press, not under the pointer, so a drag that leaves the
        // list goes on scrolling it.
        if (dragging) ScrollAt(pressAt, at.y - lastAt.y);
        lastAt = at;
    }

    void Release() {
        // A release can come without a press, for example when the button went down while the game
        // was paused and such events were dropped.
        if (!pressed) return;
        pressed = false;
        redraw = true;
        if (dragging) return;
        // The click lands where the press began, even if the pointer wandered within the tap limit
        // before the release.
        render::ClickAt(scene, list, pressAt);
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimized = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused = true;
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        pointerInside = false;
                        break;
                    default:
                        break;
                }
                // The cases above only set flags; the change of state happens here, once, after
                // whichever flag moved.
                UpdatePause();
                // Any window event may mean that the contents were resized or uncovered, so the
                // picture is drawn again even while paused.
                redraw = true;
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so a key held down acts once.
                if (e.key.repeat != 0) break;
                // Handled before the game's keys and without a look at paused, so full screen can
                // be switched while the game is stopped.
                if (e.key.keysym.sym == SDLK_F11) {
                    ToggleFullScreen();
                } else if (const std::string key = KeyName(e.key.keysym.sym);
                           !key.empty() && !paused && options.onKey) {
                    options.onKey(key);
                    redraw = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !paused) Press(ToVirtual(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (!paused) Move(ToVirtual(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && !paused) Release();
                break;
            // preciseY carries fractions of a notch: 1.5 notches move the content 90 virtual
            // pixels. When the system reports a flipped direction the sign is turned back first.
            // The list is found under the pointer, and no press is needed.
            case SDL_MOUSEWHEEL:
                // Turning the wheel away from the user moves the content down, as in any list.
                if (!paused)
                    ScrollAt(ToVirtual(e.wheel.mouseX, e.wheel.mouseY),
                             e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) *
                                 kWheelStepPx);
                break;
            default:
                break;
        }
    }

    // Runs the logical frames that wall time has made due; how many ran.
    int RunDueFrames() {
        const Uint64 now = SDL_GetPerformanceCounter();
        // The pacer gets only the counts passed since the previous call and returns how many
        // frames to run for them.
        const int due = pacer.Advance(now - last);
        last = now;
        // Frames skipped after a stall (a dragged window, a debugger) still move the local clock.
        app::LocalClock::AdvanceTicks(static_cast<std::int64_t>(pacer.TakeDropped()) * engine::kFrameTicks);
        int ran = 0;
        // Stops as soon as a frame leads to a quit, leaving the remaining due frames unrun. The
        // frame that asked for it is still counted.
        for (; ran < due && !closed; ++ran) {
            const Uint64 start = SDL_GetPerformanceCounter();
            scene.RunFrame();
            // Added up, not assigned, because several logical frames may run before one picture is
            // shown.
            cost.runMs += MsSince(start);
            ++cost.framesRun;
            if (app::Application::QuitRequested()) Quit();
        }
        return ran;
    }

    // Calls SDL only when the text differs from the last one set. `title` starts empty, so as long
    // as the caption is empty the window keeps the title it was opened with.
    void UpdateTitle() {
        if (!options.caption) return;
        std::string caption = options.caption();
        if (caption == title) return;
        title = std::move(caption);
        SDL_SetWindowTitle(window, title.c_str());
    }

    double MsSince(Uint64 start) const {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
               static_cast<double>(frequency);
    }

    // The order matters: the pointer look changes entries of the list just built, so it must come
    // after building and before painting. The time stamps between the steps split the cost into
    // its parts.
    void Draw() {
        const Uint64 start = SDL_GetPerformanceCounter();
        render::BuildDrawList(scene, list);
        // A drag scrolls a list; only a press that can still become a click shows on its button.
        if (pointerInside && !dragging)
            render::ApplyPointerLook(list, pressed ? pressAt : pointerAt,
                                     pressed ? render::PointerState::Held : render::PointerState::Hovering);
        const Uint64 listed = SDL_GetPerformanceCounter();
        painter->Draw(list, Letterbox());
        const Uint64 painted = SDL_GetPerformanceCounter();
        // With vertical sync this call may wait for the display, so presentMs can include idle
        // time as well as work.
        SDL_RenderPresent(renderer);
        redraw = false;
        if (!options.onFrameShown) return;
        const auto ms = [this](Uint64 from, Uint64 to) {
            return static_cast<double>(to - from) * 1000.0 / static_cast<double>(frequency);
        };
        const Uint64 now = SDL_GetPerformanceCounter();
        cost.listMs = ms(start, listed);
        cost.paintMs = ms(listed, painted);
        cost.presentMs = ms(painted, now);
        cost.sincePreviousMs = lastShown != 0 ? ms(lastShown, now) : 0;
        cost.frame = scene.FrameCount();
        lastShown = now;
        options.onFrameShown(cost);
        // Cleared so that the run times and frame count of the next picture start again from zero.
        cost = {};
    }

    void SetIcon() {
        if (options.iconImage.empty()) return;
        const render::Bitmap& icon = render::Art(options.iconImage).bitmap;
        // The surface borrows the bitmap's pixels without copying them; the const_cast is there
        // because SDL takes a non-const pointer. SDL_SetWindowIcon makes its own copy, so the
        // surface can be freed straight after, which leaves the bitmap's pixels alone. If no
        // surface can be made, the window simply has no icon of its own.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<render::Rgba*>(icon.Data()), icon.Width(),
                                               icon.Height(), 32, icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) return;
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
};

// Starts nothing in SDL; that is left to Open. The scene is held by reference and must outlive the
// window.
GameWindow::GameWindow(engine::Scene& scene, WindowOptions options)
    : impl_(std::make_unique<Impl>(scene, std::move(options))) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
GameWindow::~GameWindow() = default;

// Each failure returns at once and leaves what was already made to ~Impl, so no step has to clean
// up after the ones before it.
std::string GameWindow::Open() {
    Impl& w = *impl_;
    // Asks for linear filtering. SDL reads this hint when a texture is created, so it is set
    // before any exist.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touches arrive as mouse events, not the reverse
    // Without a display SDL would fall back to drawing into memory, which nobody sees.
    const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
    if (!driverChosen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"))
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    // Set as soon as the subsystem is up, so that a failure further down still has it shut again.
    w.videoStarted = true;
    const std::string driver = SDL_GetCurrentVideoDriver();
    // SDL may have settled on a driver that shows nothing. That is an error unless SDL_VIDEODRIVER
    // was set, in which case the choice is respected.
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) return "no display could be opened";

    // Portrait, as large as fits comfortably on the screen, never larger than the virtual screen.
    int width = render::kVirtualWidth / 2;
    int height = render::kVirtualHeight / 2;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // One factor serves both sides, which keeps the proportions. If the usable height is half
        // the virtual height and the width leaves more room, k is 0.92 * 0.5 = 0.46.
        const float k = std::min(
            {1.0f, 0.92f * usable.h / render::kVirtualHeight, 0.92f * usable.w / render::kVirtualWidth});
        width = static_cast<int>(render::kVirtualWidth * k);
        height = static_cast<int>(render::kVirtualHeight * k);
    }
    w.window = SDL_CreateWindow(w.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (w.window == nullptr) return SDL_GetError();
    SDL_SetWindowMinimumSize(w.window, render::kVirtualWidth / 4, render::kVirtualHeight / 4);
    w.SetIcon();

    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated, synchronised renderer any that SDL offers will do; the pace of the
    // game comes from the pacer, not from the display.
    if (w.renderer == nullptr) w.renderer = SDL_CreateRenderer(w.window, -1, 0);
    if (w.renderer == nullptr) return SDL_GetError();
    w.painter = std::make_unique<Painter>(w.renderer);

    w.frequency = SDL_GetPerformanceFrequency();
    // Replaces the placeholder pacer now that the counter's rate is known. `last` is read at the
    // very end, so the time spent opening the window does not turn into due frames.
    w.pacer = FramePacer(w.frequency);
    w.last = SDL_GetPerformanceCounter();
    return {};
}

bool GameWindow::Pump() {
    int ran = 0;
    if (!Step(ran)) return false;
    // Skipped by design when a frame ran: the next Step then checks at once whether more is due.
    if (ran == 0) {
        // Sleep until the next frame is due or something happens.
        const Impl& w = *impl_;
        // Rounded down, so it wakes slightly early rather than late: 75,000 counts at 10,000,000
        // per second are 7.5 ms and give 7. While paused no frame is coming, so it wakes only ten
        // times a second or for an event.
        const int ms = w.paused ? 100 : static_cast<int>(w.pacer.CountsUntilNextFrame() * 1000 / w.frequency);
        // The null event leaves whatever arrives in the queue for the next Step to poll. The
        // minimum of 1 ms keeps a wait that rounds to zero from becoming a busy loop.
        SDL_WaitEventTimeout(nullptr, std::max(1, ms));
    }
    return true;
}

// Takes effect from the next picture; an empty function turns the reports off.
void GameWindow::SetFrameShown(std::function<void(const FrameCost&)> onFrameShown) {
    impl_->options.onFrameShown = std::move(onFrameShown);
}

// Returns at once if no window was ever made, since Step then reports false.
int GameWindow::Run() {
    while (Pump()) {
    }
    return 0;
}

// Shares the flag that the minimise and restore events use, and applies it at once instead of
// through the queue. Showing the page again does not resume the game while the focus is still
// lost.
void GameWindow::SetHidden(bool hidden) {
    impl_->minimized = hidden;
    impl_->UpdatePause();
}

bool GameWindow::Step() {
    int ran = 0;
    return Step(ran);
}

// Events come first, so the frames that follow already see the input and a pause takes hold before
// they run. `ran` is written only once the events are handled and the window is still open.
bool GameWindow::Step(int& ran) {
    Impl& w = *impl_;
    if (w.closed || w.window == nullptr) return false;
    SDL_Event event;
    while (!w.closed && SDL_PollEvent(&event)) w.Handle(event);
    if (w.closed) return false;

    ran = w.paused ? 0 : w.RunDueFrames();
    if (w.closed) return false;
    if (ran > 0) w.UpdateTitle();
    // A picture is drawn for new frames or for a visible change without one, such as a hover or a
    // resize while paused.
    if (ran > 0 || w.redraw) w.Draw();
    return true;
}

bool GameWindow::Paused() const {
    return impl_->paused;
}

render::Letterbox GameWindow::CurrentLetterbox() const {
    return impl_->Letterbox();
}

// Being ordinary queued events, the press and release take effect only at the next Step, and are
// dropped there if the game is paused.
void GameWindow::PushClick(render::Point virtualPx) const {
    const render::Point at = impl_->ToWindow(virtualPx);
    SDL_Event e{};
    e.button.windowID = SDL_GetWindowID(impl_->window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(at.x));
    e.button.y = static_cast<Sint32>(std::lround(at.y));
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.type = SDL_MOUSEBUTTONDOWN;
    e.button.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so the same one can be changed and queued again as the
    // release.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

// From y = 100 to 180 the eight moves are 10 virtual pixels each. The first stays within the tap
// limit, the second starts the drag and scrolls 20, and the other six bring the total to 80, give
// or take the rounding to window points. A path no longer than the limit ends as a click.
void GameWindow::PushDrag(render::Point fromVirtualPx, render::Point toVirtualPx) const {
    constexpr int kSteps = 8;
    SDL_Event e{};
    const Uint32 id = SDL_GetWindowID(impl_->window);
    auto at = [&](int step) {
        const float t = static_cast<float>(step) / kSteps;
        return impl_->ToWindow({fromVirtualPx.x + (toVirtualPx.x - fromVirtualPx.x) * t,
                                fromVirtualPx.y + (toVirtualPx.y - fromVirtualPx.y) * t});
    };
    const render::Point from = at(0);
    e.type = e.button.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<Sint32>(std::lround(from.x));
    e.button.y = static_cast<Sint32>(std::lround(from.y));
    SDL_PushEvent(&e);
    for (int step = 1; step <= kSteps; ++step) {
        const render::Point p = at(step);
        // SDL_Event is a union, so what the button event left behind would otherwise be read as
        // fields of the motion event.
        e = SDL_Event{};
        e.type = e.motion.type = SDL_MOUSEMOTION;
        e.motion.windowID = id;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<Sint32>(std::lround(p.x));
        e.motion.y = static_cast<Sint32>(std::lround(p.y));
        SDL_PushEvent(&e);
    }
    const render::Point to = at(kSteps);
    e = SDL_Event{};
    e.type = e.button.type = SDL_MOUSEBUTTONUP;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_RELEASED;
    e.button.x = static_cast<Sint32>(std::lround(to.x));
    e.button.y = static_cast<Sint32>(std::lround(to.y));
    SDL_PushEvent(&e);
}

void GameWindow::PushWheel(render::Point virtualPx, float notches) const {
    const render::Point at = impl_->ToWindow(virtualPx);
    SDL_Event e{};
    e.type = e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(impl_->window);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // Drops the fraction, which Handle does not miss because it reads preciseY: half a notch still
    // scrolls 30 virtual pixels.
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.mouseX = static_cast<Sint32>(std::lround(at.x));
    e.wheel.mouseY = static_cast<Sint32>(std::lround(at.y));
    SDL_PushEvent(&e);
}

// SDL's lookup ignores case, so "A" finds the key that KeyName names "A". An unknown name gives a
// key without a meaning, and nothing happens. The zeroed repeat field matters, as Handle ignores
// repeats; no key-up is queued because Handle does not act on one.
void GameWindow::PushKey(const std::string& key) const {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(impl_->window);
    e.key.keysym.sym = key == "Escape" ? SDLK_ESCAPE : SDL_GetKeyFromName(key.c_str());
    SDL_PushEvent(&e);
}

// Reads the title back from SDL rather than from the cached caption; empty before the window
// exists.
std::string GameWindow::Title() const {
    return impl_->window != nullptr ? SDL_GetWindowTitle(impl_->window) : "";
}

// Leaves the real keyboard focus alone: only the event is queued, and the game pauses or resumes
// when the next Step handles it.
void GameWindow::PushFocus(bool gained) const {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(impl_->window);
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

// Needs no window, hence static; the quit handling runs in the Step that takes the event from the
// queue.
void GameWindow::PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

bool ShowErrorBox(const std::string& title, const std::string& message) {
    // The null parent lets the box stand alone, without a game window. SDL returns 0 on success,
    // which becomes true here.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace sdl
