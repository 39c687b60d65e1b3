/*
 * Nudges widgets and flies pooled sprites, both driven by one layer object. The free functions
 * look up the current layer and do nothing while effects are disabled or no layer exists;
 * otherwise they queue a nudge or launch a sprite. The layer's Update then advances every entry
 * from the real-time clock, so a paused or sped-up game time does not bend an effect. A finished
 * nudge leaves its widget at neutral values, and a finished sprite goes back to the pool.
 */
#include "app/effects/feedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/ticks.h"
#include "platform/render/screen.h"
#include "platform/ui/sprite.h"

namespace effects {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSprites = 24;  // more at once than any answer needs

bool enabled = false;

enum class Motion { Shake, Drop, Pop };

struct Nudge {
    // A bare pointer written to on every update, so the widget must outlive its nudge.
    ui::Widget* widget;
    Motion motion;
    double start;
    double seconds;
};

struct Flight {
    ui::Sprite* sprite;
    engine::Vec3 from;  // pixels in the layer
    engine::Vec3 to;
    // May lie in the future: a delayed sprite waits until then.
    double start;
    double seconds;
    float size;
    bool fades;  // sparks and glows fade out; coins stay solid to the purse
};

// Pixels in the layer, which sits at the screen's centre, unscaled under the UI root.
engine::Vec3 InLayer(const engine::GameObject& object) {
    const engine::Vec3 world = object.Position();
    return {world.x * render::kPixelsPerUnit, world.y * render::kPixelsPerUnit, 0};
}

class EffectLayer : public engine::Behaviour {
  public:
    static inline EffectLayer* current = nullptr;

    void OnCreated() override {
        current = this;
        for (int i = 0; i < kSprites; ++i) {
            auto& child = Object().CreateChild("Effect" + std::to_string(i));
            auto& sprite = child.AddBehaviour<ui::Sprite>(44, 44, "");
            child.SetActive(false);
            free_.push_back(&sprite);
        }
    }
    ~EffectLayer() override {
        // A newer layer may already have taken over the pointer, and destroying the old one must
        // not unhook it.
        if (current == this) current = nullptr;
    }

    double Now() const { return engine::TicksToSeconds(GetScene().RealTicks()); }

    void Add(ui::Widget& widget, Motion motion, double seconds) {
        // Asking again for a motion that is still running restarts it instead of adding a second
        // entry, as two would write the same nudge field.
        for (auto& n : nudges_)
            if (n.widget == &widget && n.motion == motion) {
                n.start = Now();
                return;
            }
        nudges_.push_back({&widget, motion, Now(), seconds});
    }

    void Launch(const std::string& image, engine::Vec3 from, engine::Vec3 to, double delay, double seconds,
                float size, bool fades) {
        // With all 24 sprites in flight the new one is dropped, so the pool never grows.
        if (free_.empty()) return;
        ui::Sprite* sprite = free_.back();
        free_.pop_back();
        sprite->imageName = image;
        sprite->width = sprite->height = size;
        // The sprite's last flight may have faded its tint almost to nothing.
        sprite->tint = ui::kWhite;
        sprite->Object().localPosition = from;
        sprite->Object().SetActive(delay <= 0);
        flights_.push_back({sprite, from, to, Now() + delay, seconds, size, fades});
    }

    static constexpr bool kLookOnly = true;
    void Update() override {
        const double now = Now();
        // std::erase_if calls the predicate once for each element, so it can advance the effect as
        // well as decide whether it stays.
        std::erase_if(nudges_, [now](Nudge& n) { return !Apply(n, now); });
        std::erase_if(flights_, [this, now](Flight& f) {
            if (Move(f, now)) return false;
            f.sprite->Object().SetActive(false);
            free_.push_back(f.sprite);
            return true;
        });
    }

  private:
    // False once over, with the widget drawn where it is again.
    static bool Apply(Nudge& n, double now) {
        const float p = static_cast<float>(std::clamp((now - n.start) / n.seconds, 0.0, 1.0));
        ui::Widget& w = *n.widget;
        if (p >= 1) {
            w.nudgeX = w.nudgeY = 0;
            w.nudgeScale = 1;
            return false;
        }
        switch (n.motion) {
            case Motion::Shake:
                // Three full swings that shrink to zero: at p = 0.25 the sine is -1 and the shift
                // -9 * 0.75 = -6.75.
                w.nudgeX = 9 * std::sin(p * 6 * kPi) * (1 - p);
                break;
            case Motion::Drop:
                // Squaring makes the landing soft: half way through the time only 12 of the 48 are
                // left.
                w.nudgeY = 48 * (1 - p) * (1 - p);
                break;
            case Motion::Pop:
                // At p = 0.5 the scale is 1 + 0.28 * 0.8 = 1.224, and the sine brings it back to 1
                // at the end.
                w.nudgeScale = 1 + 0.28f * std::sin(p * kPi) * (1 - 0.4f * p);
                break;
        }
        return true;
    }

    static bool Move(Flight& f, double now) {
        if (now < f.start) return true;
        const float p = static_cast<float>(std::clamp((now - f.start) / f.seconds, 0.0, 1.0));
        if (p >= 1) return false;
        engine::GameObject& object = f.sprite->Object();
        object.SetActive(true);
        // Fast at first, then slowing: half the time covers three quarters of the way.
        const float eased = 1 - (1 - p) * (1 - p);
        object.localPosition = f.from + (f.to - f.from) * eased;
        if (f.fades) f.sprite->tint.a = 1 - p;
        return true;
    }

    std::vector<ui::Sprite*> free_;
    std::vector<Nudge> nudges_;
    std::vector<Flight> flights_;
};

EffectLayer* Layer() {
    return enabled ? EffectLayer::current : nullptr;
}

}  // namespace

void SetEnabled(bool on) {
    enabled = on;
}

bool Enabled() {
    return enabled;
}

void Shake(ui::Widget& widget) {
    if (auto* layer = Layer()) layer->Add(widget, Motion::Shake, 0.32);
}

void Drop(ui::Widget& widget) {
    if (auto* layer = Layer()) layer->Add(widget, Motion::Drop, 0.24);
}

void Pop(ui::Widget& widget) {
    auto* layer = Layer();
    if (layer == nullptr) return;
    layer->Add(widget, Motion::Pop, 0.3);
    // One point serves as both start and end, so the glow stays put while it fades.
    const engine::Vec3 at = InLayer(widget.Object());
    layer->Launch("Glow", at, at, 0, 0.3, widget.width * 1.5f, true);
}

void Flash(ui::Widget& widget) {
    auto* layer = Layer();
    if (layer == nullptr) return;
    const engine::Vec3 at = InLayer(widget.Object());
    layer->Launch("Glow", at, at, 0, 0.3, std::max(widget.width, widget.height) * 1.2f, true);
}

void Fly(const std::string& image, const engine::GameObject& from, const engine::GameObject& to, double delay,
         float sizePx) {
    auto* layer = Layer();
    if (layer == nullptr) return;
    // A delay shortens the flight to keep the total within the limit: 0.2 s of delay leaves 0.2 s
    // in the air, while no delay gives the full 0.3 s. The floor of 0.1 s keeps the divisor in
    // Move above zero.
    const double seconds = std::max(0.1, kLongestSeconds - delay);
    layer->Launch(image, InLayer(from), InLayer(to), delay, std::min(0.3, seconds), sizePx, false);
}

void Burst(const engine::GameObject& at, int sparks) {
    auto* layer = Layer();
    if (layer == nullptr) return;
    const engine::Vec3 centre = InLayer(at);
    for (int i = 0; i < sparks; ++i) {
        // Spaces the sparks evenly round an ellipse; four of them leave at 0, 90, 180 and 270
        // degrees.
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(sparks);
        const engine::Vec3 out = centre + engine::Vec3{90 * std::cos(angle), 60 * std::sin(angle), 0};
        layer->Launch("Spark", centre, out, 0, 0.38, 26, true);
    }
}

void ComposeEffectLayer(engine::GameObject& uiRoot) {
    auto& layer = uiRoot.CreateChild("Effects");
    layer.AddBehaviour<EffectLayer>();
}

}  // namespace effects
