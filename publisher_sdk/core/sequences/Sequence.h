#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"

namespace publisher_sdk {

template <class T = void>
class Sequence;

/// The SDK's routine runner. It keeps a stack of nested routines and steps the top one per
/// MoveNext: a routine handed back runs to its end before the one below resumes, an engine wait
/// becomes a YieldInstructionSequence, and an exception is recorded instead of escaping.
/// Sequences are shared objects (create them with std::make_shared) and main-thread only.
///
/// A sequence is itself a custom wait, so an engine routine can `co_yield` it: the scheduler
/// then steps it once a frame until it is done.
template <>
class Sequence<void> : public engine::CustomYieldInstruction,
                       public std::enable_shared_from_this<Sequence<void>> {
public:
    Sequence();
    ~Sequence() override;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    /// The failure, or the cancel request; null while running or after success.
    std::exception_ptr Exception() const { return exception_; }
    /// The message of Exception(); empty when there is none.
    std::string ExceptionMessage() const;
    bool Failed() const { return exception_ != nullptr; }
    /// Builds the stack on first use.
    bool Done();
    virtual void Cancel();
    /// Resumes a cancelled sequence where it stopped; false for a real failure or no failure.
    virtual bool TryContinue();
    /// Waits frame by frame until this sequence is done, without stepping it.
    engine::Routine Wait();
    /// One step per frame until done: hand it to Component::StartCoroutine.
    engine::Routine Run();
    /// What the outermost routine handed back last (a nested routine shows only as its kind).
    const engine::YieldInstruction& Current() const { return current_; }
    /// Drops the stack; the next use rebuilds it from Enumerator().
    void Reset();

    /// The step: false once done.
    bool MoveNext();
    bool KeepWaiting() override { return MoveNext(); }

    bool Equals(const Sequence& other) const;
    std::size_t HashCode() const;
    friend bool operator==(const Sequence& a, const Sequence& b) { return a.Equals(b); }

protected:
    /// The sequence's own routine.
    virtual engine::Routine Enumerator() = 0;
    /// Base: records the failure as it is, so that only a cancel can be continued.
    virtual void OnException(std::exception_ptr error);
    void SetException(std::exception_ptr error) { exception_ = std::move(error); }

private:
    struct Frame {
        engine::Routine routine;
        std::shared_ptr<Sequence<void>> sequence;
    };

    void EnsureBuilt();
    void CheckCurrent(engine::YieldInstruction& value);

    std::vector<Frame> stack_;
    bool built_ = false;
    std::exception_ptr exception_;
    engine::YieldInstruction current_;
    std::array<std::uint64_t, 2> guid_;
};

/// A sequence whose routine produces a value of T.
template <class T>
class Sequence : public Sequence<void> {
public:
    /// Rethrows a stored failure.
    void CheckException() const {
        if (Exception()) std::rethrow_exception(Exception());
    }
    /// The value handed back, T's empty value while there is none; rethrows a stored failure.
    T Result() const {
        CheckException();
        return result_ ? *result_ : T{};
    }
    bool HasResult() const { return result_.has_value(); }
    void SetResult(T value) { result_ = std::move(value); }

private:
    std::optional<T> result_;
};

}  // namespace publisher_sdk

template <>
struct std::hash<publisher_sdk::Sequence<void>> {
    std::size_t operator()(const publisher_sdk::Sequence<void>& s) const { return s.HashCode(); }
};
