/*
 * Yields once per frame for frames_ frames, then ends.
 */
#include "publisher_sdk/core/sequences/WaitForFrame.h"

namespace publisher_sdk {

engine::Routine WaitForFrame::Enumerator() {
    for (int i = 0; i < frames_; ++i) co_yield nullptr;
}

}  // namespace publisher_sdk
