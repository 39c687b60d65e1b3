// <coroutine> where the standard library has none yet (emscripten's libc++ keeps it under
// experimental/). The compiler looks the traits up in std, so they must live there.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <functional>
#include <type_traits>

namespace std {

// Stays empty for a Result without a promise_type, so asking for the traits of such a type is no
// error in itself.
template <class Result, class = void>
struct __coroutine_traits_base {};
template <class Result>
struct __coroutine_traits_base<Result, void_t<typename Result::promise_type> > {
    using promise_type = typename Result::promise_type;
};
// The further arguments are the coroutine's parameter types. They play no part here: the promise
// comes from Result alone unless a specialization says otherwise.
template <class Result, class...>
struct coroutine_traits : __coroutine_traits_base<Result> {};

template <class Promise = void>
class coroutine_handle;

template <>
class coroutine_handle<void> {
  public:
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static coroutine_handle from_address(void* address) noexcept {
        coroutine_handle h;
        h.frame_ = address;
        return h;
    }
    constexpr void* address() const noexcept { return frame_; }
    constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }
    // This and the calls below need a handle that is not null and a coroutine that is suspended;
    // done is true only at its final suspend point.
    bool done() const { return __builtin_coro_done(frame_); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(frame_); }
    void destroy() const { __builtin_coro_destroy(frame_); }

  protected:
    void* frame_ = nullptr;
};

// Adds no data to the untyped handle, only the way to the promise, so it converts to
// coroutine_handle<> without loss.
template <class Promise>
class coroutine_handle : public coroutine_handle<> {
  public:
    using coroutine_handle<>::coroutine_handle;
    static coroutine_handle from_address(void* address) noexcept {
        coroutine_handle h;
        h.frame_ = address;
        return h;
    }
    static coroutine_handle from_promise(Promise& promise) noexcept {
        coroutine_handle h;
        // True goes from the promise to its frame, false in promise() the other way. Both must
        // pass the promise's own alignment, since the distance between the two depends on it.
        h.frame_ = __builtin_coro_promise(addressof(promise), alignof(Promise), true);
        return h;
    }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false));
    }
};

inline bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept {
    return a.address() == b.address();
}

template <class Promise>
struct hash<coroutine_handle<Promise> > {
    size_t operator()(const coroutine_handle<Promise>& h) const noexcept {
        return hash<void*>()(h.address());
    }
};

struct suspend_never {
    // Being ready, it never suspends: the coroutine runs straight on.
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

struct suspend_always {
    // Not being ready, it suspends, and a void await_suspend returns control to whoever called or
    // resumed the coroutine.
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif
