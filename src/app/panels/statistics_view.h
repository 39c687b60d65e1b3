// The statistics view over the settings panel: our own captions in the player's language and the
// values in the game's notation, on objects of their own. The game's statistics labels, whose texts
// are the game's, stay on the view hidden.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/ui/label.h"

namespace panels {

class StatisticsView : public engine::Behaviour {
  public:
    using Value = std::function<std::string()>;
    void Add(ui::Label& value, Value read) { lines_.push_back({&value, std::move(read)}); }
    void OnEnabled() override { Show(); }
    void Update() override { Show(); }
    static constexpr bool kLookOnly = true;

  private:
    void Show() {
        for (auto& [label, read] : lines_) label->text = read();
    }
    std::vector<std::pair<ui::Label*, Value>> lines_;
};

}  // namespace panels
