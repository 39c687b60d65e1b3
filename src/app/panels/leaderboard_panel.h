// The leaderboard screen: a framed list of rank, name and floor with a close button.
#pragma once

#include "platform/engine/game_object.h"
#include "shell/leaderboard_screen.h"

namespace panels {

engine::GameObject& ComposeLeaderboardPanel(engine::GameObject& layer, LeaderboardScreen& screen);

}  // namespace panels
