/*
 * Makes copied handles report to CloneContext, so that those copied along with a component during
 * cloning can be re-pointed. Moves are defaulted in the class and do not report.
 */
#include "engine/core/Ref.h"

#include "engine/core/detail/CloneContext.h"

namespace engine::detail {

RefBase::RefBase(const RefBase& other) : object_(other.object_), token_(other.token_) {
    CloneContext::Track(this);
}

RefBase& RefBase::operator=(const RefBase& other) {
    object_ = other.object_;
    token_ = other.token_;
    CloneContext::Track(this);
    return *this;
}

void RefBase::Reset(Object* object) {
    object_ = object;
    // A null target leaves an empty token, which counts as expired, so RawGet returns null.
    token_ = object ? object->LifeToken() : std::weak_ptr<const int>{};
}

}  // namespace engine::detail
