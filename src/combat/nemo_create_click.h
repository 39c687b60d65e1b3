// The creation buttons: a free waiting unit, units bought with diamonds, fragments or money,
// and the board's compaction.
#pragma once

#include <string>

#include "platform/engine/behaviour.h"

class NemoCreateClick : public engine::Behaviour {
  public:
    void OnTap() override;
    bool HandlesTaps() const override { return true; }
    // Rank value of a new unit: 1 .. G_NemoCreateUPCount, uniformly.
    static int NewRank();
    // The creation buttons by what they pay with; None for any other name.
    enum class Button { None, Waiting, RedDia, Fragment, Money };
    static Button ButtonNamed(const std::string& name);
    // Whether a tap on the creation button would place a unit now: a waiting unit or a price the
    // purse can pay, and a free open cell. Reads only; the compaction button places nothing.
    static bool WouldPlace(Button button);

    std::string sname;
};

// A widget that places a rank-1 waiting unit or merges the cell its panel is named after.
class NemoMergeClick : public engine::Behaviour {
  public:
    void OnFirstShown() override;
    void OnTap() override;
    bool HandlesTaps() const override { return true; }

    std::string sname;
};
