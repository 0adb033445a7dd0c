#include "content/character/Room.h"

#include "content/character/Parts.h"
#include "content/character/Pen.h"
#include "content/character/PropPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content::character {

using namespace engine;

namespace {

constexpr int kWallOrder = -20;
constexpr int kWaterOrder = 20;
// Where the toilet door stands, right of the character, out of the first framing.
constexpr float kToiletX = 5.6f;
// Reaches past the widest view, the flash's, at the wall's distance.
const Vector2 kWallSize{48, 32};
const Vector2 kWallPivot{0.5f, 0.375f};

PixelBuffer WallPicture() {
    // Coarse on purpose: it fills the view, and its stripes are soft.
    Pen pen(kWallSize, kWallPivot, 16);
    pen.Flat(pen.Box(0, 10, 24, 10, 0), {1.0f, 0.9f, 0.8f, 1}, 1);
    for (int i = -24; i < 24; i += 2) {
        const float x = static_cast<float>(i) + 0.5f;
        pen.Flat(pen.Box(x, 10, 0.45f, 10, 0), {0.99f, 0.84f, 0.74f, 1}, 1);
    }
    // Floorboards below y = 0, a skirting board along the wall.
    pen.Flat(pen.Box(0, -6, 24, 6, 0), {0.82f, 0.56f, 0.38f, 1}, 1);
    for (int i = 1; i < 6; ++i) {
        const float y = -0.3f * static_cast<float>(i) * static_cast<float>(i);
        pen.Flat(pen.Box(0, y, 24, 0.04f, 0), {0.7f, 0.45f, 0.3f, 1}, 1);
    }
    pen.Flat(pen.Box(0, 0.12f, 24, 0.14f, 0), {1, 1, 1, 1}, 1);
    // A window with a sunny sky.
    pen.Shape(pen.Box(-2.6f, 4.6f, 1.1f, 1.2f, 0.12f), {0.62f, 0.86f, 1.0f, 1}, 0.08f);
    pen.Flat(pen.Circle(-2.2f, 5.1f, 0.35f), {1.0f, 0.95f, 0.55f, 1}, 2);
    pen.Flat(pen.Box(-2.6f, 4.6f, 1.1f, 0.05f, 0), kInk);
    pen.Flat(pen.Box(-2.6f, 4.6f, 0.05f, 1.2f, 0), kInk);
    return pen.Take();
}

}  // namespace

Room BuildRoom(GameObject& parent) {
    Room room;
    GameObject& root = Joint(parent, "Room", {});
    room.root = Ref<GameObject>(root);
    // A step behind the figure, so turning the camera shows the wall slide by.
    OpaquePart(root, {"Wall", kWallSize, kWallPivot, {0, 0, 1.5f}, kWallOrder}, WallPicture());
    Picture door = ToiletDoorPicture();
    SpritePart(root,
               {"ToiletDoor", door.size, door.pivot, {kToiletX + 0.4f, 0, 0.5f}, kWallOrder + 1},
               std::move(door.pixels));
    room.toiletPoint =
        Ref<Transform>(Joint(root, "LockAtToiletPoint", {kToiletX, 2.2f, 0}).transform());
    GameObject& level = Joint(root, "WaterLevel", {0, 1.5f, 0});
    Picture water = WaterPicture();
    GameObject& rising =
        SpritePart(level, {"WaterRising", water.size, water.pivot, {0, -2.6f, -0.2f}, kWaterOrder},
                   std::move(water.pixels));
    rising.SetActive(false);
    room.waterRising = Ref<GameObject>(rising);
    return room;
}

}  // namespace content::character
