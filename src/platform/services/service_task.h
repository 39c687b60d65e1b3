// A games service call as a coroutine: it reads like the protocol's steps, and each transfer it awaits
// answers at once natively (the worker thread waits on it) and later in the browser (no threads).
//
//     Task<SignedIn> ServerSession::SignIn(std::string name) {
//         const HttpAnswer answer = co_await Transfer(connection_, {"POST", "/v1/sessions", {}, body});
//         ...
//         co_return player;
//     }
//
// A task starts when it is awaited, or when Drive hands it to a callback. Parameters are taken by value:
// the caller's may be gone once the task has waited.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "platform/compat/coroutine.h"
#include "platform/services/http_connection.h"

namespace services {

template <class T>
class [[nodiscard]] Task {
  public:
    struct promise_type {
        std::optional<T> value;
        std::exception_ptr failure;
        std::coroutine_handle<> continuation;
        bool starting = false;  // the awaiter is still inside its first resume of this task
        bool ended = false;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // An end during the awaiter's first resume lets it go on by itself; a later end (a transfer
        // answered) resumes it from here, after which this frame may be gone. No hand-over without
        // resuming: wasm has no tail calls in every browser.
        auto final_suspend() noexcept {
            struct Back {
                bool await_ready() noexcept { return false; }
                void await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                    promise_type& promise = self.promise();
                    promise.ended = true;
                    if (promise.starting) return;
                    const std::coroutine_handle<> waiting = promise.continuation;
                    waiting.resume();
                }
                void await_resume() noexcept {}
            };
            return Back{};
        }
        // By reference: with a by-value parameter here, GCC 12 left the value sharing its strings with
        // the ended coroutine's frame.
        template <class U>
        void return_value(U&& result) {
            value.emplace(std::forward<U>(result));
        }
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&&) = delete;
    Task(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    // Runs this task; the awaiting coroutine goes on once it has ended, with its value or its exception.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> waiting) {
        promise_type& promise = handle_.promise();
        promise.continuation = waiting;
        promise.starting = true;
        handle_.resume();
        promise.starting = false;
        return !promise.ended;
    }
    T await_resume() {
        if (handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
        return std::move(*handle_.promise().value);
    }

  private:
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

namespace task_detail {
// The outermost coroutine of a call: runs at once and frees itself at its end.
struct Detached {
    struct promise_type {
        Detached get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // Drive catches everything first
    };
};
}  // namespace task_detail

// Runs `task` and hands its end to `ended`: the value, or none and the exception it threw.
template <class T>
task_detail::Detached Drive(Task<T> task, std::function<void(std::optional<T>, std::exception_ptr)> ended) {
    std::optional<T> value;
    std::exception_ptr failure;
    try {
        value.emplace(co_await std::move(task));
    } catch (...) {
        failure = std::current_exception();
    }
    ended(std::move(value), failure);
}

// Awaits one request on `connection`, which must outlive the wait.
class Transfer {
  public:
    Transfer(HttpConnection& connection, HttpRequest request)
        : connection_(connection), request_(std::move(request)) {}

    bool await_ready() const noexcept { return false; }
    // Stays running when the answer came while sending (natively, always).
    bool await_suspend(std::coroutine_handle<> waiting) {
        connection_.Send(request_, [this, waiting](HttpAnswer answer) {
            answer_ = std::move(answer);
            if (suspended_) waiting.resume();
        });
        if (answer_) return false;
        suspended_ = true;
        return true;
    }
    HttpAnswer await_resume() { return std::move(*answer_); }

  private:
    HttpConnection& connection_;
    HttpRequest request_;
    std::optional<HttpAnswer> answer_;
    bool suspended_ = false;
};

}  // namespace services
