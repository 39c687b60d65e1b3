// The app's version against the one published in the realtime database: which notice, if any.
#pragma once

#include <string>
#include <string_view>

struct VersionVerdict {
    int kind = 0;           // 0 no notice, 1 optional update, 2 required update
    std::string debugLine;  // for the debug log when a comparison found no newer version
};

VersionVerdict CompareVersions(std::string_view app, std::string_view published);

// The published value comes from outside: only a short dotted text of 1 to 9 digit parts is taken.
bool IsPublishedVersionText(std::string_view text);
