/*
 * Assembles the character view under one root object: room, figure, effects, camera and frost
 * overlay, then the ending handler and the view switch that work on them. BuildCharacter creates
 * the parts in order of need, Author passes them to the handler, and the returned CharacterView
 * keeps references for the scene. Showing and hiding go through the ViewSwitch on the root, so the
 * CharacterView holds no visibility flag of its own.
 */
#include "content/character/Character.h"

#include "content/character/Effects.h"
#include "content/character/Figure.h"
#include "content/character/FrostOverlay.h"
#include "content/character/Parts.h"
#include "content/character/Room.h"
#include "content/character/ViewSwitch.h"
#include "core/AutoRotation.h"
#include "ending/CharacterEndingHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/CanvasGroup.h"

namespace content::character {

using namespace engine;

namespace {

// The framing: the whole figure, a little floor and the wall above its head.
constexpr float kFieldOfView = 38;
const Vector3 kCameraAt{0, 2.0f, -11};

// Multiplied over each part's own colours.
const Color kZombie{0.55f, 0.95f, 0.45f, 1};
const Color kFiring{1.0f, 0.5f, 0.3f, 1};
const Color kRatting{0.72f, 0.7f, 0.78f, 1};
const Color kTree{0.62f, 0.8f, 0.36f, 1};
// A fast turn about the vertical axis (100 degrees per second per unit).
const Vector3 kCheeseSpin{0, 5, 0};

Camera& BuildCamera(GameObject& root, float depth) {
    GameObject& o = GameObject::Create("EndingCamera", root);
    // The position is relative to the root, so with the default options and no parent the camera
    // stands at 400, 2, -11.
    o.transform().SetLocalPosition(kCameraAt);
    auto camera = o.AddComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = kFieldOfView;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 60;
    camera->depth = depth;
    // The mask has a single bit set, so the camera draws just the character's layer; layer 8, for
    // example, would give 256.
    camera->cullingMask = 1u << static_cast<unsigned>(CharacterLayer());
    camera->backgroundColor = {1.0f, 0.9f, 0.8f, 1};
    return *camera;
}

// Fills the handler's fields from parts that are already built. The figure's model must carry a
// core::AutoRotation by now, because the result of GetComponent is dereferenced directly.
void Author(ending::CharacterEndingHandler& h, const Figure& figure, const Room& room,
            const Effects& fx, Camera& camera, const FrostOverlay& frost) {
    h.EndingCamera = Ref<Camera>(camera);
    h.BodyAnimator = figure.body;
    h.HeadAnimator = figure.head;
    h.AutoRotation = Ref<core::AutoRotation>(*figure.model->GetComponent<core::AutoRotation>());
    h.Glass = figure.glass;
    h.LockAtToiletPoint = room.toiletPoint;
    h.CharacterSkins = figure.skins;
    h.ColorZombie = kZombie;
    h.ColorFiring = kFiring;
    h.FrozenEffect = frost.group;
    h.IceFrozenEffect = fx.ice;
    h.GoldRain = fx.gold;
    h.LastTaskEffect = fx.lastTask;
    h.VFXVomit = fx.vomit;
    h.VFXCrying = fx.crying;
    h.VFXVomitCheese = fx.cheese;
    h.WaterRising = room.waterRising;
    h.RatBeard = figure.ratBeard;
    h.ColorRatting = kRatting;
    h.ColorTree = kTree;
    h.SpeedRotationCheeseVomit = kCheeseSpin;
    h.VineObject = figure.vine;
}

}  // namespace

// Does nothing when the root is gone or has no ViewSwitch, so a default-made CharacterView can be
// called too.
void CharacterView::SetVisible(bool visible) const {
    if (GameObject* o = root.Get()) {
        if (auto* view = o->GetComponent<ViewSwitch>()) view->SetVisible(visible);
    }
}

// A missing root or ViewSwitch counts as hidden.
bool CharacterView::visible() const {
    const GameObject* o = root.Get();
    const ViewSwitch* view = o != nullptr ? o->GetComponent<ViewSwitch>() : nullptr;
    return view != nullptr && view->visible();
}

CharacterView BuildCharacter(const CharacterOptions& options) {
    GameObject& root = options.parent != nullptr
                           ? GameObject::Create("CharacterView", *options.parent)
                           : GameObject::Create("CharacterView");
    root.layer = CharacterLayer();
    root.transform().SetLocalPosition(options.position);
    Room room = BuildRoom(root);
    Figure figure = BuildFigure(root);
    // The effects take the finished figure as input, so it has to be built before them.
    Effects fx = BuildEffects(root, figure);
    Camera& camera = BuildCamera(root, options.cameraDepth);
    FrostOverlay frost = BuildFrostOverlay(root, options.overlaySortingOrder);

    auto handler = root.AddComponent<ending::CharacterEndingHandler>();
    Author(*handler, figure, room, fx, camera, frost);
    auto view = root.AddComponent<ViewSwitch>();
    view->camera = Ref<Camera>(camera);
    view->overlay = frost.canvas;
    view->showOnAllTaskComplete = options.showOnAllTaskComplete;
    // The switch gets its camera and overlay before this call, since those are what it turns on or
    // off. Calling it earlier would leave the starting visibility unapplied to them.
    view->SetVisible(options.visible);

    CharacterView out;
    out.root = Ref<GameObject>(root);
    out.model = figure.model;
    out.handler = handler;
    out.camera = Ref<Camera>(camera);
    out.frost = frost.group;
    return out;
}

}  // namespace content::character
