// What the link-device popups say, in the player's language.
#pragma once

#include <cstdint>
#include <string>

#include "platform/services/games_service.h"

namespace link_texts {

enum class Line {
    CodeTitle,
    CodeMaking,
    CodeHowTo,
    CodeExpired,
    EntryTitle,
    EntryHowTo,
    EntryShort,
    EntrySending,
    ReplaceTitle,
    LinkedTitle,
};

// Korean when LangSelect is 1, English otherwise.
std::string Text(Line line, int langSelect);
std::string MinutesLeft(int seconds, int langSelect);
std::string CodeFailed(const std::string& reason, int langSelect);
// Why a link was refused; for a failure the server did not name, the reason it gave.
std::string Refused(services::LinkRefusal refusal, const std::string& reason, int langSelect);
// The question before a link that leaves this device's own progress behind.
std::string ReplaceQuestion(const services::LinkAnswer& progress, int langSelect);
std::string Linked(const std::string& playerName, int langSelect);

}  // namespace link_texts
