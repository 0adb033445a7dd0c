#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace content::character {

/// The figure as the ending handler and the effects need it.
struct Figure {
    /// Carries the body animator and the clip events' receiver.
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::Animator> body;
    engine::Ref<engine::Animator> head;
    engine::Ref<engine::Animator> face;
    engine::Ref<engine::GameObject> glass;
    engine::Ref<engine::GameObject> ratBeard;
    engine::Ref<engine::GameObject> vine;
    /// Where the sprays come out, below the head so they follow its turns.
    engine::Ref<engine::GameObject> mouth;
    /// The middle of the face, between the eyes.
    engine::Ref<engine::GameObject> faceJoint;
    std::vector<engine::Ref<engine::MeshRenderer>> skins;
};

/// The character standing at the origin of `parent`, feet on y = 0, about four units tall.
Figure BuildFigure(engine::GameObject& parent);

}  // namespace content::character
