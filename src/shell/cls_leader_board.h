// The handler of the leaderboard and cloud buttons: the name of its object selects what a tap does.
#pragma once

#include "platform/engine/behaviour.h"

class ClsLeaderBoard : public engine::Behaviour {
  public:
    void OnTap() override;
    bool HandlesTaps() const override { return true; }

  private:
    static void CloseCloudPopup();
};
