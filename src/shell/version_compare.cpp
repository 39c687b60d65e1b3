/*
 * Compares two dotted version texts part by part and turns the outcome into a notice. A lower
 * first part requires an update, a lower second part offers one, and the third part affects just
 * the log line. Texts that cannot be read give the empty verdict instead of an error.
 */
#include "shell/version_compare.h"

#include <charconv>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    // Empty parts are kept: "1..2" gives "1", "" and "2", and an empty text gives one empty part.
    // The views point into the caller's text, which must outlive them.
    std::size_t from = 0;
    for (std::size_t dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.', from)) {
        parts.push_back(text.substr(from, dot - from));
        from = dot + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

// A whole number, blanks around it allowed; none for anything else.
std::optional<int> Whole(std::string_view part) {
    part = Trim(part);
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

VersionVerdict CompareVersions(std::string_view app, std::string_view published) {
    if (Trim(app) == published) return {};
    const auto a = Split(app);
    const auto p = Split(published);
    if (a.size() < 3 || p.size() < 3) return {};
    const auto a1 = Whole(a[0]), a2 = Whole(a[1]), p1 = Whole(p[0]), p2 = Whole(p[1]);
    if (!a1 || !a2 || !p1 || !p2) return {};
    // App 1.4.0 gets kind 2 against 2.0.0, kind 1 against 1.5.0 and kind 0 against 1.4.9.
    if (*a1 < *p1) return {2, ""};
    if (*a1 == *p1 && *a2 < *p2) return {1, ""};
    // Parsed this late so that an unreadable third part does not suppress either notice above.
    const auto a3 = Whole(a[2]), p3 = Whole(p[2]);
    if (!a3 || !p3) return {};
    if (*a3 < *p3) return {0, "VersionCheckRecv New Version Ignore Update"};
    return {0, "VersionCheckRecv No New Version"};
}

bool IsPublishedVersionText(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (std::string_view part : Split(text)) {
        // Nine digits stay below the int limit of 2147483647, so Whole can read each accepted
        // part.
        if (part.empty() || part.size() > 9) return false;
        for (const char c : part)
            if (c < '0' || c > '9') return false;
    }
    return true;
}
