#pragma once

#include "engine/core/Component.h"

namespace gameplay {

/// Marks every liquid particle that bumps into its object inactive: a drain.
class DeleteParticles : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace gameplay
