/*
 * Reads a script line by line and turns its commands into calls on the scene, the clock or the
 * hooks. Run hands each line to Execute, which strips the comment, splits off the first word and
 * leaves the rest to that command's branch. A bad argument or a failed action becomes a
 * ScriptError; Run reports it with the line number and returns 2, so later lines do not run. The
 * finished_ flag ends the loop and keeps the quit hook to one call.
 */
#include "platform/headless/script_runner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/app/application.h"
#include "platform/app/local_clock.h"
#include "platform/compat/float_chars.h"
#include "platform/render/tap_dispatch.h"
#include "platform/text/quoted_token.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"

namespace headless {

namespace {

// The '\r' matters for scripts with CRLF line ends, since getline leaves it on the line. A blank
// string gives an empty one.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

double ParseSeconds(const std::string& word, const std::string& command) {
    double value = 0;
    const auto result = compat::FromChars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "5s" fails at the 's'. NaN would pass both range
    // comparisons, which is why isfinite is asked first.
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size() ||
        !std::isfinite(value) || value < 0 || value > 1e7)
        throw ScriptError(command + " needs a number of seconds, not " + text::QuotedToken(word));
    return value;
}

long ParseCount(const std::string& word, const std::string& command,
                const char* what = "a whole number of frames") {
    long value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // The upper bound also fits an int, so the casts in Execute cannot cut a count short.
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size() || value < 0 ||
        value > 100'000'000)
        throw ScriptError(command + " needs " + what + ", not " + text::QuotedToken(word));
    return value;
}

float ParsePixels(const std::string& word, const std::string& command) {
    float value = 0;
    const auto result = compat::FromChars(word.data(), word.data() + word.size(), value);
    // Unlike seconds, a distance may be negative, so the bound is on its size.
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size() ||
        !std::isfinite(value) || std::abs(value) > 100'000)
        throw ScriptError(command + " needs a distance in pixels, not " + text::QuotedToken(word));
    return value;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Scene& scene, ScriptHooks hooks, std::ostream& out, std::ostream& err)
    : scene_(scene), hooks_(std::move(hooks)), out_(out), err_(err) {}

int ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (!finished_ && std::getline(script, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // script.
        ++number;
        try {
            Execute(line);
        } catch (const ScriptError& e) {
            err_ << "script line " << number << ": " << e.what() << '\n';
            return 2;
        }
        // The game itself may ask to quit during a command; the lines after it are then left
        // unread.
        if (app::Application::QuitRequested()) Quit();
    }
    // Does nothing if a quit command or request came first.
    Quit();
    return 0;
}

engine::GameObject& ScriptRunner::FindShown(const std::string& name) const {
    engine::GameObject* found = scene_.Find(name);
    if (found == nullptr) throw ScriptError("no shown object named " + text::QuotedToken(name));
    return *found;
}

void ScriptRunner::Execute(const std::string& rawLine) {
    std::string line = rawLine;
    // A '#' anywhere starts the comment, so a name that contains one cannot be written in a
    // script.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty() || finished_) return;
    std::istringstream words(line);
    std::string command;
    words >> command;
    // Keeps its inner spaces, so tap and text can take names of several words.
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);

    if (command == "tap") {
        if (const std::string error = render::TapObject(scene_, drawList_, FindShown(rest)); !error.empty())
            throw ScriptError("tap " + rest + ": " + error);
    } else if (command == "drag") {
        std::istringstream args(rest);
        std::string name, dx, dy, extra;
        args >> name >> dx >> dy;
        // An empty dy means a word is missing; a fourth word is refused too. Splitting on blanks
        // limits drag to names of one word.
        if (dy.empty() || args >> extra) throw ScriptError("drag needs a name and two distances in pixels");
        const std::string error = render::DragObject(scene_, drawList_, FindShown(name),
                                                     ParsePixels(dx, command), ParsePixels(dy, command));
        if (!error.empty()) throw ScriptError("drag " + name + ": " + error);
    } else if (command == "scroll") {
        // Splits at the last space, so "scroll High scores 12" gives the name "High scores" and
        // row 12.
        const auto space = rest.find_last_of(' ');
        if (space == std::string::npos) throw ScriptError("scroll needs a list's name and a row");
        const std::string name = Trim(rest.substr(0, space));
        const auto row = ParseCount(rest.substr(space + 1), command, "a row number");
        if (const std::string error = render::ScrollToRow(scene_, FindShown(name), static_cast<int>(row));
            !error.empty())
            throw ScriptError("scroll " + name + ": " + error);
    } else if (command == "wait") {
        scene_.RunSeconds(ParseSeconds(rest, command));
    } else if (command == "frames") {
        scene_.RunFrames(static_cast<int>(ParseCount(rest, command)));
    } else if (command == "background") {
        // Parsed before the pause, so a bad number cannot leave the scene paused. No frames run in
        // between: only the clock moves.
        const double seconds = ParseSeconds(rest, command);
        scene_.SendPause(true);
        app::LocalClock::AdvanceSeconds(seconds);
        scene_.SendPause(false);
    } else if (command == "clock") {
        app::LocalClock::AdvanceSeconds(ParseSeconds(rest, command));
    } else if (command == "toggle") {
        const auto space = rest.find_last_of(' ');
        // Without a space the state is empty and the next line throws, so `space` is a real
        // position when the name is cut out.
        const std::string state = space == std::string::npos ? "" : rest.substr(space + 1);
        if (state != "on" && state != "off") throw ScriptError("toggle needs a name and on or off");
        const std::string name = Trim(rest.substr(0, space));
        auto* toggle = FindShown(name).GetBehaviour<ui::Toggle>();
        if (toggle == nullptr) throw ScriptError(text::QuotedToken(name) + " is not a toggle");
        toggle->Set(state == "on");
    } else if (command == "text") {
        auto* label = FindShown(rest).GetBehaviour<ui::Label>();
        if (label == nullptr) throw ScriptError(text::QuotedToken(rest) + " is not a label");
        out_ << label->text << '\n';
    } else if (command == "dump") {
        // Calling an empty std::function would throw something other than ScriptError, which Run
        // does not catch.
        if (!hooks_.dump) throw ScriptError("dump is not available");
        out_ << hooks_.dump() << '\n';
    } else if (command == "screenshot") {
        if (rest.empty()) throw ScriptError("screenshot needs a file name");
        if (!hooks_.screenshot) throw ScriptError("screenshot is not available yet");
        if (const std::string error = hooks_.screenshot(rest); !error.empty()) throw ScriptError(error);
    } else if (command == "quit") {
        Quit();
    } else {
        throw ScriptError("unknown command " + text::QuotedToken(command));
    }
    // Whoever reads the output sees each command's result before the next command starts.
    out_.flush();
}

void ScriptRunner::Quit() {
    if (finished_) return;
    // Set before the hook runs, so a hook that gets back here does not start the quit handling
    // again.
    finished_ = true;
    if (hooks_.quit) hooks_.quit();
}

}  // namespace headless
