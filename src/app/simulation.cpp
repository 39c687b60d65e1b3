#include "app/simulation.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/scene_composition.h"
#include "platform/app/data_paths.h"
#include "platform/engine/scene.h"
#include "platform/text/quoted_token.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"

namespace {

// A simulation never touches the player's saves unless a folder is named for it. Empty, with the
// reason told, when there is no folder for temporary files.
std::filesystem::path ScratchFolder() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        const char* named = std::getenv("TMPDIR");
        std::cerr << "zibbet: no folder for temporary files (TMPDIR is "
                  << (named != nullptr ? text::QuotedToken(named) : std::string("not set")) << ": "
                  << error.message() << "); set TMPDIR to a folder, or name one with --data-dir DIR\n";
        return {};
    }
    return temporary / ("zibbet-simulate-" + std::to_string(::getpid()));
}

}  // namespace

int RunSimulation(const LaunchOptions& options, std::ostream& out) {
    if (options.autoPlay) {
        std::cerr << "--auto is not available yet\n";
        return 2;
    }
    std::filesystem::path scratch;
    if (options.dataDir.empty()) {
        scratch = ScratchFolder();
        if (scratch.empty()) return 2;
        app::DataPaths::SetPersistentDataPath(scratch.string());
        if (options.gamesServiceDir.empty())
            app::DataPaths::SetGamesServicePath((scratch / "games-service").string());
    }
    const auto started = std::chrono::steady_clock::now();
    long frames = 0;
    {
        engine::Scene scene;
        scene.Answers()->SetWaitForExpected(true);
        ComposeScene(scene);
        scene.Tap(RunTitleUntilStart(scene));
        if (options.speed2) scene.SetTimeScale(2.0f);
        const auto until = scene.GameTicks() + engine::SecondsToTicks(*options.simulateSeconds);
        while (scene.GameTicks() < until) {
            scene.RunFrame();
            ++frames;
        }
        RunQuitHandling(scene);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& game = ClsData::PlayGameInfo;
    out << "game seconds: " << *options.simulateSeconds << '\n'
        << "floor: " << ClsData::PlayBattleInfo.G_CurrFloor << " (best " << ClsData::PlayBattleInfo.G_MaxFloor
        << ")\n"
        << "money: " << game.G_Money.ToString() << " (" << ClsComFun::BigIntDisplay(game.G_Money) << ")\n"
        << "red diamonds: " << game.G_RedDia.ToString() << ", fragments: " << game.G_Fragment.ToString()
        << '\n'
        << "merges: " << game.G_NemoRankUPCount << ", lost waves: " << game.G_NemoReStartCount << '\n'
        << "frames: " << frames << " in " << seconds << " s real time ("
        << (seconds > 0 ? static_cast<double>(frames) / seconds : 0.0) << " frames per real second)\n";
    if (!scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    return 0;
}
