/*
 * Builds the one-line text of an effect from its type and score.
 */
#include "gameplay/EffectScore.h"

#include "core/FloatText.h"

namespace gameplay {

std::string EffectScore::ToString() const {
    return gameplay::ToString(Type) + " - " + core::FloatText(Score);
}

}  // namespace gameplay
