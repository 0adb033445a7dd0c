#pragma once

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace content::level {

/// While the level exists, adds what a replay of it must reproduce to the state hash: the glass
/// in the slot, the toppings and straws placed (their keys, in order, and where they are) and
/// the ending tally.
class LevelStateHash : public engine::Component {
public:
    static constexpr const char* kPlacedItems = "level placed items";
    static constexpr const char* kEndingTally = "level ending tally";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Connection items_;
    engine::Connection tally_;
};

}  // namespace content::level
