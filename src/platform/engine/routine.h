// Timed routines: C++20 coroutines resumed by the scene's scheduler in game time.
#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include "platform/compat/coroutine.h"

#include "platform/engine/ticks.h"

namespace engine {

class GameObject;
class Scheduler;
struct WaitSeconds;
struct WaitFrame;
struct WaitRoutine;
struct WaitAnswer;

// Shared between a running routine and every handle to it, so a handle outlives the frame; an
// answer's slot is one too, done once the answer is in.
struct RoutineState {
    bool done = false;
    bool ofRoutine = false;  // a routine's own, which the scheduler marks done; not an answer's slot
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Ticks, Frame, Routine };
    Kind kind = Kind::None;
    Ticks resumeAt = 0;                     // game ticks, for Kind::Ticks
    std::int64_t waitFrame = 0;             // frame in which the wait began
    std::shared_ptr<RoutineState> awaited;  // for Kind::Routine: the routine or the answer awaited
};

// The scheduler alone knows when a wait is over, so only its own waits can be awaited.
template <class T>
concept EngineAwaitable =
    std::same_as<std::remove_cvref_t<T>, WaitSeconds> || std::same_as<std::remove_cvref_t<T>, WaitFrame> ||
    std::same_as<std::remove_cvref_t<T>, WaitRoutine> || std::same_as<std::remove_cvref_t<T>, WaitAnswer>;

// A scene object can be destroyed while a routine waits, so a routine takes it as an
// ObjectHandle; its parameters may not be raw objects.
template <class T>
concept RawObject =
    std::same_as<std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<T>>>, GameObject>;
template <class... Params>
inline constexpr bool kRoutineParametersAllowed = !(RawObject<Params> || ...);

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Scheduler* scheduler = nullptr;
        std::exception_ptr failure;

        // Sees the routine's parameters (the object first, for a member routine).
        template <class... Params>
        explicit promise_type(Params&&... /*parameters*/) {
            static_assert(
                kRoutineParametersAllowed<Params...>,
                "a routine takes a scene object as an ObjectHandle, not a raw pointer or reference");
        }

        // Frames come from a pool that keeps them for the next routine.
        static void* operator new(std::size_t bytes);
        static void operator delete(void* frame, std::size_t bytes);

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Ends only this routine; the scheduler reports it under the routine's name.
        void unhandled_exception() { failure = std::current_exception(); }
        template <EngineAwaitable A>
        std::remove_cvref_t<A> await_transform(A&& awaitable) {
            return std::forward<A>(awaitable);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_{};
};

// A handle to a started routine; it turns "not running" once the routine ends or is stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool Running() const { return state_ && !state_->done; }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

  private:
    std::shared_ptr<RoutineState> state_;
};

// Resumes in the first frame, after its updates, whose game time is at least now + seconds
// (and never in the frame in which the wait began).
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes once the awaited routine has ended (at once if it already has).
struct WaitRoutine {
    RoutineHandle target;
    explicit WaitRoutine(RoutineHandle t) : target(std::move(t)) {}
    bool await_ready() const noexcept { return !target.Running(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Where a callback hands in an answer later (a games service's), for a routine to wait on with
// WaitAnswer. An answer that comes after its routine has ended fills a slot that nobody reads.
template <class... Values>
class Answer {
  public:
    // The callback to give the call; only its first answer counts.
    auto Callback() const {
        return [state = state_](Values... values) {
            if (state->done) return;
            state->values.emplace(std::move(values)...);
            state->done = true;
        };
    }
    bool Arrived() const { return state_->done; }
    // What the callback was given; once WaitAnswer has resumed.
    const std::tuple<Values...>& Get() const { return *state_->values; }

  private:
    friend struct WaitAnswer;
    struct State : RoutineState {
        std::optional<std::tuple<Values...>> values;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Resumes once the answer has arrived (at once if it already has), after the updates of the frame
// that delivered it.
struct WaitAnswer {
    std::shared_ptr<RoutineState> arrived;
    template <class... Values>
    explicit WaitAnswer(const Answer<Values...>& answer) : arrived(answer.state_) {}
    bool await_ready() const noexcept { return arrived->done; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
