#include "content/scenes/BuffetTable.h"

#include "content/props/Props.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/GamePlayWorld.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace content {

using engine::GameObject;
using props::PropKind;

namespace {

struct Placement {
    PropKind kind;
    /// Base centre, in the level's units before its scale: the table top is y = 0.
    engine::Vector2 at;
};

// Left of the glass the wheel, whose river runs off away from the glass, over the jets the
// arrows drive; right of it the lava pool, spilling into the glass; the belt runs along the
// table's front, where the item lists come up later and cover it.
constexpr Placement kTable[] = {
    {PropKind::JetCannon, {-6.0f, 0}},
    {PropKind::LavaPool, {6.0f, 9.5f}},
    {PropKind::WaterWheel, {-4.9f, 5.5f}},
    {PropKind::PlateConveyor, {0, -5.4f}},
};

/// Places the props when the table first wakes: some of their parts set themselves up as they
/// are made, which needs the scene built and awake around them.
class TableSetter : public engine::Component {
public:
    props::PropLiquid liquid;

protected:
    void Awake() override {
        const float s = GamePlaySettings{}.scale;
        for (const Placement& p : kTable) {
            const engine::Vector2 at{p.at.x * s, (level_layout::kTableTop + p.at.y) * s};
            props::PlaceProp(p.kind, at, liquid, &transform());
        }
    }
};

}  // namespace

engine::Ref<GameObject> BuildBuffetTable(const GamePlayWorld& world) {
    GameObject& root = GameObject::Create("BuffetTable");
    auto setter = root.AddComponent<TableSetter>();
    setter->liquid.particleTemplate = world.particleTemplate;
    setter->liquid.material = world.fluid;
    setter->liquid.colliderRadius = world.particleRadius;
    engine::Log::Info(
        "Buffet: the arrows tilt the jets and up fires them, R sets them back; hold "
        "the pointer to pour paint onto the wheel");
    return engine::Ref<GameObject>(root);
}

}  // namespace content
