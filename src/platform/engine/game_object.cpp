#include "platform/engine/game_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/engine/scene.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec3 Rotate(Vec3 v, float degrees) {
    const float radians = degrees * kDegToRad;
    // Most objects stand unturned: cos(±0) is 1 and sin(±0) is the same zero, so the sums below come
    // out exactly as the library's values would give them.
    const float c = radians == 0 ? 1.0f : std::cos(radians);
    const float s = radians == 0 ? radians : std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Where an object stands in the world, derived level by level from the root in one walk.
using World = GameObject::Placement;

// Where a local position lies under a parent standing at `parent`.
Vec3 PositionUnder(const World& parent, Vec3 local) {
    const Vec3 scaled{local.x * parent.scale.x, local.y * parent.scale.y, local.z * parent.scale.z};
    return parent.position + Rotate(scaled, parent.rotation);
}

// An object's world values from its parent's.
World Below(const World& up, const GameObject& object) {
    return {PositionUnder(up, object.localPosition),
            {up.scale.x * object.localScale.x, up.scale.y * object.localScale.y,
             up.scale.z * object.localScale.z},
            up.rotation + object.localRotation};
}

World WorldOf(const GameObject& object) {
    // Up to the root (or as far as the array reaches), then down again, each level once.
    constexpr int kReach = 32;
    std::array<const GameObject*, kReach> chain;
    int n = 0;
    const GameObject* top = &object;
    while (top->Parent() != nullptr && n < kReach) {
        chain[static_cast<std::size_t>(n++)] = top;
        top = top->Parent();
    }
    World world = top->Parent() == nullptr ? World{top->localPosition, top->localScale, top->localRotation}
                                           : WorldOf(*top);
    while (n > 0) world = Below(world, *chain[static_cast<std::size_t>(--n)]);
    return world;
}

// The local position that puts an object at `world` under a parent standing at `parent`.
Vec3 LocalFor(Vec3 world, const World& parent) {
    const Vec3 unrotated = Rotate(world - parent.position, -parent.rotation);
    auto divide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {divide(unrotated.x, parent.scale.x), divide(unrotated.y, parent.scale.y),
            divide(unrotated.z, parent.scale.z)};
}

bool NameMatches(const GameObject& object, std::string_view name) {
    return object.Name() == name;
}

}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first, then this object's behaviours, so no behaviour outlives its object.
    children_.clear();
    behaviours_.clear();
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject& added = *child;
    added.parent_ = this;
    children_.push_back(std::move(child));
    added.RefreshHierarchy();
    // Under a parent that has not entered the scene the child gets no hooks yet; they run when the
    // parent's tree enters.
    if (attached_) added.OnEnteredScene();
    return added;
}

GameObject& GameObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<GameObject>(*scene_, std::move(name)));
}

// Ownership passes to the caller, and null means the object is not a direct child. No hooks run
// here, which lets SetParent move an object without switching it off and on.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> detached = std::move(*it);
    children_.erase(it);
    detached->parent_ = nullptr;
    detached->RefreshHierarchy();
    return detached;
}

void GameObject::SetParent(GameObject& parent) {
    // A parentless object has no owner to take it from, so it stays where it is.
    if (parent_ == &parent || parent_ == nullptr) return;
    // Both are read before the detach, which can change them.
    const Vec3 world = Position();
    const bool wasActive = ActiveInHierarchy();
    auto self = parent_->DetachChild(*this);
    parent.children_.push_back(std::move(self));
    parent_ = &parent;
    RefreshHierarchy();
    // Only the position is carried over. The local rotation and scale stay as they are, so the
    // world rotation and size follow the new parent.
    SetPosition(world);
    const bool nowActive = ActiveInHierarchy();
    // Hooks run only when the activity differs: a move between two active parents runs none.
    if (wasActive && !nowActive) PropagateDisabled();
    if (!wasActive && nowActive) PropagateEnabled();
}

// Searches depth first, in sibling order. For "a/b" it takes the first a and then looks for b at
// any depth below it; if there is none the result is null, even when a second a has one.
GameObject* GameObject::FindChild(std::string_view path) const {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // Each part names an active descendant of the object the previous part found.
    const GameObject* from = this;
    for (const auto& part : parts) {
        const GameObject* found = nullptr;
        std::vector<const GameObject*> stack;
        // Pushed in reverse, so that the first child is popped first.
        for (auto it = from->children_.rbegin(); it != from->children_.rend(); ++it)
            stack.push_back(it->get());
        while (!stack.empty() && found == nullptr) {
            const GameObject* current = stack.back();
            stack.pop_back();
            // This skips the whole subtree, as its children are never pushed. It reads the
            // object's own flag and not the cached one, so the search also works in a tree that
            // has not entered the scene.
            if (!current->active_ || current->destroyed_) continue;
            if (NameMatches(*current, part)) {
                found = current;
                break;
            }
            for (auto it = current->children_.rbegin(); it != current->children_.rend(); ++it)
                stack.push_back(it->get());
        }
        if (found == nullptr) return nullptr;
        from = found;
    }
    return const_cast<GameObject*>(from);
}

void GameObject::RefreshHierarchy() {
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
    const bool parentDestroyed = parent_ != nullptr && parent_->destroyedInHierarchy_;
    // An object that has not entered the scene counts as inactive, whatever its own flag says.
    activeInHierarchy_ = attached_ && active_ && parentActive;
    destroyedInHierarchy_ = destroyed_ || parentDestroyed;
    // Parents go before children, because each child reads its parent's cached flags.
    for (const auto& child : children_) child->RefreshHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    const bool wasActive = ActiveInHierarchy();
    active_ = active;
    RefreshHierarchy();
    const bool nowActive = ActiveInHierarchy();
    // Under an inactive parent only the flag changes. The hooks run once the parent turns active,
    // when PropagateEnabled reads active_.
    if (wasActive && !nowActive) PropagateDisabled();
    if (!wasActive && nowActive) PropagateEnabled();
}

namespace {

// Hooks may reparent children, so the walk goes over the children as they were when it began
// and skips those that have moved away meanwhile. Nested walks share one stack, so once it has grown
// a walk takes no memory.
class ChildrenNow {
  public:
    explicit ChildrenNow(const std::vector<std::unique_ptr<GameObject>>& children) : begin_(Stack().size()) {
        for (const auto& child : children) Stack().push_back(child.get());
        end_ = Stack().size();
    }
    // A copy would cut the shared stack back a second time when destroyed.
    ChildrenNow(const ChildrenNow&) = delete;
    ChildrenNow& operator=(const ChildrenNow&) = delete;
    // Nested walks end before the one that started them, so cutting back to begin_ removes just
    // this walk's entries.
    ~ChildrenNow() { Stack().resize(begin_); }

    std::size_t Size() const { return end_ - begin_; }
    GameObject* operator[](std::size_t i) const { return Stack()[begin_ + i]; }

  private:
    static std::vector<GameObject*>& Stack() {
        thread_local std::vector<GameObject*> stack;
        return stack;
    }

    // Indices, not pointers, because a nested walk can make the shared vector move its memory.
    std::size_t begin_;
    std::size_t end_ = 0;
};

}  // namespace

void GameObject::PropagateEnabled() {
    if (!active_ || destroyed_) return;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour& b = *behaviours_[i];
        if (!ActiveInHierarchy()) return;  // an enabled hook hid the object again
        if (!b.enabled_) EnableWithHooks(b);
    }
    const ChildrenNow children(children_);
    for (std::size_t i = 0; i < children.Size(); ++i) {
        if (!ActiveInHierarchy()) return;
        if (children[i]->parent_ == this) children[i]->PropagateEnabled();
    }
}

void GameObject::PropagateDisabled() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour& b = *behaviours_[i];
        // A behaviour that was already off, such as one on a hidden child, does not get the hook
        // again.
        if (b.enabled_) {
            Disable(b);
            b.OnDisabled();
        }
        // After the hook, so nothing it started outlives it.
        scene_->Routines().StopAll(&b);
    }
    const ChildrenNow children(children_);
    for (std::size_t i = 0; i < children.Size(); ++i)
        if (children[i]->parent_ == this) children[i]->PropagateDisabled();
}

void GameObject::StopRoutinesOfSubtree() {
    for (const auto& b : behaviours_) scene_->Routines().StopAll(b.get());
    for (const auto& child : children_) child->StopRoutinesOfSubtree();
}

void GameObject::OnEnteredScene() {
    // Created hooks for the whole tree first, so a behaviour may reach its siblings' children.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        // Set before any created hook runs, so that a child added by a hook enters at once through
        // AddChild.
        current->attached_ = true;
        order.push_back(current);
        for (auto it = current->children_.rbegin(); it != current->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    RefreshHierarchy();
    for (GameObject* object : order)
        for (std::size_t i = 0; i < object->behaviours_.size(); ++i)
            if (!object->destroyed_) object->behaviours_[i]->OnCreated();
    // Under an inactive parent the enabled hooks wait until that parent turns active.
    if (ActiveInHierarchy()) PropagateEnabled();
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    behaviour->object_ = this;
    Behaviour& added = *behaviour;
    behaviours_.push_back(std::move(behaviour));
    if (!attached_) return;
    added.OnCreated();
    if (ActiveInHierarchy() && !destroyed_ && !added.enabled_) EnableWithHooks(added);
}

void GameObject::EnableWithHooks(Behaviour& b) {
    Enable(b);
    if (!b.shown_) {
        b.shown_ = true;
        b.OnFirstShown();
        // It hid its own object: the enabled hook waits for the next showing.
        if (!b.enabled_) return;
    }
    b.OnEnabled();
}

void GameObject::Enable(Behaviour& b) {
    b.enabled_ = true;
    scene_->List(b);
}

void GameObject::Disable(Behaviour& b) {
    b.enabled_ = false;
    scene_->Unlist(b);
}

Vec3 GameObject::Position() const {
    if (parent_ == nullptr) return localPosition;
    return WorldOf(*this).position;
}

GameObject::Placement GameObject::WorldPlacement() const {
    return WorldOf(*this);
}

GameObject::Placement GameObject::PlacementUnder(const Placement& parent) const {
    return Below(parent, *this);
}

void GameObject::SetPosition(Vec3 world) {
    localPosition = parent_ == nullptr ? world : LocalFor(world, WorldOf(*parent_));
}

float GameObject::Rotation() const {
    return parent_ == nullptr ? localRotation : parent_->Rotation() + localRotation;
}

void GameObject::SetRotation(float worldDegrees) {
    localRotation = parent_ == nullptr ? worldDegrees : worldDegrees - parent_->Rotation();
}

Vec3 GameObject::LossyScale() const {
    if (parent_ == nullptr) return localScale;
    const Vec3 p = parent_->LossyScale();
    // Multiplied axis by axis, without regard to rotation.
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

void GameObject::Translate(float dx, float dy) {
    if (parent_ == nullptr) {
        localPosition = localPosition + Rotate({dx, dy, 0}, localRotation);
        return;
    }
    const World parent = WorldOf(*parent_);
    const Vec3 at = PositionUnder(parent, localPosition);
    localPosition = LocalFor(at + Rotate({dx, dy, 0}, parent.rotation + localRotation), parent);
}

// Stops the routines of the whole subtree at once and hands the object to the scene; nothing is
// freed in this method. The root of a tree in the scene is refused, and a second call does
// nothing. Outside the scene the object is only marked and its routines stopped.
void GameObject::Destroy() {
    const bool isRoot = attached_ && parent_ == nullptr;
    if (isRoot || Destroyed()) return;
    destroyed_ = true;
    RefreshHierarchy();
    StopRoutinesOfSubtree();
    if (attached_) scene_->MarkForDestruction(*this);
}

}  // namespace engine
