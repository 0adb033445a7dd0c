#pragma once

#include "core/EventDelegate.h"

namespace presentation::sound {

enum class VolumeType { Sound = 0, Music = 1 };

/// Raised after a stored volume changed.
class OnVolumeChange : public core::IEventParameterBase {
public:
    explicit OnVolumeChange(VolumeType type) : volumeType(type) {}
    VolumeType volumeType;
};

}  // namespace presentation::sound
