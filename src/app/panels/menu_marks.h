// The menu's marks: the quest button's "!" while a quest can be claimed, the reward button's while a
// timed reward is due. They follow the game's state every frame that can be drawn, headless scripts too.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

namespace panels {

class MenuMarks : public engine::Behaviour {
  public:
    MenuMarks(engine::GameObject& questMark, engine::GameObject& rewardMark)
        : questMark_(questMark), rewardMark_(rewardMark) {}
    void Update() override;
    static constexpr bool kLookOnly = true;

    static bool QuestClaimable();
    static bool RewardDue();

  private:
    engine::GameObject& questMark_;
    engine::GameObject& rewardMark_;
};

}  // namespace panels
