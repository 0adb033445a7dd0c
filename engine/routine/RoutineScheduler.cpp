/*
 * Drives coroutines and timed callbacks from a clock. Start runs a routine at once up to its first
 * wait; later the Resume methods walk the entries and hand those whose wait is over to Advance,
 * which runs the top of the entry's stack until it yields a wait or the stack is empty. Stopping
 * only marks an entry, and Compact removes marked ones once no walk is under way, so indices hold
 * while routines start and stop others. Delayed calls have their own list, marked and then erased
 * in the same way by RunDelayedCalls.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Slack for sums of frame times that end just short of a due time: at 0.9999999999 a wait until
// 1.0 is over.
constexpr double kTimeEpsilon = 1e-9;
}

// Held by pointer in entries_, so a reference to it survives the vector growing while its routine
// runs.
struct RoutineScheduler::Entry {
    int id = 0;
    Ref<Component> owner;
    // Only compared, so StopAll can match an owner without going through the Ref.
    const Component* ownerKey = nullptr;
    std::vector<Routine> stack;  // the running routine and the nested ones it waits for
    YieldInstruction::Kind wait = YieldInstruction::Kind::NextFrame;
    // Measured on time or unscaledTime, depending on wait; it has a meaning for the two Seconds
    // kinds only.
    double resumeAt = 0;
    int64_t yieldFrame = 0;
    bool stopped = false;
    // Set while the coroutine is executing: ResumeWhere must not resume it again and Compact must
    // not destroy its frame.
    bool running = false;
};

struct RoutineScheduler::Invocation {
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    std::string name;
    double at = 0;
    // Seconds between calls; zero or less means a single call.
    double repeat = -1;
    std::function<void()> call;
    bool cancelled = false;
};

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {}
RoutineScheduler::~RoutineScheduler() = default;

RoutineScheduler& RoutineScheduler::Install(Runtime& runtime) {
    auto scheduler = std::make_unique<RoutineScheduler>(runtime.clock());
    RoutineScheduler& ref = *scheduler;
    runtime.Install(std::unique_ptr<RoutineRunner>(std::move(scheduler)));
    return ref;
}

// Ids start at 1, which leaves 0 to say that the routine was empty or ended before its first wait,
// so there is nothing to stop.
int RoutineScheduler::Start(Component& owner, Routine&& routine) {
    if (!routine.Valid()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextId_;
    entry->owner = Ref<Component>(owner);
    entry->ownerKey = &owner;
    entry->stack.push_back(std::move(routine));
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    // Puts off removal until the Compact below, after ref has been read.
    ++walking_;
    Advance(ref);
    --walking_;
    int id = ref.id;
    bool finished = ref.stopped;
    Compact();
    return finished ? 0 : id;
}

// Entering a nested routine and returning to its parent both happen within the loop, with no frame
// in between: if A yields B and B returns, A goes on in the same call. An escaping exception ends
// the whole stack, parents included.
void RoutineScheduler::Advance(Entry& e) {
    e.running = true;
    while (!e.stopped && !e.stack.empty()) {
        Routine& top = e.stack.back();
        bool more;
        try {
            more = top.MoveNext();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Routine failed: ") + ex.what());
            e.stopped = true;
            break;
        } catch (...) {
            Log::Error("Routine failed");
            e.stopped = true;
            break;
        }
        // The body may have stopped its own entry or lost its owner, and must then not record a
        // new wait.
        if (e.stopped) break;
        if (!e.owner) {
            e.stopped = true;
            break;
        }
        if (!more) {
            e.stack.pop_back();  // the parent resumes at once
            continue;
        }
        YieldInstruction& y = e.stack.back().Current();
        if (y.kind == YieldInstruction::Kind::Nested) {
            if (y.nested && y.nested->Valid()) {
                // push_back may reallocate the stack, which invalidates top but not y, as y lives
                // in the parent's coroutine frame.
                Routine child = std::move(*y.nested);
                y.nested.reset();
                e.stack.push_back(std::move(child));
            }
            continue;
        }
        e.wait = y.kind;
        e.yieldFrame = clock_.frameCount;
        if (y.kind == YieldInstruction::Kind::Seconds) e.resumeAt = clock_.time + y.seconds;
        if (y.kind == YieldInstruction::Kind::SecondsRealtime) {
            e.resumeAt = clock_.unscaledTime + y.seconds;
        }
        e.running = false;
        return;
    }
    if (e.stack.empty()) e.stopped = true;
    e.running = false;
}

// Walks by index up to the count at entry, since a resumed routine may start others. Those are
// appended and Start has already run them to their first wait.
void RoutineScheduler::ResumeWhere(const std::function<bool(Entry&)>& ready) {
    ++walking_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running) continue;
        if (!e.owner) {
            e.stopped = true;
            continue;
        }
        if (ready(e)) Advance(e);
    }
    --walking_;
    Compact();
}

void RoutineScheduler::ResumeAfterFixedStep() {
    ResumeWhere([](Entry& e) { return e.wait == YieldInstruction::Kind::FixedUpdate; });
}

void RoutineScheduler::ResumeFrameWaits() {
    int64_t frame = clock_.frameCount;
    ResumeWhere([&](Entry& e) {
        // A wait of 0 seconds yielded in frame 7 therefore ends in frame 8, not in a second walk
        // of frame 7.
        if (e.yieldFrame >= frame)
            return false;  // yielded during this frame: next frame at the earliest
        YieldInstruction& y = e.stack.back().Current();
        switch (e.wait) {
            case YieldInstruction::Kind::NextFrame:
                return true;
            case YieldInstruction::Kind::Seconds:
                return clock_.time + kTimeEpsilon >= e.resumeAt;
            case YieldInstruction::Kind::SecondsRealtime:
                return clock_.unscaledTime + kTimeEpsilon >= e.resumeAt;
            case YieldInstruction::Kind::Until:
                // A missing predicate or instruction counts as fulfilled, so the routine goes on
                // instead of waiting forever.
                return !y.predicate || y.predicate();
            case YieldInstruction::Kind::While:
                return !y.predicate || !y.predicate();
            case YieldInstruction::Kind::Custom:
                return !y.custom || !y.custom->KeepWaiting();
            // Fixed-step and end-of-frame waits belong to their own Resume methods.
            default:
                return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](Entry& e) { return e.wait == YieldInstruction::Kind::EndOfFrame; });
}

void RoutineScheduler::Stop(int id) {
    for (auto& e : entries_) {
        if (e->id == id) e->stopped = true;
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_) {
        if (e->ownerKey == &owner) e->stopped = true;
    }
    Compact();
}

// An entry whose owner has gone still counts until a walk marks it.
int RoutineScheduler::ActiveCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Compact() {
    if (walking_ > 0) return;
    // A routine that is running (it stopped itself) keeps its frame until it yields.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return e->stopped && !e->running; }),
                   entries_.end());
}

void RoutineScheduler::Invoke(Component& owner, std::string name, double delay, double repeat,
                              std::function<void()> call) {
    Invocation inv;
    inv.owner = Ref<Component>(owner);
    inv.ownerKey = &owner;
    inv.name = std::move(name);
    inv.at = clock_.time + std::max(0.0, delay);
    inv.repeat = repeat;
    inv.call = std::move(call);
    invocations_.push_back(std::move(inv));
}

// Only marks, because a delayed call may cancel others while RunDelayedCalls walks the list.
// Several calls may share a name, and all of them are cancelled.
void RoutineScheduler::CancelInvoke(const Component& owner, const std::string* name) {
    for (auto& inv : invocations_) {
        if (inv.ownerKey == &owner && (name == nullptr || inv.name == *name)) inv.cancelled = true;
    }
}

bool RoutineScheduler::IsInvoking(const Component& owner, const std::string* name) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        return !inv.cancelled && inv.ownerKey == &owner && inv.owner &&
               (name == nullptr || inv.name == *name);
    });
}

void RoutineScheduler::CancelAllOf(const Component& owner) {
    CancelInvoke(owner, nullptr);
}

void RoutineScheduler::RunDelayedCalls() {
    // Calls added during this run lie past count and wait for the next run.
    size_t count = invocations_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invocations_[i].cancelled || !invocations_[i].owner) {
            invocations_[i].cancelled = true;
            continue;
        }
        if (clock_.time + kTimeEpsilon < invocations_[i].at) continue;
        // Copied because call() may add an invocation and reallocate the vector that holds the
        // original.
        std::function<void()> call = invocations_[i].call;
        if (invocations_[i].repeat > 0) {
            // Counts from the due time, not from now, so the interval does not drift: due at 1.0,
            // repeat 0.5, run at 1.1 gives 1.5 next. A long frame is caught up by one call per
            // run.
            invocations_[i].at += invocations_[i].repeat;
        } else {
            invocations_[i].cancelled = true;
        }
        try {
            if (call) call();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Delayed call failed: ") + ex.what());
        }
    }
    invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                      [](const Invocation& inv) { return inv.cancelled; }),
                       invocations_.end());
}

}  // namespace engine
