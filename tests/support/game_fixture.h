// A fresh headless game in a temporary data folder, driven by frames and taps.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"
#include "support/temp_folder.h"

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the scene as the game does; the title's reads run here.
    void Compose();
    // Quits the running scene (its quit handling runs) and builds a new one on the same folder.
    void Restart();
    // Taps as a player's click at the centre of the object's widget; throws if the click would not reach it.
    void Tap(const std::string& name);
    // Drags the list that holds the object until the object's row is at the list's top (or the list's end).
    void ScrollIntoView(const std::string& name);
    // Waits out the logo, then taps start.
    void StartGame();
    void RunFrames(int n) { scene_->RunFrames(n); }
    void RunSeconds(double s) { scene_->RunSeconds(s); }
    engine::GameObject& Find(const std::string& name);
    // The path of a save file, once the writes handed over so far are on the disk.
    std::string SaveFile(std::string_view name) const;
    engine::Scene& Scene() { return *scene_; }

    // A screen a player reaches from the one before it.
    struct Screen {
        const char* name;
        std::function<void()> reach;
    };
    // Every panel and popup in turn, from the title to the offline earnings of a later start;
    // `speak` sets the language again after that restart.
    std::vector<Screen> EveryScreen(const std::function<void()>& speak);

    // A fresh one at every SetUp, so a test that sets up again starts a new game.
    std::optional<TempFolder> folder_;
    // The game's data folder; a test may move it below the folder to play a second device.
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Scene> scene_;
};
