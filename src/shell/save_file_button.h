// The settings panel's export and import of the game as a file, where the platform hands files to
// the player (the browser): the twelve records in the export form, and an import taken with the
// checks and effects of a cloud load. The name of its object selects what a tap does.
#pragma once

#include <string>

#include "platform/engine/behaviour.h"

class SaveFileButton : public engine::Behaviour {
  public:
    void OnTap() override;
    bool HandlesTaps() const override { return true; }

    // What an import does with the picked file's text (or why there is none).
    static void Import(const std::string& text, const std::string& failure);
};
