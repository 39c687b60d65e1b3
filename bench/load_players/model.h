// The players' model: what one online player sends, and when. Every action is one request; the
// whole timetable is drawn before the run, so the server's speed cannot change when requests go out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace load {

enum class Action { SignIn, ReportScore, ViewLeaderboard, CloudSave };
inline constexpr int kActions = 4;

// The route each action calls, as the protocol names it: the report's endpoint names.
const char* EndpointName(Action action);

// Seconds between two of the action's requests at rate scale 1.
double PeriodSeconds(Action action);

struct Planned {
    double atSeconds;  // from the start of the run
    Action action;
    bool reconnect;  // on a new connection: a player coming back
};

// One player's requests in [0, duration): each action on its own period, divided by `rateScale`, at a
// random phase. With `rushSeconds`, the player first comes back at a random moment of the rush (a new
// connection and a sign-in) and starts its periods from there.
std::vector<Planned> Timetable(std::uint64_t seed, int player, double durationSeconds, double rateScale,
                               double rushSeconds);

// The requests per second of `players` at `rateScale`, for the printout.
double ModelRate(int players, double rateScale);

}  // namespace load
