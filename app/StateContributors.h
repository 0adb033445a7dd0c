#pragma once

#include "engine/core/Signal.h"

namespace app {

class SessionSettingsStore;

/// What a replay's hash covers until more subsystems add themselves: every live physics body
/// (the liquid's particles are bodies on "Water") and the stored values the session touched.
/// The placed items and the ending tally register from the level's own code once it has them.
struct StateContributors {
    engine::Connection bodies;
    engine::Connection settings;
};

/// Registers both with the current runtime; `store` must outlive the connections.
StateContributors RegisterStateContributors(const SessionSettingsStore& store);

}  // namespace app
