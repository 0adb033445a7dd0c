#pragma once

#include "engine/routine/Routine.h"

namespace publisher_sdk {

/// A start-up step of the SDK; its routine runs to its end before the next step starts.
class IZInit {
public:
    virtual ~IZInit() = default;
    virtual engine::Routine Init() = 0;
};

}  // namespace publisher_sdk
