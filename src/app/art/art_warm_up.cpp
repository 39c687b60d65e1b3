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
constexpr auto kBudget = std::chrono::milliseconds(4);
constexpr auto kPicture = std::chrono::milliseconds(15);

class ArtWarmUp : public engine::Behaviour {
  public:
    void Update() override {
        // Frames that catch up after a late one come in a burst: one slice a picture, not a frame.
        const auto now = std::chrono::steady_clock::now();
        if (now - lastSlice_ < kPicture) return;
        lastSlice_ = now;
        const auto& names = GameArtNames();
        const auto until = now + kBudget;
        while (next_ < names.size() && std::chrono::steady_clock::now() < until) render::Art(names[next_++]);
        if (next_ == names.size()) Object().Destroy();
    }

  private:
    std::size_t next_ = 0;
    std::chrono::steady_clock::time_point lastSlice_{};
};

}  // namespace

void WarmUpArt(engine::Scene& scene) {
    scene.Create("ArtWarmUp").AddBehaviour<ArtWarmUp>();
}

}  // namespace art
