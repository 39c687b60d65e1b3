#include "app/art/art_warm_up.h"

#include <chrono>
#include <cstddef>

#include "app/art/game_art.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/render/art.h"

namespace art {

namespace {

// Leaves most of a frame's sixtieth of a second to the frame itself.
constexpr auto kBudget = std::chrono::milliseconds(6);

class ArtWarmUp : public engine::Behaviour {
  public:
    void Update() override {
        const auto& names = GameArtNames();
        const auto until = std::chrono::steady_clock::now() + kBudget;
        while (next_ < names.size() && std::chrono::steady_clock::now() < until) render::Art(names[next_++]);
        if (next_ == names.size()) Object().Destroy();
    }

  private:
    std::size_t next_ = 0;
};

}  // namespace

void WarmUpArt(engine::Scene& scene) {
    scene.Create("ArtWarmUp").AddBehaviour<ArtWarmUp>();
}

}  // namespace art
