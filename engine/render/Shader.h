#pragma once

#include <string>

namespace engine {

/// A linked shader program. A program that failed to build stays an object (so callers need no
/// null checks) but reports IsValid() false, and drawing with it draws nothing.
class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    virtual ~Shader() = default;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return name_; }
    virtual bool IsValid() const { return false; }

private:
    std::string name_;
};

}  // namespace engine
