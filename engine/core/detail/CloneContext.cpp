/*
 * Keeps a per-thread chain of copy contexts: construction pushes one, Track adds references to the
 * innermost, and Finish pops it before re-pointing them, so references tracked meanwhile cannot
 * grow the list being walked.
 */
#include "engine/core/detail/CloneContext.h"

#include "engine/core/Ref.h"

namespace engine::detail {

namespace {
thread_local CloneContext* current = nullptr;
}

CloneContext::CloneContext() : previous_(current) {
    current = this;
}

CloneContext::~CloneContext() {
    if (!finished_) current = previous_;
}

void CloneContext::Track(RefBase* ref) {
    if (current != nullptr) current->tracked_.push_back(ref);
}

void CloneContext::Finish() {
    current = previous_;
    finished_ = true;
    for (RefBase* ref : tracked_) {
        auto it = map_.find(ref->RawGet());
        if (it != map_.end()) ref->Reset(it->second);
    }
    tracked_.clear();
}

}  // namespace engine::detail
