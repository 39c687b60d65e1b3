// The player of a simulation: presses the scene's buttons as a player's clicks would.
#pragma once

#include <string>

#include "platform/engine/scene.h"

namespace simulated_player {

// Clicks the object once nothing covers it (a wave's banner shows for a second or two), running
// frames meanwhile; throws std::runtime_error with the reason if it stays out of reach.
void Press(engine::Scene& scene, const std::string& name);

// Closes the offline earnings popup with its cancel button, when it is shown.
void CloseOfflinePopup(engine::Scene& scene);

// Opens the quest panel, claims every quest whose target is met, and goes back to the creation
// panel. Returns the quests claimed.
int ClaimReadyQuests(engine::Scene& scene);

// Quests claimed so far in this game: the levels risen above the first.
int QuestsClaimed();

}  // namespace simulated_player
