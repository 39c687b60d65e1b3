#include "platform/engine/scene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/trigger_body.h"

namespace engine {

Scene::Scene() : root_(std::make_unique<GameObject>(*this, "")) {
    root_->attached_ = true;
    root_->RefreshHierarchy();
    current_ = this;
}

Scene::~Scene() {
    root_.reset();
    if (current_ == this) current_ = nullptr;
}

Scene& Scene::Current() {
    if (current_ == nullptr) throw std::logic_error("no scene is running");
    return *current_;
}

GameObject& Scene::Create(std::string name, GameObject* parent) {
    return (parent != nullptr ? *parent : *root_).CreateChild(std::move(name));
}

GameObject* Scene::Find(std::string_view path) const {
    return root_->FindChild(path);
}

void Scene::MarkForDestruction(GameObject& object) {
    doomed_.push_back(&object);
}

// One frame, in the order every reader can rely on. What is created, shown or started during a
// frame first runs in the next one, and objects leave the tree only in the destruction phase.
void Scene::RunFrame() {
    // advance the clocks: real dt is one 60 Hz frame, game dt follows the time scale
    ++frame_;
    realTicks_ += kFrameTicks;
    RealTime::run_ += kFrameTicks;
    gameDtTicks_ = scaledFrameTicks_;
    gameTicks_ += gameDtTicks_;
    scheduler_.SetClock(gameTicks_, frame_);

    // answers that worker threads handed over since the last frame, as input between frames
    answers_->Drain();

    // start hooks of what was shown or created since the last frame, before it steps or touches
    RunPendingStarts();

    // physics steps that have come due, each followed by its trigger contacts
    while (physicsTicks_ + kStepTicks <= gameTicks_) {
        physicsTicks_ += kStepTicks;
        RunPhysicsStep();
    }

    // updates, for what had started when the phase began
    updates_.ForEach([](Behaviour& b) {
        if (IsLive(b)) b.Update();
    });

    // routines and delayed calls whose wait is over
    scheduler_.ResumeDue(gameTicks_, frame_);

    // destruction
    DestroyMarked();
}

bool Scene::IsLive(const Behaviour& b) {
    return b.started_ && b.enabled_ && !b.object_->Destroyed() && b.object_->ActiveInHierarchy();
}

void Scene::RunPendingStarts() {
    pendingStarts_.ForEach([this](Behaviour& b) {
        if (b.started_ || !b.enabled_ || b.object_->Destroyed() || !b.object_->ActiveInHierarchy()) return;
        b.started_ = true;
        pendingStarts_.Remove(b);
        b.Start();
    });
}

bool Scene::Updated(const Behaviour& b) const {
    return (b.hooks_ & Behaviour::kUpdates) && !b.resting_ &&
           (drawn_ || !(b.hooks_ & Behaviour::kLookUpdates));
}

void Scene::Relist(Behaviour& b) {
    if (!b.listed_ || !(b.hooks_ & Behaviour::kUpdates)) return;
    if (Updated(b))
        updates_.Add(b);
    else
        updates_.Remove(b);
}

void Scene::List(Behaviour& b) {
    if (b.listed_) return;
    b.listed_ = true;
    if (!b.started_) pendingStarts_.Add(b);
    if (Updated(b)) updates_.Add(b);
    if (b.hooks_ & Behaviour::kFixedUpdates) fixedUpdates_.Add(b);
    if (b.hooks_ & Behaviour::kContacts) bodies_.Add(b);
}

void Scene::Unlist(Behaviour& b) {
    if (!b.listed_) return;
    b.listed_ = false;
    pendingStarts_.Remove(b);
    // Whether or not this scene took its update: the drawn setting may have changed since.
    if (b.hooks_ & Behaviour::kUpdates) updates_.Remove(b);
    if (b.hooks_ & Behaviour::kFixedUpdates) fixedUpdates_.Remove(b);
    if (b.hooks_ & Behaviour::kContacts) bodies_.Remove(b);
}

void Scene::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void Scene::RunSeconds(double realSeconds) {
    RunFrames(static_cast<int>(std::llround(realSeconds * kTicksPerSecond / kFrameTicks)));
}

void Scene::CollectActive(std::vector<Behaviour*>& out) {
    out.clear();
    std::vector<GameObject*> stack{root_.get()};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        if (!current->active_ || current->destroyed_) continue;
        for (const auto& b : current->behaviours_) out.push_back(b.get());
        for (auto it = current->children_.rbegin(); it != current->children_.rend(); ++it)
            stack.push_back(it->get());
    }
}

void Scene::RunPhysicsStep() {
    fixedUpdates_.ForEach([](Behaviour& b) {
        if (IsLive(b)) b.FixedUpdate();
    });
    DeliverContacts();
}

GameObject::Placement Scene::PlacementOf(const GameObject& object) {
    const GameObject* parent = object.Parent();
    if (parent == nullptr) return object.WorldPlacement();
    // Bodies mostly share a few parents (the arrows', the enemies'): each is placed once a step.
    auto known = std::find_if(placedParents_.begin(), placedParents_.end(),
                              [parent](const auto& placed) { return placed.first == parent; });
    if (known == placedParents_.end())
        known = placedParents_.insert(placedParents_.end(), {parent, parent->WorldPlacement()});
    return object.PlacementUnder(known->second);
}

void Scene::DeliverContacts() {
    boxes_.clear();
    placedParents_.clear();
    bodies_.ForEach([this](Behaviour& b) {
        // A body takes part in contacts from its start on, while its object is shown.
        GameObject& object = *b.object_;
        if (!b.started_ || object.Destroyed() || !object.ActiveInHierarchy()) return;
        auto& body = static_cast<TriggerBody&>(b);
        const GameObject::Placement at = PlacementOf(object);
        boxes_.push_back({&body, at.position.x, at.position.y, body.halfWidth * std::fabs(at.scale.x),
                          body.halfHeight * std::fabs(at.scale.y)});
    });

    touching_.clear();
    entered_.clear();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Box& p = boxes_[i];
        for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
            const Box& q = boxes_[j];
            if (std::fabs(p.x - q.x) > p.halfW + q.halfW || std::fabs(p.y - q.y) > p.halfH + q.halfH)
                continue;
            if (&p.body->Object() == &q.body->Object()) continue;
            const std::uint64_t a = p.body->Id();
            const std::uint64_t b = q.body->Id();
            const Contact key{std::min(a, b), std::max(a, b)};
            touching_.push_back(key);
            if (!std::binary_search(contacts_.begin(), contacts_.end(), key))
                entered_.emplace_back(p.body, q.body);
        }
    }
    std::sort(touching_.begin(), touching_.end());
    std::swap(contacts_, touching_);

    // A body hidden by an earlier contact of this step (an arrow that hit) touches nothing more.
    auto deliver = [](GameObject& to, GameObject& other) {
        if (to.Destroyed() || !to.ActiveInHierarchy() || other.Destroyed() || !other.ActiveInHierarchy())
            return;
        for (std::size_t k = 0; k < to.Behaviours().size(); ++k) {
            Behaviour& b = *to.Behaviours()[k];
            if (b.enabled_ && to.ActiveInHierarchy()) b.OnTriggerEnter(other);
        }
    };
    for (auto [a, b] : entered_) {
        deliver(a->Object(), b->Object());
        deliver(b->Object(), a->Object());
    }
}

bool Scene::Tap(GameObject& object) {
    if (object.Destroyed() || !object.ActiveInHierarchy()) return false;
    for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
        Behaviour& b = *object.behaviours_[i];
        if (b.enabled_ && b.HandlesTaps() && !object.Destroyed() && object.ActiveInHierarchy()) b.OnTap();
    }
    return true;
}

void Scene::SetTimeScale(float scale) {
    const double ticks = static_cast<double>(kFrameTicks) * static_cast<double>(scale);
    const double whole = std::round(ticks);
    // Clocks stay exact only if a frame is a whole number of ticks; beyond a hundredfold the
    // physics steps of one frame would run into the thousands.
    if (!(ticks >= 0 && ticks <= 100.0 * kFrameTicks) || std::fabs(ticks - whole) > 1e-3) {
        scheduler_.LogError("Scene::SetTimeScale Error=refused " + std::to_string(scale) +
                            ": a frame must be a whole number of ticks, at most a hundred frames");
        return;
    }
    timeScale_ = scale;
    scaledFrameTicks_ = static_cast<Ticks>(whole);
}

void Scene::SendPause(bool paused) {
    CollectActive(snapshot_);
    const std::vector<Behaviour*> receivers = snapshot_;
    for (Behaviour* b : receivers) b->OnApplicationPause(paused);
    if (paused && settle_) settle_();
}

void Scene::SendQuit() {
    CollectActive(snapshot_);
    const std::vector<Behaviour*> receivers = snapshot_;
    for (Behaviour* b : receivers) b->OnApplicationQuit();
    if (settle_) settle_();
}

void Scene::DestroyMarked() {
    // Hooks may mark further objects; each round takes those the previous one marked.
    while (!doomed_.empty()) {
        const std::vector<GameObject*> doomed = std::exchange(doomed_, {});
        // Disabled hooks while the tree is whole, then out of the tree, then freed: nothing is
        // freed while a later object of the round could still be below it.
        for (GameObject* object : doomed)
            if (object->ActiveInHierarchy()) object->PropagateDisabled();
        std::vector<std::unique_ptr<GameObject>> removed;
        for (GameObject* object : doomed)
            if (object->parent_ != nullptr) removed.push_back(object->parent_->DetachChild(*object));
        removed.clear();
    }
}

}  // namespace engine
