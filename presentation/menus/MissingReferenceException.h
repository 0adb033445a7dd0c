#pragma once

#include <stdexcept>
#include <string>

namespace presentation::menus {

/// A screen class was asked for but the manager has no template of it.
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace presentation::menus
