#pragma once

#include <string>

#include "core/BaseComponent.h"

namespace services {

/// A source of one remote JSON text that a settings object is read from.
class BaseRemoteConfigProvider : public core::BaseComponent {
public:
    virtual void Init() = 0;
    virtual std::string GetConfigJson() = 0;
};

}  // namespace services
