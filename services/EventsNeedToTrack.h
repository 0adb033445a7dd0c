/*
 * Defines four event payloads: two carry a level number, 0 by default, and two add no data of
 * their own.
 */
#pragma once

#include "core/EventDelegate.h"

namespace services::EventsNeedToTrack {

struct OnStartLevel : core::IEventParameterBase {
    int LevelNumber = 0;
};
struct OnFinishLevel : core::IEventParameterBase {
    int LevelNumber = 0;
};
struct OnFirstTimeGoHome : core::IEventParameterBase {};
struct OnFirstTimeInGame : core::IEventParameterBase {};

}  // namespace services::EventsNeedToTrack
