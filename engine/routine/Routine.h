#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Routine;

struct NextFrame {};
/// Game time: stops while the time scale is 0.
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

/// A wait defined by its owner, polled once a frame until KeepWaiting() is false.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool KeepWaiting() = 0;
};

/// What a routine handed back at its last step.
struct YieldInstruction {
    enum class Kind {
        NextFrame,
        Seconds,
        SecondsRealtime,
        EndOfFrame,
        FixedUpdate,
        Until,
        While,
        Nested,
        Custom,
    };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;
    std::unique_ptr<Routine> nested;
    std::shared_ptr<CustomYieldInstruction> custom;
};

/// A timed routine: a lazy, move-only coroutine that owns its frame. It runs nothing until the
/// first MoveNext(); each MoveNext() runs to the next co_yield and Current() tells what it waits
/// for. co_yield accepts nullptr or NextFrame (the next frame), the Wait* types, another Routine
/// (run to its end first) and a shared_ptr to a CustomYieldInstruction.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        YieldInstruction current;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) {
            return Set(YieldInstruction::Kind::NextFrame);
        }
        std::suspend_always yield_value(NextFrame) {
            return Set(YieldInstruction::Kind::NextFrame);
        }
        std::suspend_always yield_value(WaitForSeconds w) {
            current = {};
            current.kind = YieldInstruction::Kind::Seconds;
            current.seconds = w.seconds;
            return {};
        }
        std::suspend_always yield_value(WaitForSecondsRealtime w) {
            current = {};
            current.kind = YieldInstruction::Kind::SecondsRealtime;
            current.seconds = w.seconds;
            return {};
        }
        std::suspend_always yield_value(WaitForEndOfFrame) {
            return Set(YieldInstruction::Kind::EndOfFrame);
        }
        std::suspend_always yield_value(WaitForFixedUpdate) {
            return Set(YieldInstruction::Kind::FixedUpdate);
        }
        std::suspend_always yield_value(WaitUntil w) {
            current = {};
            current.kind = YieldInstruction::Kind::Until;
            current.predicate = std::move(w.predicate);
            return {};
        }
        std::suspend_always yield_value(WaitWhile w) {
            current = {};
            current.kind = YieldInstruction::Kind::While;
            current.predicate = std::move(w.predicate);
            return {};
        }
        std::suspend_always yield_value(Routine&& nested);
        std::suspend_always yield_value(std::shared_ptr<CustomYieldInstruction> custom) {
            current = {};
            current.kind = YieldInstruction::Kind::Custom;
            current.custom = std::move(custom);
            return {};
        }

    private:
        std::suspend_always Set(YieldInstruction::Kind kind) {
            current = {};
            current.kind = kind;
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Runs to the next yield. False once the body has finished; an error escaping the body is
    /// rethrown here, after which the routine counts as finished.
    bool MoveNext() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().error) {
            auto error = std::exchange(handle_.promise().error, nullptr);
            std::rethrow_exception(error);
        }
        return !handle_.done();
    }
    bool Done() const { return !handle_ || handle_.done(); }
    bool Valid() const { return static_cast<bool>(handle_); }

    YieldInstruction& Current() { return handle_.promise().current; }
    const YieldInstruction& Current() const { return handle_.promise().current; }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    std::coroutine_handle<promise_type> handle_;
};

inline std::suspend_always Routine::promise_type::yield_value(Routine&& nested) {
    current = {};
    current.kind = YieldInstruction::Kind::Nested;
    current.nested = std::make_unique<Routine>(std::move(nested));
    return {};
}

}  // namespace engine
