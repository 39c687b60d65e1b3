/*
 * Runs the whole game without a window for the tests, on a temporary folder, a fixed clock and a
 * fixed random seed, so that runs repeat. Setting up resets the shared state first and then
 * composes the scene; a restart does the same but keeps the folder and the clock, so the next game
 * finds what the last one saved. The helpers find and tap objects by name and throw when that
 * fails, which stops a test at the step that went wrong. The list of screens is a single walk
 * through the game, to be taken in order.
 */
#include "support/game_fixture.h"

#include "app/scene_composition.h"
#include "persistence/file_save_load.h"
#include "platform/app/application.h"
#include "platform/app/data_paths.h"
#include "platform/app/local_clock.h"
#include "platform/app/page_hooks.h"
#include "platform/app/random.h"
#include "platform/render/tap_dispatch.h"
#include "platform/ui/scroll_grid.h"
#include "state/cls_data.h"

void GameFixture::SetUp() {
    // The new folder and the paths into it come first, since the game composed at the end of this
    // method works with them.
    dataDir_ = folder_.emplace("test").Path();
    app::DataPaths::SetPersistentDataPath(dataDir_.string());
    app::DataPaths::SetGamesServicePath((dataDir_ / "games-service").string());
    app::LocalClock::SetStart(1'798'000'000);
    app::Random::Seed(7);
    app::Application::ClearQuitRequest();
    app::SetKeepTrouble("");
    ClsData::ResetToInitial();
    ClsData::IsShowDebug = false;
    Compose();
}

void GameFixture::TearDown() {
    // The scene goes first, while the folder its game saves to still exists.
    scene_.reset();
    folder_.reset();
}

void GameFixture::Compose() {
    scene_ = std::make_unique<engine::Scene>();
    // As a headless run: a frame waits for the answers asked for in the frame before.
    scene_->Answers()->SetWaitForExpected(true);
    ComposeScene(*scene_);
}

void GameFixture::Restart() {
    // Quit handling needs the living scene, so it runs before the reset.
    RunQuitHandling(*scene_);
    scene_.reset();
    ClsData::ResetToInitial();
    ClsData::IsShowDebug = false;
    Compose();
}

engine::GameObject& GameFixture::Find(const std::string& name) {
    engine::GameObject* found = scene_->Find(name);
    if (found == nullptr) throw std::runtime_error("no shown object " + name);
    return *found;
}

void GameFixture::StartGame() {
    scene_->Tap(RunTitleUntilStart(*scene_));
}

void GameFixture::Tap(const std::string& name) {
    render::DrawList list;
    // TapObject returns an error text, empty when the tap worked; throwing keeps a failed tap from
    // passing unnoticed.
    if (const std::string error = render::TapObject(*scene_, list, Find(name)); !error.empty())
        throw std::runtime_error("tap " + name + ": " + error);
}

void GameFixture::ScrollIntoView(const std::string& name) {
    engine::GameObject* row = &Find(name);
    // Climbs from the named object to the ancestor that sits directly in a grid, which is the row
    // to scroll to. Reaching the top without meeting a grid means that the object is in no list.
    while (row->Parent() != nullptr && row->Parent()->GetBehaviour<ui::ScrollGrid>() == nullptr)
        row = row->Parent();
    if (row->Parent() == nullptr) throw std::runtime_error(name + " is not in a list");
    auto& list = *row->Parent()->GetBehaviour<ui::ScrollGrid>();
    // The amount is the distance from the row's y to half the list's height less half a cell: with
    // a height of 600, cells of 100 and y at -450 it is 300 - 50 + 450 = 700.
    list.ScrollBy(list.height / 2 - list.cellHeight / 2 - row->localPosition.y);
}

std::string GameFixture::SaveFile(std::string_view name) const {
    // Waits for pending writes, so that the caller does not read a file that is still being saved.
    if (FileSaveLoad::instance != nullptr) FileSaveLoad::instance->WaitUntilWritten();
    // The name is appended as it is, without a separator: "/a" gives Data/a, while "a" gives
    // Dataa.
    return (dataDir_ / "Data").string() + std::string(name);
}

std::vector<GameFixture::Screen> GameFixture::EveryScreen(const std::function<void()>& speak) {
    // Each step starts from the screen the step before left open and often closes it first, so
    // none can be skipped or moved. The steps hold this, so the fixture must outlive the list.
    return {
        {"title", [this] { RunSeconds(1.2); }},
        {"battle",
         [this] {
             StartGame();
             RunSeconds(1);
             Tap("SprBtnCreateNemoD");
             Tap("SprBtnCreateNemoF");
             RunSeconds(2);
         }},
        {"creation-disabled",
         [this] {
             // With nothing waiting and every currency at zero, creation cannot be paid for; the
             // half second lets the screen take that up.
             ClsData::PlayWaitNemoInfo.G_NemoWaitCount = 0;
             ClsData::PlayGameInfo.G_RedDia = 0;
             ClsData::PlayGameInfo.G_Fragment = 0;
             ClsData::PlayGameInfo.G_Money = 0;
             RunSeconds(0.5);
         }},
        {"levels",
         [this] {
             Tap("SprMenuNemoUp");
             RunFrames(2);
         }},
        {"reinforcements",
         [this] {
             Tap("SprMenuReinforce");
             RunFrames(2);
         }},
        {"items",
         [this] {
             Tap("SprMenuItem");
             RunFrames(2);
         }},
        {"rewards",
         [this] {
             Tap("SprMenuAd");
             RunFrames(2);
         }},
        {"quests",
         [this] {
             Tap("SprMenuQuest");
             RunFrames(2);
         }},
        {"settings",
         [this] {
             Tap("SprMenuSet");
             RunFrames(2);
         }},
        {"statistics",
         [this] {
             Tap("BtnStatistics");
             RunFrames(2);
         }},
        {"cloud-save",
         [this] {
             Tap("BtnStatisticsClose");
             Tap("SprCloudSave");
             RunFrames(2);
         }},
        {"leaderboard",
         [this] {
             Tap("BtnCloudCancel");
             Tap("SprLeaderBoard");
             RunSeconds(1);
         }},
        {"help",
         [this] {
             Tap("BtnLeaderBoardClose");
             Tap("SprHelp");
             RunFrames(2);
         }},
        {"quit",
         [this] {
             Tap("SprHelp");
             Tap("SprMenuQuit");
             RunFrames(2);
         }},
        {"offline",
         [this, speak] {
             Tap("BtnQuitCancel");
             Restart();
             // Called after the restart, which resets ClsData and would undo settings made
             // earlier, and before the game starts. It must hold a function, as calling an empty
             // one throws.
             speak();
             // Moves the clock on by 10800 seconds between the save and the start, so the game
             // finds three hours of absence.
             app::LocalClock::AdvanceSeconds(3 * 3600);
             StartGame();
             RunSeconds(1);
         }},
    };
}
