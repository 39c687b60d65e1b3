#include "platform/engine/behaviour.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace engine {

namespace {

Routine DelayedCall(double seconds, std::function<void()> call) {
    co_await WaitSeconds(seconds);
    call();
}

}  // namespace

Behaviour::~Behaviour() {
    if (object_ != nullptr) GetScene().Routines().StopAll(this);
}

Scene& Behaviour::GetScene() const {
    return object_->GetScene();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return GetScene().Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    GetScene().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    GetScene().Routines().StopAll(this);
}

void Behaviour::Invoke(const std::string& name, double seconds, std::function<void()> call) {
    GetScene().Routines().Start(this, DelayedCall(seconds, std::move(call)), name);
}

void Behaviour::CancelInvoke(const std::string& name) {
    GetScene().Routines().StopNamed(this, name);
}

bool Behaviour::IsInvoking(const std::string& name) const {
    return GetScene().Routines().IsRunningNamed(this, name);
}

}  // namespace engine
