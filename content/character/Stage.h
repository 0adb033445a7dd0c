#pragma once

#include <string>
#include <vector>

#include "content/character/Character.h"
#include "gameplay/EffectScore.h"

namespace content::character {

/// One reaction to show: the drink's leading effect and what to call it.
struct Reaction {
    gameplay::EffectScore leader;
    std::string label;
};

/// The fifteen reactions: the happy and the sad dance, then every other ending type in order.
const std::vector<Reaction>& AllReactions();

/// The character's view alone, shown, in the scene being built, with the score manager it reads
/// and, when `label` is not empty, the label across the top of the screen.
CharacterView BuildStage(const std::string& label = {});

/// Makes `leader` the drink's leading effect, making the score manager when none is loaded.
void SetLeader(gameplay::EffectScore leader);

/// Skips the drinking: hides the glass and stages the leader's reaction at once.
void StageReaction(const CharacterView& view, gameplay::EffectScore leader);

}  // namespace content::character
