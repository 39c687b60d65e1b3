// A mutated set of the twelve save files as one folder, and the game started on it: the title's and the
// game start's reads, then two seconds of play. Besides not crashing, the start writes at most one log
// line per file (and one for a board cut to size), and the play none.
// Input: for each save file in turn, a 2-byte little-endian length and that many bytes; a length of 0
// or the end of the input means no file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/scene_composition.h"
#include "persistence/save_files.h"
#include "platform/app/data_paths.h"
#include "platform/app/local_clock.h"
#include "platform/app/random.h"
#include "platform/engine/scene.h"
#include "state/cls_data.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::temp_directory_path() / ("zibbet-fuzz-folder-" + std::to_string(::getpid()));

std::size_t LogLines() {
    std::ifstream in(kRoot / "Data" / "ErrorLog.log");
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    fs::remove_all(kRoot, ignored);
    fs::create_directories(kRoot / "Data");
    std::size_t at = 0;
    for (const std::string_view file : save_files::kAll) {
        if (at + 2 > size) break;
        const std::size_t length = std::min<std::size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
        at += 2;
        if (length > 0) {
            std::ofstream((kRoot / "Data").string() + std::string(file), std::ios::binary)
                .write(reinterpret_cast<const char*>(data + at), static_cast<std::streamsize>(length));
        }
        at += length;
    }

    app::DataPaths::SetPersistentDataPath(kRoot.string());
    app::LocalClock::SetStart(1'772'366'400);  // 2026-03-01 12:00:00, the time of the kept saves
    app::Random::Seed(1);
    ClsData::ResetToInitial();
    ClsData::IsShowDebug = false;
    {
        engine::Scene scene;
        ComposeScene(scene);
        scene.RunSeconds(1.1);  // the logo
        if (auto* start = scene.Find("BtnStart")) scene.Tap(*start);
        const std::size_t atStart = LogLines();
        if (atStart > save_files::kAll.size() + 1) {
            std::fprintf(stderr, "%zu log lines at the start\n", atStart);
            std::abort();
        }
        scene.RunSeconds(2);
        if (LogLines() != atStart) {
            std::fprintf(stderr, "%zu log lines while playing\n", LogLines() - atStart);
            std::abort();
        }
    }
    return 0;
}
