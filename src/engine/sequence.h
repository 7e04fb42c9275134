#pragma once

// Timed sequences: C++20 coroutines owned by the component that started them. Each routine reads
// like its list of steps:
//
//     Sequence GAME::leave() {
//         show_loading();
//         co_await wait_game(1.0);   // stalls while the time scale is 0
//         engine().scenes().load("Menu");
//     }
//
// The engine resumes waiting sequences once per frame, after every update and before late_update.
// A wait resumes on a later frame, never in the frame that started it: a wait of 0 s (and
// next_frame) resumes on the next frame.

#include <coroutine>
#include <exception>
#include <utility>

namespace zv {

struct WaitRequest {
    enum class Clock { Frame, Game, Real };
    Clock clock = Clock::Frame;
    double seconds = 0.0;
};

class Sequence {
  public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = request; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter next_frame() { return {{WaitRequest::Clock::Frame, 0.0}}; }
// Game time: scaled by the time scale, so it stands still while the game is paused.
inline WaitAwaiter wait_game(double seconds) { return {{WaitRequest::Clock::Game, seconds}}; }
// Real time: unscaled; in headless runs the unscaled frame time, not the wall clock.
inline WaitAwaiter wait_real(double seconds) { return {{WaitRequest::Clock::Real, seconds}}; }

}  // namespace zv
