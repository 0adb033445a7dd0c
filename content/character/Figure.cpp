/*
 * Assembles the character from joints and pictures and gives it its animators. The parts form a
 * tree: model, rig, torso, then neck, head and face, so moving a joint carries along whatever
 * hangs below it. Alternative faces and props are built up front but inactive, and clips show and
 * hide them by rig path, which makes the names and nesting here part of the contract with the
 * animation. Along the way the builders fill the Figure with the references that the handler and
 * effects need.
 */
#include "content/character/Figure.h"

#include "content/character/BodyPictures.h"
#include "content/character/Controllers.h"
#include "content/character/FacePictures.h"
#include "content/character/Parts.h"
#include "content/character/PropPictures.h"
#include "core/AutoRotation.h"
#include "ending/CharacterAnimationEvents.h"
#include "ending/CharacterEyeAutoBlink.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content::character {

using namespace engine;

namespace {

// Sorting orders, back to front: the far arm behind the body, the near one and its glass in
// front of everything but the effects.
enum Order {
    kStreakOrder = 1,
    kLegOrder = 2,
    kFarArmOrder = 3,
    kTorsoOrder = 4,
    kVineOrder = 5,
    // Below the head, which therefore covers the base of the ears.
    kEarOrder = 5,
    kHeadOrder = 6,
    kFeatureOrder = 7,
    kLidOrder = 8,
    kNearArmOrder = 9,
    kPropOrder = 10,
    // Some parts add a small offset to these orders. The highest is the bolt at 13 + 2 = 15, which
    // must stay below the effects' order of 16.
    kOverlayOrder = 13,
};

using Skins = std::vector<Ref<MeshRenderer>>;

// Builds a part that belongs to the figure's skins by passing the list on to SkinPart. Only the
// pixels are moved out of the picture, so its size and pivot can still be read in the same call.
GameObject& Skin(GameObject& parent, const char* name, Picture picture, Vector3 at, int order,
                 Skins& skins) {
    return SkinPart(parent, {name, picture.size, picture.pivot, at, order},
                    std::move(picture.pixels), skins);
}

// A plain part, kept out of the skins list. With `shown` false it exists but is inactive until
// something turns it on.
GameObject& Feature(GameObject& parent, const char* name, Picture picture, Vector3 at, int order,
                    bool shown = true) {
    GameObject& o = SpritePart(parent, {name, picture.size, picture.pivot, at, order},
                               std::move(picture.pixels));
    o.SetActive(shown);
    return o;
}

void MirrorX(GameObject& o) {
    o.transform().SetLocalScale({-1, 1, 1});
}

// Three sets of eyes share the face, with only the open ones active at rest. The sets reuse the
// names EyeL and EyeR, so an eye is identified by its group as well as its name.
void BuildEyes(GameObject& face, Figure& figure) {
    GameObject& open = Joint(face, "EyesOpen", {0, 0.05f, 0});
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        Feature(open, left ? "EyeL" : "EyeR", EyePicture(), {side * 0.34f, 0, 0}, kFeatureOrder);
        // The lids hang under EyesOpen, so they disappear together with the open eyes when a clip
        // changes the set. They are built as skins, like the head and limbs.
        GameObject& lid = Skin(open, left ? "LidL" : "LidR", LidPicture(), {side * 0.34f, 0.3f, 0},
                               kLidOrder, figure.skins);
        // Open: the blink scales it down over the eye and back.
        lid.transform().SetLocalScale({1, 0, 1});
    }
    GameObject& happy = Joint(face, "EyesHappy", {0, 0.02f, 0});
    happy.SetActive(false);
    Feature(happy, "EyeL", HappyEyePicture(), {-0.34f, 0, 0}, kFeatureOrder);
    Feature(happy, "EyeR", HappyEyePicture(), {0.34f, 0, 0}, kFeatureOrder);
    GameObject& cross = Joint(face, "EyesCross", {0, 0.02f, 0});
    cross.SetActive(false);
    Feature(cross, "EyeL", CrossEyePicture(), {-0.34f, 0, 0}, kFeatureOrder);
    Feature(cross, "EyeR", CrossEyePicture(), {0.34f, 0, 0}, kFeatureOrder);
    // A group of its own, apart from the eye sets, so a sad face can add brows while keeping the
    // eyes open.
    GameObject& brows = Joint(face, "Brows", {0, 0.38f, 0});
    brows.SetActive(false);
    Feature(brows, "BrowL", BrowPicture(), {-0.34f, 0, 0}, kLidOrder + 1);
    MirrorX(Feature(brows, "BrowR", BrowPicture(), {0.34f, 0, 0}, kLidOrder + 1));
    // Order 8 + 2 = 10 puts the shades over the eyes, the lids and the brows.
    Feature(face, "Shades", ShadesPicture(), {0, 0.07f, 0}, kLidOrder + 2, false);
    Feature(face, "TearL", TearPicture(), {-0.4f, -0.1f, 0}, kLidOrder + 2, false);
    Feature(face, "TearR", TearPicture(), {0.4f, -0.1f, 0}, kLidOrder + 2, false);
}

void BuildMouths(GameObject& face) {
    // All the mouths share one spot, so swapping them does not shift the face. Only the smile
    // starts visible, and a clip that shows another mouth has to hide it as well.
    const Vector3 at{0, -0.42f, 0};
    Feature(face, "Smile", SmilePicture(), at, kFeatureOrder);
    Feature(face, "Grin", GrinPicture(), at, kFeatureOrder, false);
    Feature(face, "Frown", FrownPicture(), at, kFeatureOrder, false);
    Feature(face, "Open", OpenMouthPicture(), at, kFeatureOrder, false);
    Feature(face, "Kiss", KissPicture(), at, kFeatureOrder, false);
    Feature(face, "Wavy", WavyMouthPicture(), at, kFeatureOrder, false);
    Feature(face, "Nose", RatNosePicture(), {0, -0.2f, 0}, kLidOrder + 1, false);
}

void BuildHead(GameObject& torso, Figure& figure) {
    // The head turns about this joint, which sits at 0.85 + 1.2 = 2.05 above the rig's origin.
    GameObject& neck = Joint(torso, "Neck", {0, 1.2f, 0});
    GameObject& head = Skin(neck, "Head", HeadPicture(), {}, kHeadOrder, figure.skins);
    Feature(head, "Ears", RatEarsPicture(), {0, 1.35f, 0}, kEarOrder, false);
    GameObject& beard =
        Feature(head, "RatBeard", RatBeardPicture(), {0, 0.5f, 0}, kLidOrder + 2, false);
    figure.ratBeard = Ref<GameObject>(beard);
    // At the height of the drawn mouths: the face joint's 0.85 less their 0.42 is 0.43. If either
    // changes, this has to follow, or the sprays will leave from the wrong place.
    figure.mouth = Ref<GameObject>(Joint(head, "Mouth", {0, 0.43f, 0}));
    GameObject& face = Joint(head, "Face", {0, 0.85f, 0});
    figure.faceJoint = Ref<GameObject>(face);
    BuildEyes(face, figure);
    BuildMouths(face);
    // Head and face have separate animators, next to the body's on the model, so an expression can
    // change while another movement goes on.
    figure.head = head.AddComponent<Animator>();
    figure.head->SetController(HeadController());
    figure.face = face.AddComponent<Animator>();
    figure.face->SetController(FaceController());
    face.AddComponent<ending::CharacterEyeAutoBlink>();
}

void BuildArms(GameObject& torso, Figure& figure) {
    GameObject& far =
        Skin(torso, "ArmL", ArmPicture(), {-0.5f, 1.05f, 0}, kFarArmOrder, figure.skins);
    // Keeps the far arm's order so that this banknote stays behind the torso; the one in the near
    // hand is drawn in front as a prop.
    Feature(far, "Bill", BanknotePicture(), {0, -0.8f, 0}, kFarArmOrder, false);
    GameObject& near =
        Skin(torso, "ArmR", ArmPicture(), {0.5f, 1.05f, 0}, kNearArmOrder, figure.skins);
    Feature(near, "Bill", BanknotePicture(), {0, -0.8f, 0}, kPropOrder, false);
    // Unlike the banknotes, the glass is in the hand from the start. As a child of the near arm it
    // follows the arm's swing.
    GameObject& glass = Feature(near, "Glass", HandGlassPicture(), {0.02f, -0.9f, 0}, kPropOrder);
    figure.glass = Ref<GameObject>(glass);
}

void BuildProps(GameObject& model, GameObject& rig, Figure& figure) {
    GameObject& flames = Joint(rig, "Flames", {0, 0.1f, 0});
    Feature(flames, "A", FlamePicture(0), {}, kOverlayOrder, false);
    Feature(flames, "B", FlamePicture(1), {}, kOverlayOrder, false);
    GameObject& hearts = Joint(rig, "Hearts", {0.35f, 2.6f, 0});
    // The hearts all start at the joint's origin, one on top of the other, until something moves
    // them apart.
    for (const char* name : {"H1", "H2", "H3"}) {
        Feature(hearts, name, HeartPicture(), {}, kOverlayOrder, false);
    }
    Feature(rig, "IceBlock", IceBlockPicture(), {0, -0.15f, 0}, kOverlayOrder + 1, false);
    Feature(rig, "Streaks", StreakPicture(), {-0.4f, 0.5f, 0}, kStreakOrder, false);
    GameObject& vine = Feature(rig, "Vine", VinePicture(), {0, 0.2f, 0}, kVineOrder, false);
    figure.vine = Ref<GameObject>(vine);
    // Hung from the model rather than the rig, so the bolt stays in place when the rig is moved.
    Feature(model, "Bolt", BoltPicture(), {0.1f, 3.5f, 0}, kOverlayOrder + 2, false);
}

}  // namespace

// The order matters: arms and head need the torso as their parent, and the props need the rig.
Figure BuildFigure(GameObject& parent) {
    Figure figure;
    GameObject& model = Joint(parent, "Character", {});
    figure.model = Ref<GameObject>(model);
    GameObject& rig = Joint(model, "Rig", {});
    // The legs hang from the rig, not the torso, so the upper body can lean without dragging them
    // along.
    Skin(rig, "LegL", LegPicture(), {-0.22f, 0.95f, 0}, kLegOrder, figure.skins);
    Skin(rig, "LegR", LegPicture(), {0.22f, 0.95f, 0}, kLegOrder, figure.skins);
    GameObject& torso =
        Skin(rig, "Torso", TorsoPicture(), {0, 0.85f, 0}, kTorsoOrder, figure.skins);
    BuildArms(torso, figure);
    BuildHead(torso, figure);
    BuildProps(model, rig, figure);

    // The body animator sits on the model, above the rig, so its clips can reach the limbs as well
    // as the bolt. The events component shares the object to receive what those clips send.
    figure.body = model.AddComponent<Animator>();
    figure.body->SetController(BodyController());
    model.AddComponent<ending::CharacterAnimationEvents>();
    // The cheese spin: the handler turns it on.
    model.AddComponent<core::AutoRotation>()->SetEnabled(false);
    return figure;
}

}  // namespace content::character
