// The signed-in player's name: the operating system's user name, made safe to show and store.
#pragma once

#include <string>
#include <string_view>

namespace services {

inline constexpr std::size_t kMaxPlayerNameChars = 64;

// At most 64 characters, control characters removed; bytes that are not UTF-8 are dropped.
std::string SanitizedPlayerName(std::string_view raw);

// The user name of this process's user, from the user database, else $USER; empty if neither.
std::string OsUserName();

// The name this player signs in with: the one the run was given, else the OS user name.
std::string PlayerName();
void SetPlayerName(std::string name);

}  // namespace services
