/*
 * Gives every new object, copies included, the next id from an atomic counter and its own life
 * token.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++), token_(std::make_shared<const int>(0)) {}

Object::Object(const Object&) : Object() {}

Object::~Object() = default;

}  // namespace engine
