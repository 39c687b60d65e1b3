// The game's failure convention: an operation catches its own failure, logs
// "Class::Operation Error=" + message at level 1, and stops there.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "state/log_mgr.h"

namespace guard_detail {

// Runs body; on a failure logs what `prefix()` makes + message and returns false. The prefix is made only
// then, so a guarded call that succeeds takes no memory.
template <class Prefix, class Body>
bool Run(int level, bool toErrorLog, const Prefix& prefix, Body&& body) {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception& e) {
        LogMgr::ShowLog(prefix() + e.what(), toErrorLog, level);
    } catch (...) {
        LogMgr::ShowLog(prefix() + "unknown failure", toErrorLog, level);
    }
    return false;
}

}  // namespace guard_detail

// Runs body; on a failure logs `prefix` + message at `level` (only level 1 reaches the error log
// file) and returns false (what it changed so far stays changed).
template <class Body>
bool GuardTextAtLevel(int level, const std::string& prefix, Body&& body) {
    return guard_detail::Run(
        level, true, [&] { return prefix; }, std::forward<Body>(body));
}

// The usual level: 1.
template <class Body>
bool GuardText(const std::string& prefix, Body&& body) {
    return GuardTextAtLevel(1, prefix, std::forward<Body>(body));
}

// As GuardText, but the line goes to the debug console only, not to the error log.
template <class Body>
bool GuardToDebugLog(const std::string& prefix, Body&& body) {
    return guard_detail::Run(
        1, false, [&] { return prefix; }, std::forward<Body>(body));
}

// The usual form: "Class::Operation Error=" + message.
template <class Body>
bool Guard(const char* cls, const char* operation, Body&& body) {
    return guard_detail::Run(
        1, true, [&] { return std::string(cls) + "::" + operation + " Error="; }, std::forward<Body>(body));
}

// Runs body and swallows any failure without a log; false when it failed.
template <class Body>
bool Quietly(Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return false;
    }
}

// As Guard, for operations that return a value, with the fallback returned on failure.
template <class T, class Body>
T GuardOr(T fallback, const char* cls, const char* operation, Body&& body) {
    T result = fallback;
    if (!Guard(cls, operation, [&] { result = std::forward<Body>(body)(); })) return fallback;
    return result;
}
