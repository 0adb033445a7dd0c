/*
 * Maps prop kinds to their names, footprints and builders through one constant table, which the
 * lookups, direct placement and template registration all read. PlaceProp creates and positions a
 * root before building into it, while RegisterPropTemplates stores the same builders to run later
 * on template roots. A new prop therefore needs an enum value, a builder and a table row.
 */
#include "content/props/Props.h"

#include "content/props/PropBuilders.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/props/SetPosition.h"

namespace content::props {

using engine::GameObject;
using engine::Vector2;

namespace {

struct PropEntry {
    PropKind kind;
    const char* name;
    Vector2 footprint;
    void (*build)(GameObject&, const PropLiquid&);
};

// Row order is the order AllProps returns, and the first row doubles as the fallback in EntryOf.
constexpr PropEntry kProps[] = {
    {PropKind::JetCannon, "JetCannon", {8, 6}, BuildJetCannon},
    {PropKind::LavaPool, "LavaPool", {8, 8}, BuildLavaPool},
    {PropKind::Paddle, "Paddle", {7, 9}, BuildPaddle},
    {PropKind::TippingBucket, "TippingBucket", {7, 9}, BuildTippingBucket},
    {PropKind::PlateConveyor, "PlateConveyor", {23, 5.5f}, BuildPlateConveyor},
    {PropKind::PaintPourer, "PaintPourer", {7, 9}, BuildPaintPourer},
    {PropKind::Hose, "Hose", {3, 5}, BuildHose},
    {PropKind::Stirrer, "Stirrer", {2, 3}, BuildStirrer},
    {PropKind::Drain, "Drain", {9, 8}, BuildDrain},
    {PropKind::ScoreBasket, "ScoreBasket", {30, 5.5f}, BuildScoreBasket},
    {PropKind::WaterWheel, "WaterWheel", {9, 8}, BuildWaterWheel},
};

// A kind without a row gets the jet cannon's entry, so callers always receive a valid name and
// builder but no sign of the mistake.
const PropEntry& EntryOf(PropKind kind) {
    for (const PropEntry& entry : kProps)
        if (entry.kind == kind) return entry;
    return kProps[0];
}

}  // namespace

std::vector<PropKind> AllProps() {
    std::vector<PropKind> all;
    for (const PropEntry& entry : kProps) all.push_back(entry.kind);
    return all;
}

std::string PropName(PropKind kind) {
    return EntryOf(kind).name;
}

Vector2 Footprint(PropKind kind) {
    return EntryOf(kind).footprint;
}

void BuildProp(PropKind kind, GameObject& root, const PropLiquid& liquid) {
    EntryOf(kind).build(root, liquid);
}

GameObject& PlaceProp(PropKind kind, Vector2 at, const PropLiquid& liquid,
                      engine::Transform* parent) {
    GameObject& root = GameObject::Create(PropName(kind));
    // Parenting comes first and doesn't keep the world place; SetPosition then sets the world
    // position, so `at` is in world units even under a moved parent.
    if (parent != nullptr) root.transform().SetParent(parent, false);
    root.transform().SetPosition({at.x, at.y, 0});
    BuildProp(kind, root, liquid);
    return root;
}

void RegisterPropTemplates(const PropLiquid& liquid) {
    for (const PropEntry& entry : kProps) {
        const std::string name = std::string("props/") + entry.name;
        // The first registration wins: a later call with another liquid leaves existing templates
        // pouring the earlier one.
        if (engine::Assets::HasTemplate(name)) continue;
        // The builder and the liquid are captured by value because the lambda outlives this call
        // and the caller's `liquid`.
        engine::Assets::RegisterTemplate(
            name, [build = entry.build, liquid](GameObject& root) { build(root, liquid); });
    }
}

void AnchorToEdge(GameObject& object, float side, float ySide) {
    auto anchor = object.AddComponent<gameplay::SetPosition>();
    anchor->side = side;
    anchor->Yside = ySide;
}

}  // namespace content::props
