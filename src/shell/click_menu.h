// One button of the menu bar: the tapped sprite's name picks the lower panel to bring to the front. The
// creation panel is the home panel; a second tap on the front panel's button returns to it.
#pragma once

#include <functional>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

class ClickMenu : public engine::Behaviour {
  public:
    void OnTap() override;
    bool HandlesTaps() const override { return true; }

    // bringing one panel to the front
    void RunCreateNemo();
    void RunNemoUP();
    void RunReinforce();
    void RunItem();
    void RunSet();
    void RunAD();
    void RunQuest();
    void RunHelp();

    // scene-set: the lower panels
    engine::GameObject* _PanBaseCreateNemo = nullptr;
    engine::GameObject* _PanBaseNemoUP = nullptr;
    engine::GameObject* _PanBaseReinforce = nullptr;
    engine::GameObject* _PanBaseItem = nullptr;
    engine::GameObject* _PanBaseSet = nullptr;
    engine::GameObject* _PanBaseAd = nullptr;
    engine::GameObject* _PanBaseQuest = nullptr;
    engine::GameObject* _PanHelp = nullptr;

    // scene-set: what the owners of the panels' rows run when their panel comes to the front (their
    // refresh routines), and auto play; each is left empty until its owner exists.
    struct Owners {
        std::function<void()> nemoUpStart;
        std::function<void()> reinforceStart;
        std::function<void()> itemStart;
        std::function<void()> adStart;
        std::function<void()> adSlots;  // the reward slots, when the reward panel was not in front
        std::function<void()> questStart;
        std::function<void()> autoStart;
    } owners;

  private:
    // Activates `chosen` and puts every other panel away; `refresh` runs between the two steps, as the
    // rows' routines need their panel active and the positions come last.
    void Bring(engine::GameObject* chosen, const std::function<void()>& refresh,
               const std::function<void()>& beforePlacing = {});
    // The panel's own button: a second tap while it is in front goes home.
    void Switch(engine::GameObject* panel, void (ClickMenu::*run)());
};
