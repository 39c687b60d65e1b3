// What the cloud popup says at each moment, in the player's language.
#pragma once

#include <string>

namespace cloud {

enum class Moment { SaveAsk, SaveRunning, SaveDone, SaveFailed, LoadAsk, LoadRunning, LoadDone, LoadFailed };

struct PopupText {
    std::string title;
    std::string message;
};

// Korean when LangSelect is 1, English otherwise; the titles are the same in both.
PopupText TextFor(Moment moment, int langSelect);

}  // namespace cloud
