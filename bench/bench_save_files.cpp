// Write and read of each save file, for a game well under way; writes with and without the flush to
// the disk. The counter "bytes" is the size of the file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/file_save_load.h"
#include "persistence/save_files.h"
#include "platform/app/local_clock.h"
#include "platform/engine/scene.h"
#include "platform/files/atomic_file.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_data.h"

namespace {

// The owners of the files in a scene of their own, over a data folder that is removed at exit.
class PlayedGame {
  public:
    // Order matters here: the folder exists and the state is reset before any manager is made, and
    // the played values go in after the reads, so that nothing the reads load replaces them.
    PlayedGame() {
        // The process id in the name keeps two runs at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("zibbet-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ClsData::ResetToInitial();
        ClsData::IsShowDebug = false;
        ClsData::G_RootPAthpersistentDataPath = folder_.string();
        app::LocalClock::SetStart(1'772'366'400);

        scene_ = std::make_unique<engine::Scene>();
        auto& managers = scene_->Create("Managers");
        auto& files = managers.CreateChild("FileSaveLoad").AddBehaviour<FileSaveLoad>();
        auto& items = managers.CreateChild("ClsItemCreate").AddBehaviour<ClsItemCreate>();
        auto& reinforce = managers.CreateChild("ClsReinForceCteate").AddBehaviour<ClsReinForceCteate>();
        auto& levels = managers.CreateChild("ClsNemoLevelUpCreate").AddBehaviour<ClsNemoLevelUpCreate>();
        auto& quests = managers.CreateChild("ClsQuestCreate").AddBehaviour<ClsQuestCreate>();
        // FileSaveLoad gets pointers to lists that stay members of the other managers. The loops
        // further down fill those same lists through their owners, which is how the values reach
        // the writers without another hand-over.
        files.LstItemData = &items.LstItemData;
        files.LstReinForceData = &reinforce.LstReinForceData;
        files.LstNemoLevelUpData = &levels.LstNemoLevelUpData;
        files.LstQuestData = &quests.LstQuestData;
        // A new game's reads, which the writers wait for.
        for (const auto read :
             {&FileSaveLoad::ReadFileGame2, &FileSaveLoad::ReadFileGame, &FileSaveLoad::ReadFileSetting,
              &FileSaveLoad::ReadFileBattleInfo, &FileSaveLoad::ReadFileWaitNemo, &FileSaveLoad::ReadFileAD,
              &FileSaveLoad::ReadFileNemo, &FileSaveLoad::ReadFileNemoCreate, &FileSaveLoad::ReadFileItem,
              &FileSaveLoad::ReadFileNemoLevelUP, &FileSaveLoad::ReadFileReinForce,
              &FileSaveLoad::ReadFileQuest})
            (files.*read)();

        // A number of 36 digits, too large for any built-in integer, so it goes in as text.
        const BigInteger rich = BigInteger::Parse("123456789012345678901234567890123456");
        ClsData::PlayGameInfo = {rich, BigInteger(987654321), BigInteger(123456), 4000, 35, 86400.5f, 120,
                                 24};
        ClsData::PlayGameInfo2.G_OfflineAmt = BigInteger::Parse("98765432109876");
        ClsData::PlayBattleInfo = {1234, 1300, 1224};
        ClsData::PlayNemoCreateInfo = {BigInteger(45000), BigInteger(38000), BigInteger(250000)};
        ClsData::PlayWaitNemoInfo = {12, 40, 4.0f, 2.5f, "", 30, 8};
        ClsData::gridUse.assign(40, 0);
        // The first thirty cells count down from 24 to 5 and start over: cell 0 holds 24, cell 19
        // holds 5, cell 20 holds 24 again and cell 29 holds 15. The last ten stay 0.
        for (int i = 0; i < 30; ++i) ClsData::gridUse[static_cast<std::size_t>(i)] = 24 - i % 20;
        for (auto& row : items.LstItemData) {
            row.Level = 40;
            row.Value = BigInteger(400);
            row.Cond = BigInteger(123456789);
            row.CoolTime = 30;
        }
        for (auto& row : reinforce.LstReinForceData) {
            row.Level = 21;
            row.Cond = rich;
        }
        // attack and price grow by 99 % per rank, as the unit table's do
        BigInteger attack(12);
        BigInteger price(400);
        for (auto& row : levels.LstNemoLevelUpData) {
            // The whole row is replaced; its own rank is read into the new value first and so
            // survives.
            row = {row.Rank, 7, BigInteger(100), attack, BigInteger(20), price};
            attack = (attack * 199).DivPow10(2);
            // Multiplying before dividing keeps the growth in whole numbers: a price of 400
            // becomes 79600, then 796 for the next row.
            price = (price * 199).DivPow10(2);
        }
        for (auto& row : quests.LstQuestData) row.Level = 12;
    }
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;
    ~PlayedGame() {
        // The scene and its managers go before the folder they write to. The removal takes an
        // error code because an exception must not leave a destructor.
        scene_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The name is joined as plain text, with no separator put in. Joining with the path operator
    // instead would drop the folder for a name that starts with a slash. A file that does not
    // exist makes file_size throw.
    std::uintmax_t SizeOf(std::string_view file) const {
        return std::filesystem::file_size(folder_.string() + std::string(file));
    }
    // The log stays in the folder once written, so one logged error also marks the benchmarks that
    // finish after it.
    bool Logged() const { return std::filesystem::exists(folder_ / "ErrorLog.log"); }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Scene> scene_;
};

// Built on the first call, not at program start, so listing the benchmarks creates no folder.
// Later calls share the one game, and its destructor runs at normal exit.
PlayedGame& Game() {
    static PlayedGame game;
    return game;
}

// One row of the table below. Both member pointers have to belong to the file named beside them,
// since the size reported after either is taken from that name.
struct SaveFile {
    const char* name;
    std::string_view file;
    void (FileSaveLoad::*write)();
    FileSaveLoad::ReadResult (FileSaveLoad::*read)();
};

// Each of the twelve rows becomes three benchmarks, 36 in all. The registered functions keep
// references to these rows, so the table has to live as long as the program.
const SaveFile kFiles[] = {
    {"Setting", save_files::kSetting, &FileSaveLoad::WriteFileSetting, &FileSaveLoad::ReadFileSetting},
    {"BattleInfo", save_files::kBattleInfo, &FileSaveLoad::WriteFileBattleInfo,
     &FileSaveLoad::ReadFileBattleInfo},
    {"Game", save_files::kGame, &FileSaveLoad::WriteFileGame, &FileSaveLoad::ReadFileGame},
    {"Game2", save_files::kGame2, &FileSaveLoad::WriteFileGame2, &FileSaveLoad::ReadFileGame2},
    {"AD", save_files::kAd, &FileSaveLoad::WriteFileAD, &FileSaveLoad::ReadFileAD},
    {"NemoCreate", save_files::kNemoCreate, &FileSaveLoad::WriteFileNemoCreate,
     &FileSaveLoad::ReadFileNemoCreate},
    {"WaitNemo", save_files::kWaitNemo, &FileSaveLoad::WriteFileWaitNemo, &FileSaveLoad::ReadFileWaitNemo},
    {"Nemo", save_files::kNemo, &FileSaveLoad::WriteFileNemo, &FileSaveLoad::ReadFileNemo},
    {"Quest", save_files::kQuest, &FileSaveLoad::WriteFileQuest, &FileSaveLoad::ReadFileQuest},
    {"Item", save_files::kItem, &FileSaveLoad::WriteFileFileItem, &FileSaveLoad::ReadFileItem},
    {"ReinForce", save_files::kReinForce, &FileSaveLoad::WriteFileReinForce,
     &FileSaveLoad::ReadFileReinForce},
    {"NemoLevelUP", save_files::kNemoLevelUp, &FileSaveLoad::WriteFileNemoLevelUP,
     &FileSaveLoad::ReadFileNemoLevelUP},
};

// Called after the timing loop, so looking up the size and the log costs no measured time.
void Finish(benchmark::State& state, const SaveFile& file) {
    state.counters["bytes"] = static_cast<double>(Game().SizeOf(file.file));
    if (Game().Logged()) state.SkipWithError("an operation logged an error");
}

void Write(benchmark::State& state, const SaveFile& file, bool flush) {
    // Builds the game if this is the first benchmark to run, as happens with a filter. It has to
    // come before the first use of FileSaveLoad::instance, and outside the loop so that the setup
    // is not timed.
    Game();
    FileSaveLoad::instance->SetFlushToDisk(flush);
    // The whole replacement: handed to the writer, then on the disk.
    for ([[maybe_unused]] auto _ : state) {
        (FileSaveLoad::instance->*file.write)();
        // Without this wait inside the loop, the time would cover just the hand-over to the
        // writer, and the two flush settings could not be compared.
        FileSaveLoad::instance->WaitUntilWritten();
    }
    // The setting sits on the instance that all benchmarks share, so it is put back before the
    // next one runs.
    FileSaveLoad::instance->SetFlushToDisk(true);
    Finish(state, file);
}

void Read(benchmark::State& state, const SaveFile& file) {
    Game();
    (FileSaveLoad::instance->*file.write)();
    for ([[maybe_unused]] auto _ : state) (FileSaveLoad::instance->*file.read)();
    Finish(state, file);
}

// Initialising this constant registers the benchmarks before main starts, as their names are put
// together from the table at run time. The value itself is not needed.
[[maybe_unused]] const bool kRegistered = [] {
    for (const SaveFile& file : kFiles) {
        const std::string name = file.name;
        // The capture refers to the table's row, not to the loop variable, so it is still valid
        // when the benchmark runs after this loop has ended.
        benchmark::RegisterBenchmark(("Write/" + name + "/fsync").c_str(), [&file](benchmark::State& state) {
            Write(state, file, true);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Write/" + name + "/no_fsync").c_str(), [&file](
                                                                                  benchmark::State& state) {
            Write(state, file, false);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Read/" + name).c_str(), [&file](benchmark::State& state) {
            Read(state, file);
        })->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
