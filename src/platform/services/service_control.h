// Test controls of the local games service: make a call fail, delay its answer, or never answer it.
// Rules come from the C++ API and from the text file "control" in the service folder, e.g.
//     fail sign-in          every sign-in fails
//     fail read 8           the 8th read of this service object fails
//     never commit 2        the 2nd commit is never answered
//     delay 30              every answer arrives 30 frames later than it would
//     delay 5 open          answers to opens arrive 5 frames later
//     fail read-set         every read of a saved-game set fails (commit-set: every set commit)
// Where several delays apply, the longest counts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class ServiceCall {
    Any,
    Activate,
    SignIn,
    LoadScores,
    ReportScore,
    LeaderboardScreen,
    Open,
    Commit,
    Read,
    ReadSet,
    CommitSet
};
std::optional<ServiceCall> ServiceCallFromName(std::string_view name);

struct ControlRule {
    enum class Action { Fail, Never, Delay } action = Action::Fail;
    ServiceCall call = ServiceCall::Any;
    int nth = 0;          // 0: every call of that kind, else only the nth (from 1)
    int delayFrames = 0;  // for Delay
};

// What the rules say about one call.
struct Verdict {
    bool fail = false;
    bool never = false;
    int delayFrames = 0;
};

// Throws std::invalid_argument naming the line for a line it does not understand.
std::vector<ControlRule> ParseControlText(std::string_view text);

Verdict Judge(const std::vector<ControlRule>& rules, ServiceCall call, int ordinal);

}  // namespace services
