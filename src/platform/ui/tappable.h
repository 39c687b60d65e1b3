// Makes its object tappable and hands each tap to a handler, with the tapped object.
#pragma once

#include <functional>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/ui/widget.h"

namespace ui {

class Tappable : public engine::Behaviour {
  public:
    using Handler = std::function<void(engine::GameObject& tapped)>;
    explicit Tappable(Handler onTap) : handler_(std::move(onTap)) {}
    void OnTap() override {
        if (handler_) handler_(Object());
    }
    bool HandlesTaps() const override { return true; }

  private:
    Handler handler_;
};

}  // namespace ui
