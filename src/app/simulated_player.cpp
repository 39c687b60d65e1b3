#include "app/simulated_player.h"

#include <stdexcept>

#include "platform/render/tap_dispatch.h"
#include "platform/ui/sprite.h"
#include "progression/cls_quest_create.h"

namespace simulated_player {

namespace {

// Far longer than any banner; a button hidden for longer is a fault worth a message.
constexpr int kPatienceFrames = 600;

}  // namespace

void Press(engine::Scene& scene, const std::string& name) {
    render::DrawList list;
    std::string why = "is not in the scene";
    for (int frame = 0; frame < kPatienceFrames; ++frame) {
        if (engine::GameObject* object = scene.Find(name)) {
            why = render::TapObject(scene, list, *object);
            if (why.empty()) return;
        }
        scene.RunFrame();
    }
    throw std::runtime_error("the simulation cannot press " + name + ": " + why);
}

void CloseOfflinePopup(engine::Scene& scene) {
    if (scene.Find("_PanPopOffline") != nullptr) Press(scene, "BtnOfflineCancel");
}

int ClaimReadyQuests(engine::Scene& scene) {
    const int before = QuestsClaimed();
    Press(scene, "SprMenuQuest");
    for (int i = 0; i < ClsQuestCreate::QuestCount; ++i) {
        const std::string button = "LstQuestData/" + std::to_string(i) + "/SprQuest";
        // A claim shows the next level's state at once: one more tap while its target is met too.
        for (;;) {
            const engine::GameObject* object = scene.Find(button);
            const auto* sprite = object != nullptr ? object->GetBehaviour<ui::Sprite>() : nullptr;
            if (sprite == nullptr || sprite->imageName != "Receive06") break;
            const int claimed = QuestsClaimed();
            Press(scene, button);
            if (QuestsClaimed() == claimed) break;
        }
    }
    Press(scene, "SprMenuQuest");
    return QuestsClaimed() - before;
}

int QuestsClaimed() {
    int claimed = 0;
    if (ClsQuestCreate::instance != nullptr)
        for (const auto& entry : ClsQuestCreate::instance->LstQuestData)
            claimed += std::max(entry.Level, 1) - 1;
    return claimed;
}

}  // namespace simulated_player
