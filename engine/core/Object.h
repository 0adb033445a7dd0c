#pragma once

#include <memory>
#include <string>

namespace engine {

/// Base of everything a scene or the asset registry owns. Identity is not copied: a copy is a new
/// object with a new instance id.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    int GetHashCode() const { return instanceId_; }

    /// Expires when the object is freed; weak handles watch it.
    std::weak_ptr<const int> LifeToken() const { return token_; }

private:
    int instanceId_;
    std::shared_ptr<const int> token_;
};

}  // namespace engine
