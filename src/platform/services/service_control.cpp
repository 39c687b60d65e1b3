/*
 * Turns control text into rules and folds the rules that match one call into a Verdict.
 * ParseControlText cuts comments, splits each line into words and hands them to ParseLine, whose
 * complaint it rethrows with the line number. Judge keeps no count of calls: the ordinal comes
 * from its caller.
 */
#include "platform/services/service_control.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

namespace services {
namespace {

constexpr int kMaxDelayFrames = 1'000'000;

struct CallName {
    const char* name;
    ServiceCall call;
};
constexpr CallName kCallNames[] = {
    {"any", ServiceCall::Any},
    {"activate", ServiceCall::Activate},
    {"sign-in", ServiceCall::SignIn},
    {"load-scores", ServiceCall::LoadScores},
    {"report-score", ServiceCall::ReportScore},
    {"leaderboard-screen", ServiceCall::LeaderboardScreen},
    {"open", ServiceCall::Open},
    {"commit", ServiceCall::Commit},
    {"read", ServiceCall::Read},
    {"read-set", ServiceCall::ReadSet},
    {"commit-set", ServiceCall::CommitSet},
};

// from_chars accepts no leading space or plus sign and reports int overflow. The end check refuses
// leftovers, so "30x" gives nothing instead of 30.
std::optional<int> WholeNumber(const std::string& word, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

ControlRule ParseLine(const std::vector<std::string>& words) {
    ControlRule rule;
    // Index of the first word not yet used. For "delay 5 open 2" it goes 1, 2, 3, 4 and ends at
    // the word count; anything less at the end means too many words.
    std::size_t next = 1;
    if (words[0] == "fail" || words[0] == "never") {
        rule.action = words[0] == "fail" ? ControlRule::Action::Fail : ControlRule::Action::Never;
    } else if (words[0] == "delay") {
        rule.action = ControlRule::Action::Delay;
        const auto frames = words.size() > 1 ? WholeNumber(words[1], 0, kMaxDelayFrames) : std::nullopt;
        if (!frames) throw std::invalid_argument("delay needs a number of frames");
        rule.delayFrames = *frames;
        next = 2;
    } else {
        throw std::invalid_argument("unknown action '" + words[0] + "' (fail, never or delay)");
    }
    // Only a delay may leave out the call, which then stays Any. A call number must follow a call,
    // so "delay 5 2" fails with unknown call '2'.
    if (next < words.size()) {
        const auto call = ServiceCallFromName(words[next]);
        if (!call) throw std::invalid_argument("unknown call '" + words[next] + "'");
        rule.call = *call;
        ++next;
    } else if (rule.action != ControlRule::Action::Delay) {
        throw std::invalid_argument(words[0] + " needs a call");
    }
    if (next < words.size()) {
        // Starts at 1 because Judge reads an nth of 0 as every call.
        const auto nth = WholeNumber(words[next], 1, 1'000'000'000);
        if (!nth) throw std::invalid_argument("'" + words[next] + "' is not a call number from 1");
        rule.nth = *nth;
        ++next;
    }
    if (next < words.size()) throw std::invalid_argument("too many words");
    return rule;
}

}  // namespace

std::optional<ServiceCall> ServiceCallFromName(std::string_view name) {
    for (const CallName& entry : kCallNames)
        if (name == entry.name) return entry.call;
    return std::nullopt;
}

std::vector<ControlRule> ParseControlText(std::string_view text) {
    std::vector<ControlRule> rules;
    std::istringstream lines{std::string(text)};
    std::string line;
    // Counted in the loop header so that skipped blank and comment lines still count and the
    // message gives the line's place in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) words.push_back(word);
        // ParseLine reads words[0] unchecked, so a line without words must not reach it.
        if (words.empty()) continue;
        try {
            rules.push_back(ParseLine(words));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("control file line " + std::to_string(number) + ": " + e.what());
        }
    }
    return rules;
}

// Every rule is looked at and none ends the search, so one verdict can hold fail, never and a
// delay together. Delays of 30 and 5 frames give 30, not 35.
Verdict Judge(const std::vector<ControlRule>& rules, ServiceCall call, int ordinal) {
    Verdict verdict;
    for (const ControlRule& rule : rules) {
        if (rule.call != ServiceCall::Any && rule.call != call) continue;
        if (rule.nth != 0 && rule.nth != ordinal) continue;
        switch (rule.action) {
            case ControlRule::Action::Fail:
                verdict.fail = true;
                break;
            case ControlRule::Action::Never:
                verdict.never = true;
                break;
            case ControlRule::Action::Delay:
                verdict.delayFrames = std::max(verdict.delayFrames, rule.delayFrames);
                break;
        }
    }
    return verdict;
}

}  // namespace services
