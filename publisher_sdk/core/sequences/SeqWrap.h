#pragma once

#include <any>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/Routine.h"
#include "publisher_sdk/core/sequences/Sequence.h"

namespace publisher_sdk {

/// Runs an existing routine as a sequence. With a drop-out callback a failure goes to the
/// callback instead of ending the sequence, and the routine below the failed one resumes.
/// The wrapped routine runs once: after Reset the wrapper has nothing left to run.
template <class T>
class SeqWrap : public Sequence<T> {
public:
    using DropOut = std::function<void(std::exception_ptr)>;

    explicit SeqWrap(engine::Routine routine, DropOut ifDropOut = {})
        : enumerator_(std::move(routine)), ifDropOut_(std::move(ifDropOut)) {}

protected:
    engine::Routine Enumerator() override { return std::move(enumerator_); }
    void OnException(std::exception_ptr error) override {
        if (ifDropOut_) {
            ifDropOut_(std::move(error));
        } else {
            Sequence<T>::OnException(std::move(error));
        }
    }

private:
    engine::Routine enumerator_;
    DropOut ifDropOut_;
};

class SequenceWrap : public SeqWrap<std::any> {
public:
    using SeqWrap<std::any>::SeqWrap;
};

}  // namespace publisher_sdk
