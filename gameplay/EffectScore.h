#pragma once

#include <string>

#include "gameplay/EndingType.h"

namespace gameplay {

/// What an item adds to the ending; a Type of None means no effect.
struct EffectScore {
    EndingType Type = EndingType::None;
    float Score = 0;

    /// "Zombie - 1.5": the type name, " - ", and the score in its shortest exact form.
    std::string ToString() const;
};

}  // namespace gameplay
