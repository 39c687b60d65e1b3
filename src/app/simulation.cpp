#include "app/simulation.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/balance_report.h"
#include "app/frame_times.h"
#include "app/launch.h"
#include "app/scene_composition.h"
#include "app/simulated_player.h"
#include "persistence/file_save_load.h"
#include "persistence/save_files.h"
#include "platform/app/data_paths.h"
#include "platform/engine/scene.h"
#include "platform/text/quoted_token.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"

namespace {

// A simulation never touches the player's saves unless a folder is named for it. Empty, with the
// reason told, when there is no folder for temporary files.
std::filesystem::path ScratchFolder() {
    // The error_code form reports a failure without throwing; RunSimulation calls this before its
    // try block, so an exception here would escape it.
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        const char* named = std::getenv("TMPDIR");
        std::cerr << "zibbet: no folder for temporary files (TMPDIR is "
                  << (named != nullptr ? text::QuotedToken(named) : std::string("not set")) << ": "
                  << error.message() << "); set TMPDIR to a folder, or name one with --data-dir DIR\n";
        return {};
    }
    // The process id keeps simulations running side by side apart: process 4321 gets
    // "zibbet-simulate-4321".
    return temporary / ("zibbet-simulate-" + std::to_string(::getpid()));
}

constexpr double kHour = 3600;

// Made before main() runs: the start figure counts from here, whatever the title waited for.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

// Every save written so far in this run.
long Saves() {
    // The counts are running totals, so the saves of one hour are the difference between two
    // calls. With no save object the sum stays 0.
    long written = 0;
    if (FileSaveLoad::instance != nullptr)
        for (std::string_view file : save_files::kAll) written += FileSaveLoad::instance->WriteCount(file);
    return written;
}

std::string ReportTitle(const LaunchOptions& options) {
    std::ostringstream title;
    // Three significant digits: 5400 seconds read "1.5 game hours", 100000 read "27.8".
    title << std::setprecision(3) << *options.simulateSeconds / kHour << " game hours"
          << (options.autoPlay ? ", auto play" : ", no input") << (options.speed2 ? ", double speed" : "");
    return title.str();
}

}  // namespace

int RunSimulation(const LaunchOptions& options, std::ostream& out) {
    std::filesystem::path scratch;
    if (options.dataDir.empty()) {
        scratch = ScratchFolder();
        if (scratch.empty()) return 2;
        app::DataPaths::SetPersistentDataPath(scratch.string());
    }
    // The player's leaderboard must neither take the simulated floors nor lend its best floor.
    if (options.gamesServiceDir.empty()) {
        const std::filesystem::path beside =
            options.dataDir.empty() ? scratch : std::filesystem::path(options.dataDir);
        app::DataPaths::SetGamesServicePath((beside / "games-service").string());
    }
    const auto held = TakeDataFolder(std::cerr);
    if (!held) return 2;
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    Clock::duration toFirstFrame{};
    long frames = 0;
    FrameTimes times;
    std::vector<balance::HourSample> hours;
    try {
        engine::Scene scene;
        scene.Answers()->SetWaitForExpected(true);
        // Nothing ever draws a simulation.
        scene.SetDrawn(false);
        ComposeScene(scene);
        // The scratch folder goes at the end: its saves need no trip to the disk.
        if (!scratch.empty()) FileSaveLoad::instance->SetFlushToDisk(false);
        scene.Tap(RunTitleUntilStart(scene));
        // Saves older than ten minutes greet the player with the money earned meanwhile.
        simulated_player::CloseOfflinePopup(scene);
        // The title's frames have run by now, with whatever they waited for.
        toFirstFrame = Clock::now() - kProcessStart;
        if (options.autoPlay) simulated_player::Press(scene, "ClsGameAuto");
        if (options.speed2) simulated_player::Press(scene, "ClsGameSpeed");
        const engine::Ticks start = scene.GameTicks();
        const auto until = start + engine::SecondsToTicks(*options.simulateSeconds);
        long saved = Saves();
        hours.push_back(balance::Take(0, 0));
        while (scene.GameTicks() < until) {
            const auto before = Clock::now();
            scene.RunFrame();
            times.Add(Clock::now() - before);
            ++frames;
            const auto hour = static_cast<int>((scene.GameTicks() - start) / engine::SecondsToTicks(kHour));
            if (hour <= hours.back().hour) continue;
            // Who plays with auto play looks in now and then, and takes what the quests offer.
            if (options.autoPlay) simulated_player::ClaimReadyQuests(scene);
            hours.push_back(balance::Take(hour, Saves() - saved));
            hours.back().questsClaimed = simulated_player::QuestsClaimed();
            saved = Saves();
        }
        RunQuitHandling(scene);
    } catch (const std::exception& e) {
        std::cerr << "zibbet: " << text::EscapedControls(e.what()) << '\n';
        return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const auto& game = ClsData::PlayGameInfo;
    if (hours.size() > 1) balance::PrintTable(hours, out);
    out << "game seconds: " << *options.simulateSeconds << '\n'
        << "floor: " << ClsData::PlayBattleInfo.G_CurrFloor << " (best " << ClsData::PlayBattleInfo.G_MaxFloor
        << ")\n"
        << "money: " << game.G_Money.ToString() << " (" << ClsComFun::BigIntDisplay(game.G_Money) << ")\n"
        << "red diamonds: " << game.G_RedDia.ToString() << ", fragments: " << game.G_Fragment.ToString()
        << '\n'
        << "highest rank: " << game.G_MaxRank << ", quests claimed: " << hours.back().questsClaimed << '\n'
        << "merges: " << game.G_NemoRankUPCount << ", lost waves: " << game.G_NemoReStartCount << '\n'
        << "frames: " << frames << " in " << seconds << " s real time ("
        << (seconds > 0 ? static_cast<double>(frames) / seconds : 0.0) << " frames per real second, "
        << (seconds > 0 ? *options.simulateSeconds / seconds : 0.0) << " game s per real s)\n"
        << "start to the first frame: " << std::chrono::duration<double, std::milli>(toFirstFrame).count()
        << " ms\n";
    times.Print(out);
    int status = 0;
    if (!options.reportPath.empty()) {
        if (const std::string error = balance::DrawChart(hours, ReportTitle(options), options.reportPath);
            !error.empty()) {
            std::cerr << "zibbet: cannot draw the report " << text::QuotedToken(options.reportPath) << ": "
                      << error << '\n';
            status = 1;
        }
    }
    if (!scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    return status;
}
