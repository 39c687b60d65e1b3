// The scene: the object tree, the clocks, the routines and the order of one frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/answer_queue.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hook_list.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/ticks.h"

namespace engine {

class TriggerBody;

class Scene {
  public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene of this run, for code that has no object at hand.
    static Scene& Current();
    static bool HasCurrent() { return current_ != nullptr; }

    // objects
    GameObject& Root() { return *root_; }
    std::unique_ptr<GameObject> NewObject(std::string name) {
        return std::make_unique<GameObject>(*this, std::move(name));
    }
    GameObject& Create(std::string name, GameObject* parent = nullptr);
    // First active object in hierarchy order named so; "A/B" is an object B below an object A.
    GameObject* Find(std::string_view path) const;
    void MarkForDestruction(GameObject& object);
    // First behaviour of type T on an active object, in hierarchy order.
    template <class T>
    T* FindFirstActive() {
        CollectActive(snapshot_);
        for (Behaviour* b : snapshot_)
            if (auto* found = dynamic_cast<T*>(b); found != nullptr && !b->Object().Destroyed()) return found;
        return nullptr;
    }

    // the frame
    void RunFrame();
    void RunFrames(int count);
    void RunSeconds(double realSeconds);

    // Whether anything draws this scene's frames. Without a picture, what only the picture shows (a
    // drift, a shrink) may be skipped, as long as no game state follows from it, and the updates of
    // drawing-only behaviours are not run at all. Set it before the scene is composed.
    bool Drawn() const { return drawn_; }
    void SetDrawn(bool drawn) { drawn_ = drawn; }

    // time
    float TimeScale() const { return timeScale_; }
    // A scale whose frame is not a whole number of ticks is refused (logged, the old one stays).
    void SetTimeScale(float scale);
    void SetErrorLog(std::function<void(const std::string&)> log) { scheduler_.SetErrorLog(std::move(log)); }
    float DeltaTime() const { return static_cast<float>(TicksToSeconds(gameDtTicks_)); }
    float FixedDeltaTime() const { return static_cast<float>(TicksToSeconds(kStepTicks)); }
    Ticks GameTicks() const { return gameTicks_; }
    double GameTime() const { return TicksToSeconds(gameTicks_); }
    Ticks RealTicks() const { return realTicks_; }
    std::int64_t FrameCount() const { return frame_; }
    Scheduler& Routines() { return scheduler_; }
    // Worker threads hand their answers in here; a frame runs them first. Shared, so a worker may
    // outlive the scene: what it posts then is never run.
    const std::shared_ptr<AnswerQueue>& Answers() const { return answers_; }

    // input and lifecycle
    // Delivers a tap to the behaviours of the object that handle taps; false if it is not shown.
    // Input finds the object through the hit test first.
    bool Tap(GameObject& object);
    void SendPause(bool paused);
    void SendQuit();
    // Runs after the hooks of a pause and of the quit, for what must be finished before the
    // application may be stopped: the game's saves on their way to the disk.
    void SetSettle(std::function<void()> settle) { settle_ = std::move(settle); }

    // The lists of the hooks a behaviour takes, from its enabled hook to its disabled one.
    void List(Behaviour& b);
    void Unlist(Behaviour& b);
    // After a listed behaviour's update hook went to rest or came back.
    void Relist(Behaviour& b);

  private:
    struct Box {
        TriggerBody* body;
        float x, y, halfW, halfH;
    };
    using Contact = std::pair<std::uint64_t, std::uint64_t>;  // the two bodies' ids, lower first

    void CollectActive(std::vector<Behaviour*>& out);
    static bool IsLive(const Behaviour& b);  // started, enabled, active and not destroyed
    bool Updated(const Behaviour& b) const;  // takes the update hook in this scene
    void RunPendingStarts();
    void RunPhysicsStep();
    void DeliverContacts();
    GameObject::Placement PlacementOf(const GameObject& object);
    void DestroyMarked();

    static inline Scene* current_ = nullptr;
    Scheduler scheduler_;
    std::shared_ptr<AnswerQueue> answers_ = std::make_shared<AnswerQueue>();
    std::unique_ptr<GameObject> root_;
    std::vector<GameObject*> doomed_;
    std::function<void()> settle_;
    std::vector<Behaviour*> snapshot_;
    HookList pendingStarts_;
    HookList updates_;
    HookList fixedUpdates_;
    HookList bodies_;
    // Kept from step to step, so that a steady frame takes no memory.
    std::vector<Box> boxes_;
    std::vector<std::pair<const GameObject*, GameObject::Placement>> placedParents_;
    std::vector<Contact> contacts_;  // sorted
    std::vector<Contact> touching_;
    std::vector<std::pair<TriggerBody*, TriggerBody*>> entered_;
    bool drawn_ = true;
    float timeScale_ = 1.0f;
    Ticks scaledFrameTicks_ = kFrameTicks;
    Ticks gameTicks_ = 0;
    Ticks gameDtTicks_ = 0;
    Ticks physicsTicks_ = 0;
    Ticks realTicks_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace engine
