/// Routines: work that a component spreads over several frames, written as a coroutine.
///
///     Routine Blink() {
///         co_await RealSeconds{0.5f};
///         co_await EndOfFrame{};
///         co_await AnotherRoutine();
///     }
///     StartRoutine(Blink());
///
/// A routine ends with its component. It outlives the call that started it, so it takes its arguments by value.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

namespace Tervane {

/// Resumes after the next frame's updates.
struct NextFrame {};
/// Resumes once the frame has been drawn, GUI included.
struct EndOfFrame {};
/// Resumes in the first later frame by which that much time has passed, whatever the time scale.
struct RealSeconds {
    float seconds = 0.0f;  ///< s, unscaled
};

class [[nodiscard]] Routine {
public:
    using Wait = std::variant<NextFrame, EndOfFrame, RealSeconds>;

    struct promise_type {
        Wait wait;
        std::unique_ptr<Routine> inner;  ///< the routine it is waiting for, if any

        Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always await_transform(Wait next) {
            wait = next;
            return {};
        }
        auto await_transform(Routine routine) {
            struct UnlessDone : std::suspend_always {
                bool done;
                bool await_ready() const { return done; }
            };
            routine.Resume();
            if (!routine.Done()) inner = std::make_unique<Routine>(std::move(routine));
            return UnlessDone{{}, !inner};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine(Routine&& other) noexcept : _coroutine(std::exchange(other._coroutine, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(_coroutine, other._coroutine);
        return *this;
    }
    ~Routine() {
        if (_coroutine) _coroutine.destroy();
    }

    /// Runs up to the next wait, or to the end.
    void Resume() {
        std::unique_ptr<Routine>& inner = _coroutine.promise().inner;
        if (inner) inner->Resume();
        if (inner && !inner->Done()) return;
        inner.reset();
        _coroutine.resume();
    }
    bool Done() const { return _coroutine.done(); }
    const Wait& WaitingFor() const {
        const promise_type& state = _coroutine.promise();
        return state.inner ? state.inner->WaitingFor() : state.wait;
    }

private:
    using Coroutine = std::coroutine_handle<promise_type>;

    explicit Routine(Coroutine coroutine) : _coroutine(coroutine) {}

    Coroutine _coroutine;
};

}  // namespace Tervane
