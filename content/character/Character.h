#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
}  // namespace engine
namespace ending {
class CharacterEndingHandler;
}

namespace content::character {

struct CharacterOptions {
    /// Where the character's little room stands, far from the level so no level camera sees it
    /// and its own camera sees nothing of the level.
    engine::Vector3 position{400, 0, 0};
    /// Parent of the view's root; the scene root when null.
    engine::GameObject* parent = nullptr;
    /// Hidden views keep running (the handler listens for the last task) but draw nothing.
    bool visible = false;
    /// Shows the view by itself when the scene's last task completes.
    bool showOnAllTaskComplete = true;
    /// The view's camera draws after the cameras below this depth, over the whole screen.
    float cameraDepth = 20;
    /// Sorting order of the frost overlay's canvas, above the level's interface.
    int overlaySortingOrder = 50;
};

/// What a scene keeps of the character it placed.
struct CharacterView {
    /// Everything of the view: the room, the character, its effects and its camera.
    engine::Ref<engine::GameObject> root;
    /// The animated model (body animator, `CharacterAnimationEvents`).
    engine::Ref<engine::GameObject> model;
    engine::Ref<ending::CharacterEndingHandler> handler;
    /// The handler's `EndingCamera`: perspective, framing the character.
    engine::Ref<engine::Camera> camera;
    /// The frost overlay on a canvas of its own; inactive until the freeze.
    engine::Ref<engine::CanvasGroup> frost;

    /// Turns the view's camera and overlay canvas on or off; the character keeps running.
    void SetVisible(bool visible) const;
    bool visible() const;
};

/// Places the character, its room, its camera, the table's effects and the frost overlay in the
/// active scene, with every field of the ending handler authored.
CharacterView BuildCharacter(const CharacterOptions& options = {});

}  // namespace content::character
