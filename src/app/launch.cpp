/*
 * Carries the launch options through a whole run: process-wide settings first, then a simulation,
 * a headless script or a window. ApplyLaunchOptions has to come before the run functions, because
 * the save folder they lock follows from the data path it sets. The script run and the windowed
 * run both lock and check that folder before a scene exists, then compose the scene and hand
 * control to the script runner or the main loop. The windowed game is kept alive by the loop's
 * callbacks, not by the stack.
 */
#include "app/launch.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/art/art_warm_up.h"
#include "app/art/game_art.h"
#include "app/desktop_keys.h"
#include "app/effects/feedback.h"
#include "app/frame_log.h"
#include "app/scene_composition.h"
#include "app/simulated_player.h"
#include "app/simulation.h"
#include "app/state_dump.h"
#include "platform/app/data_paths.h"
#include "platform/app/local_clock.h"
#include "platform/app/main_loop.h"
#include "platform/app/page_hooks.h"
#include "platform/app/random.h"
#include "platform/audio/audio_backend.h"
#include "platform/engine/scene.h"
#include "platform/headless/script_runner.h"
#include "platform/sdl/mixer_backend.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/window.h"
#include "platform/services/player_name.h"
#include "platform/services/service_addresses.h"
#include "platform/services/service_url.h"
#include "platform/text/quoted_token.h"
#include "shell/device_link.h"
#include "state/cls_data.h"

namespace {

// The scene of a run; a language given on the command line wins over the saved one.
void Compose(engine::Scene& scene, const LaunchOptions& options) {
    // Composing comes first, so that the option has the last word on the language. "ko" gives 1
    // and any other non-empty value 0.
    ComposeScene(scene);
    if (!options.lang.empty()) ClsData::PlaySetting.LangSelect = options.lang == "ko" ? 1 : 0;
}

std::string SaveFolder() {
    return app::DataPaths::PersistentDataPath() + "/Data";
}

// One turn of the window's run; --auto and --speed2 press start and then their buttons, as a player
// would, and --quit-after closes the window by itself. False once the window has closed.
class WindowRun {
  public:
    // Without a quit time the deadline is simply now and goes unread, because Turn tests the
    // option first. With neither --auto nor --speed2 there is nothing to press, so the start
    // counts as done at once.
    explicit WindowRun(const LaunchOptions& options)
        : options_(options),
          until_(std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(options.quitAfterSeconds.value_or(0)))),
          started_(!options.autoPlay && !options.speed2) {}

    bool Turn(sdl::GameWindow& window, engine::Scene& scene, bool maySleep) {
        if (!(maySleep ? window.Pump() : window.Step())) return false;
        if (!started_) {
            // Looked for again on each turn until it is found; started_ then keeps the presses
            // from being repeated.
            if (engine::GameObject* button = scene.Find("BtnStart")) {
                scene.Tap(*button);
                // Two frames run between the tap and the look at the panel. A panel that exists
                // but stands away from x = 0 is taken as not shown, and its button is left alone.
                scene.RunFrames(2);
                // The time-away credit comes first; taking it once leaves the board to auto play.
                if (const auto* offline = scene.Find("_PanPopOffline"); offline && offline->Position().x == 0)
                    simulated_player::Press(scene, "BtnOfflineCancel");
                if (options_.autoPlay) simulated_player::Press(scene, "ClsGameAuto");
                if (options_.speed2) simulated_player::Press(scene, "ClsGameSpeed");
                started_ = true;
            }
        }
        // This turn still reports true; the run ends when a later Pump or Step returns false, the
        // same way as when the player closes the window.
        if (options_.quitAfterSeconds && std::chrono::steady_clock::now() >= until_)
            sdl::GameWindow::PushQuit();
        return true;
    }

  private:
    // A copy, since the run can outlast the options passed to RunWindowed.
    LaunchOptions options_;
    std::chrono::steady_clock::time_point until_;
    bool started_;
};

}  // namespace

std::optional<data_folder::Lock> TakeDataFolder(std::ostream& err) {
    try {
        // The lock comes first, so the check and the removal of leftovers happen only while this
        // run holds the folder. An unreadable save returns before the removal, which the message
        // relies on when it says that nothing was changed.
        data_folder::Lock lock(SaveFolder());
        if (const auto unreadable = data_folder::FirstUnreadableSave(SaveFolder())) {
            err << "zibbet: a save file cannot be read (" << text::EscapedControls(*unreadable)
                << "); nothing was changed. Let the game read it, or move it away to start its record anew\n";
            return std::nullopt;
        }
        data_folder::RemoveLeftovers(SaveFolder());
        return lock;
    } catch (const std::exception& e) {
        err << "zibbet: " << text::EscapedControls(e.what()) << '\n';
        return std::nullopt;
    }
}

void ApplyLaunchOptions(const LaunchOptions& options) {
    // A simulation plays in a scratch folder of its own.
    const bool needsDataHome = !options.simulateSeconds && options.dataDir.empty();
    // Without a data home, a named data folder keeps its games service beside its saves.
    if (!options.simulateSeconds && !options.dataDir.empty() && options.gamesServiceDir.empty()) {
        // Only whether this call throws matters here; its result is unused. With --data-dir /tmp/z
        // and no data home, the games service goes to /tmp/z/games-service.
        try {
            app::DataPaths::DataHome();
        } catch (const std::runtime_error&) {
            app::DataPaths::SetGamesServicePath(options.dataDir + "/games-service");
        }
    }
    // Stops the launch before any setting has been changed, and adds to the error the options that
    // get round the missing folder.
    if (needsDataHome) {
        try {
            app::DataPaths::DataHome();
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string(e.what()) +
                                     "; set one of them, or name the folders with --data-dir DIR and "
                                     "--games-service-dir DIR");
        }
    }
    if (!options.dataDir.empty()) app::DataPaths::SetPersistentDataPath(options.dataDir);
    if (!options.gamesServiceDir.empty()) app::DataPaths::SetGamesServicePath(options.gamesServiceDir);
    if (options.dbEndpoint) services::ServiceAddresses::SetDatabaseEndpoint(*options.dbEndpoint);
    // An empty URL skips the refusal check and is still set, so giving --games-service an empty
    // value is not the same as leaving it out.
    if (options.gamesService) {
        if (const std::string refusal = services::ServiceUrlRefusal(*options.gamesService);
            !options.gamesService->empty() && !refusal.empty())
            throw std::runtime_error("--games-service " + text::QuotedToken(*options.gamesService) + ": " +
                                     refusal);
        services::ServiceAddresses::SetGamesServiceUrl(*options.gamesService);
    }
    if (!options.playerName.empty()) services::SetPlayerName(options.playerName);
    if (!options.linkCode.empty()) DeviceLink::LinkAtStart(options.linkCode, options.linkReplace);
    app::Random::Seed(options.seedGiven ? options.seed : 0);
    if (options.nowLocalSeconds)
        app::LocalClock::SetStart(*options.nowLocalSeconds);
    else
        app::LocalClock::StartFromSystemClock();
}

int RunHeadless(const LaunchOptions& options) {
    // Branches off before the script is opened or the save folder locked.
    if (options.simulateSeconds) return RunSimulation(options, std::cout);
    // Opened before the game starts, so that a script that cannot run leaves no save behind.
    std::ifstream file;
    if (options.script != "-") {
        const std::string name = text::QuotedToken(options.script);
        std::error_code ignored;
        // Opening a folder as a stream can succeed on some systems and fail only on reading, hence
        // the separate test. The error code keeps a failed lookup from throwing; the open below
        // reports a missing file.
        if (std::filesystem::is_directory(options.script, ignored)) {
            std::cerr << "zibbet: the script " << name << " is a folder, not a file\n";
            return 2;
        }
        file.open(options.script);
        if (!file) {
            std::cerr << "zibbet: cannot open the script " << name << ": " << std::strerror(errno) << '\n';
            return 2;
        }
    }
    // Declared before the scene and so destroyed after it: the folder stays locked until the scene
    // is gone.
    const auto held = TakeDataFolder(std::cerr);
    if (!held) return 2;
    engine::Scene scene;
    // Without a window, a frame waits for answers requested in the frame before: every run alike.
    scene.Answers()->SetWaitForExpected(true);
    Compose(scene, options);
    effects::SetEnabled(options.effects);
    headless::ScriptHooks hooks;
    // The hooks hold the scene by reference, so the runner that owns them is declared after it and
    // destroyed first.
    hooks.dump = [&scene] { return DumpState(scene); };
    hooks.quit = [&scene] { RunQuitHandling(scene); };
    hooks.screenshot = [&scene](const std::string& path) { return sdl::SaveScreenshot(scene, path); };
    headless::ScriptRunner runner(scene, std::move(hooks), std::cout, std::cerr);
    return options.script == "-" ? runner.Run(std::cin) : runner.Run(file);
}

namespace {

// Lives on the heap: in the browser the frames go on after RunWindowed has returned.
struct WindowedGame {
    explicit WindowedGame(data_folder::Lock held) : folder(std::move(held)) {}
    // Members are destroyed from the bottom up, so the order matters: the window refers to the
    // scene and must go before it, and the folder lock is released last.
    data_folder::Lock folder;
    engine::Scene scene;
    std::unique_ptr<sdl::GameWindow> window;
    std::optional<FrameLog> frameLog;
};

}  // namespace

int RunWindowed(const LaunchOptions& options) {
    std::ostringstream refusal;
    auto held = TakeDataFolder(refusal);
    if (!held) {
        std::cerr << refusal.str();
        // The box shows the message without its prefix. Both refusals in TakeDataFolder start with
        // "zibbet: ", and a new one must too, or this would cut off real text.
        sdl::ShowErrorBox("Zibbet Defense", refusal.str().substr(std::string_view("zibbet: ").size()));
        return 2;
    }
    auto game = std::make_shared<WindowedGame>(std::move(*held));
    engine::Scene& scene = game->scene;
    // The window's icon is drawn before the scene exists.
    art::InstallGameArt();
    sdl::WindowOptions windowOptions;
    windowOptions.onQuit = [&scene] { RunQuitHandling(scene); };
    windowOptions.iconImage = "RankNemo01_Clear";
    windowOptions.onKey = [&scene](const std::string& key) { PressDesktopKey(scene, key); };
    windowOptions.caption = WindowCaption;
    game->window = std::make_unique<sdl::GameWindow>(scene, std::move(windowOptions));
    sdl::GameWindow& window = *game->window;
    effects::SetEnabled(true);
    if (!options.frameLog.empty()) {
        try {
            game->frameLog.emplace(options.frameLog);
        } catch (const std::runtime_error& e) {
            std::cerr << "zibbet: " << e.what() << '\n';
            return 2;
        }
        // The pointer leads into the heap object, which stays at one address, so it holds after
        // this function returns.
        window.SetFrameShown([log = &*game->frameLog](const sdl::FrameCost& cost) { log->Add(cost); });
    }
    // The scene is composed only once the window is open, so a failure here returns with the scene
    // still empty.
    if (const std::string error = window.Open(); !error.empty()) {
        std::cerr << "zibbet: cannot open a window (" << error
                  << "); to play without one, run: zibbet --headless --script FILE\n";
        return 1;
    }
    std::string audioError;
    if (auto mixer = sdl::MixerBackend::Open(audioError))
        audio::SetBackend(std::move(mixer));
    else
        std::cerr << "zibbet: no audio device (" << audioError << "); the game runs silent\n";
    Compose(scene, options);
    art::WarmUpArt(scene);
    app::ExposeStateDump([&scene] { return DumpState(scene); });
    app::ExposeTapPoints([&scene](const std::string& name) { return TapPointJson(scene, name); });
    app::OnPageHidden([&window](bool hidden) { window.SetHidden(hidden); });
    auto run = std::make_shared<WindowRun>(options);
    // Both callbacks share ownership of the game, which therefore lives as long as the loop keeps
    // them. The first one's false means that the window has closed; the second does the closing
    // work.
    app::RunMainLoop([game, run](bool maySleep) { return run->Turn(*game->window, game->scene, maySleep); },
                     [game] {
                         audio::SetBackend(nullptr);
                         if (game->frameLog) game->frameLog->Summary(std::cout);
                         // The page outlives the game: nothing may reach its scene or window now.
                         app::OnPageHidden(nullptr);
                         app::ExposeStateDump(nullptr);
                         // Read at the end rather than at launch, so that a language changed
                         // during play is the one passed on.
                         app::GameEnded(ClsData::PlaySetting.LangSelect == 1 ? "ko" : "en");
                     });
    return 0;
}
