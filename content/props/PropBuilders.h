/*
 * Gives the prop builders one shared signature, so a table can hold them as plain function
 * pointers and call whichever a prop kind selects. The caller owns the root and places it;
 * builders add children and components to it. A new builder must keep this signature to fit that
 * table.
 */
#pragma once

#include "content/props/PropLiquid.h"

namespace engine {
class GameObject;
}

namespace content::props {

// Each builds one prop into `root`, around its origin (the base centre).
void BuildJetCannon(engine::GameObject& root, const PropLiquid& liquid);
void BuildLavaPool(engine::GameObject& root, const PropLiquid& liquid);
void BuildPaddle(engine::GameObject& root, const PropLiquid& liquid);
void BuildTippingBucket(engine::GameObject& root, const PropLiquid& liquid);
void BuildPlateConveyor(engine::GameObject& root, const PropLiquid& liquid);
void BuildPaintPourer(engine::GameObject& root, const PropLiquid& liquid);
void BuildHose(engine::GameObject& root, const PropLiquid& liquid);
void BuildStirrer(engine::GameObject& root, const PropLiquid& liquid);
void BuildDrain(engine::GameObject& root, const PropLiquid& liquid);
void BuildScoreBasket(engine::GameObject& root, const PropLiquid& liquid);
void BuildWaterWheel(engine::GameObject& root, const PropLiquid& liquid);

}  // namespace content::props
