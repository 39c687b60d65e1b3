/*
 * Links a behaviour to its scene, whose scheduler runs its routines and delayed calls with the
 * behaviour as their owner. Both kinds start through Launch, which refuses them unless the
 * behaviour can run routines. Most calls reach the scene through the object, so they need a
 * behaviour that is already attached.
 */
#include "platform/engine/behaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace engine {

namespace {

// Both arguments are taken by value, so the coroutine's frame keeps the call alive through the
// wait.
Routine DelayedCall(double seconds, std::function<void()> call) {
    co_await WaitSeconds(seconds);
    call();
}

}  // namespace

namespace {
std::uint64_t nextOrder = 1;
}

Behaviour::Behaviour() : order_(nextOrder++) {}

Behaviour::~Behaviour() {
    // One that was never attached has no scene to leave.
    if (object_ == nullptr) return;
    GetScene().Routines().StopAll(this);
    GetScene().Unlist(*this);
}

Scene& Behaviour::GetScene() const {
    return object_->GetScene();
}

std::string Behaviour::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    if (status != 0 || !readable) return mangled;
    // The class's own name, as the game writes it in its log lines: no namespaces.
    const std::string_view full(readable.get());
    std::size_t start = 0;
    int depth = 0;
    // Only a "::" outside angle brackets moves the start, so a::Pool<b::Item> becomes
    // Pool<b::Item>.
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full.compare(i, 2, "::") == 0) start = i + 2;
    }
    return std::string(full.substr(start));
}

bool Behaviour::CanRunRoutines() const {
    return object_ != nullptr && enabled_ && !object_->Destroyed() && object_->ActiveInHierarchy();
}

RoutineHandle Behaviour::Launch(Routine routine, std::string_view operation, std::string_view name) {
    if (!CanRunRoutines()) {
        // Without an object there is no scene to log to, so the start fails silently with an empty
        // handle.
        if (object_ != nullptr)
            GetScene().Routines().LogError(ClassName() + "::" + std::string(operation) +
                                           " Error=not started, \"" + object_->Name() + "\" is not active");
        return {};
    }
    return GetScene().Routines().Start(this, std::move(routine), operation, name);
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string_view operation) {
    return Launch(std::move(routine), operation, {});
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    GetScene().Routines().Stop(handle);
}

void Behaviour::SetResting(bool resting) {
    if (resting_ == resting) return;
    resting_ = resting;
    // Before it is attached, only the flag is kept.
    if (object_ != nullptr) GetScene().Relist(*this);
}

void Behaviour::StopAllRoutines() {
    GetScene().Routines().StopAll(this);
}

void Behaviour::Invoke(const std::string& name, double seconds, std::function<void()> call) {
    // The name goes in twice: for the error log, and as the key CancelInvoke and IsInvoking look
    // for, which StartRoutine leaves empty.
    Launch(DelayedCall(seconds, std::move(call)), name, name);
}

void Behaviour::CancelInvoke(const std::string& name) {
    GetScene().Routines().StopNamed(this, name);
}

bool Behaviour::IsInvoking(const std::string& name) const {
    return GetScene().Routines().IsRunningNamed(this, name);
}

}  // namespace engine
