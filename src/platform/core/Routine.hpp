#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sl {

/// A timed sequence: a coroutine owned by a behaviour that waits on game time or frames between
/// its steps. Start one with `Behaviour::startRoutine`; it runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        double resumeAtGameTime = 0.0;    ///< due once game time reaches this
        std::uint64_t resumeAtFrame = 0;  ///< and not before this frame
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Behaviours never throw; a throw out of a sequence is a programming fault.
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Names one started sequence, so its owner can stop it; an empty handle names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// The clock that awaiters read; the scheduler keeps it current.
struct RoutineClock {
    double gameTime = 0.0;
    std::uint64_t frame = 0;
};
/// The clock of the running engine (set by the scheduler before it resumes or starts a routine).
RoutineClock& routineClock();

/// `co_await wait(s)`: resumes once `s` seconds of game time have passed, at the earliest next frame.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().resumeAtGameTime = routineClock().gameTime + seconds;
        h.promise().resumeAtFrame = routineClock().frame + 1;
    }
    void await_resume() const noexcept {}
};
inline WaitSeconds wait(double seconds) {
    return WaitSeconds{seconds};
}

/// `co_await nextFrame()`: resumes in the next frame.
inline WaitSeconds nextFrame() {
    return WaitSeconds{0.0};
}

}  // namespace sl
