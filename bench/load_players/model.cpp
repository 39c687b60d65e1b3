/*
 * Draws each player's requests in advance from a seeded random generator and fixed periods per
 * action. Timetable and ModelRate both build on PeriodSeconds, so the printed rate follows any
 * change to the periods. The loops cast 0 to kActions - 1 to Action, so the enum must stay without
 * gaps.
 */
#include "model.h"

#include <algorithm>
#include <random>

namespace load {

const char* EndpointName(Action action) {
    switch (action) {
        case Action::SignIn:
            return "POST /v1/sessions";
        case Action::ReportScore:
            return "POST /v1/leaderboards/{id}/scores";
        case Action::ViewLeaderboard:
            return "GET /v1/leaderboards/{id}";
        case Action::CloudSave:
            return "PUT /v1/me/save-set";
    }
    return "";
}

double PeriodSeconds(Action action) {
    switch (action) {
        case Action::SignIn:
            return 30 * 60;  // one sign-in a session
        case Action::ReportScore:
            return 2 * 60;
        case Action::ViewLeaderboard:
            return 5 * 60;
        case Action::CloudSave:
            return 10 * 60;
    }
    return 0;
}

std::vector<Planned> Timetable(std::uint64_t seed, int player, double durationSeconds, double rateScale,
                               double rushSeconds) {
    // Seed and player number alone decide the draws, so a timetable doesn't depend on which
    // process makes it.
    std::mt19937_64 random(seed * 1'000'003 + static_cast<std::uint64_t>(player));
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Planned> plan;
    double from = 0;
    if (rushSeconds > 0) {
        from = unit(random) * rushSeconds;
        plan.push_back({from, Action::SignIn, true});
    }
    for (int a = 0; a < kActions; ++a) {
        const auto action = static_cast<Action>(a);
        const double period = PeriodSeconds(action) / rateScale;
        // A player back from a rush has just signed in; its next sign-in is a session away.
        const double first =
            from + (rushSeconds > 0 && action == Action::SignIn ? period : unit(random) * period);
        // With a period of 60 s, a first request at 15 s and a run of 150 s, requests fall at 15,
        // 75 and 135 s. An action whose first request falls past the end gets none.
        for (int k = 0; first + k * period < durationSeconds; ++k)
            plan.push_back({first + k * period, action, false});
    }
    std::sort(plan.begin(), plan.end(),
              [](const Planned& a, const Planned& b) { return a.atSeconds < b.atSeconds; });
    return plan;
}

// One player averages 1/1800 + 1/120 + 1/300 + 1/600 = 1/72 requests a second, so 7,200 players
// make 100. A rush's extra sign-ins are not included.
double ModelRate(int players, double rateScale) {
    double perPlayer = 0;
    for (int a = 0; a < kActions; ++a) perPlayer += 1 / PeriodSeconds(static_cast<Action>(a));
    return players * perPlayer * rateScale;
}

}  // namespace load
