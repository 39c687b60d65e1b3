// The start button of the title: loads the rest of the save, builds the play field, starts the wave.
#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"

class ClsStart : public engine::Behaviour {
  public:
    void OnCreated() override;
    void OnTap() override;
    bool HandlesTaps() const override { return true; }

    engine::GameObject* _PanStart = nullptr;
    engine::GameObject* _PanPlay = nullptr;
    engine::GameObject* _PanBaseCreateNemo = nullptr;
    engine::GameObject* _PanBaseNemoUP = nullptr;
    engine::GameObject* _PanBaseReinforce = nullptr;
    engine::GameObject* _PanBaseItem = nullptr;
    engine::GameObject* _PanBaseAd = nullptr;
    engine::GameObject* _PanBaseQuest = nullptr;
    engine::GameObject* _PanBaseSet = nullptr;
};
