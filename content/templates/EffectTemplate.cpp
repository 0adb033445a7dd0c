/*
 * Supplies the one-shot particle bursts shown for endings, building each kind's template the first
 * time it is asked for. EffectTemplate turns the ending type into a name, registers a builder
 * under that name if the asset store has none, and returns a reference to the stored template. The
 * name is the only key, so two types whose ToString gave the same text would share one burst and
 * its colour.
 */
#include "content/templates/EffectTemplate.h"

#include "content/templates/ItemLayers.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"

namespace content::templates {

using gameplay::EndingType;

std::string EffectTemplateName(EndingType type) {
    return "vfx/" + gameplay::ToString(type);
}

engine::Color EffectColor(EndingType type) {
    switch (type) {
        case EndingType::Zombie:
            return {0.45f, 0.85f, 0.3f, 1};
        case EndingType::Hot:
            return {1, 0.42f, 0.1f, 1};
        case EndingType::Cold:
            return {0.55f, 0.88f, 1, 1};
        case EndingType::Love:
            return {1, 0.35f, 0.62f, 1};
        case EndingType::Rich:
            return {1, 0.8f, 0.15f, 1};
        case EndingType::Vomit:
            return {0.62f, 0.8f, 0.18f, 1};
        case EndingType::Toilet:
            return {0.62f, 0.42f, 0.2f, 1};
        case EndingType::Crying:
            return {0.35f, 0.65f, 1, 1};
        case EndingType::Ratting:
            return {0.62f, 0.6f, 0.62f, 1};
        case EndingType::VomitCheese:
            return {1, 0.86f, 0.3f, 1};
        case EndingType::TransformTree:
            return {0.3f, 0.75f, 0.25f, 1};
        case EndingType::Lightning:
            return {1, 0.95f, 0.35f, 1};
        case EndingType::Flash:
            return {0.95f, 0.97f, 1, 1};
        // Both leave the switch for the warm yellow below, as does a value outside the enum.
        case EndingType::Normal:
        case EndingType::None:
            break;
    }
    return {1, 0.88f, 0.45f, 1};
}

engine::Ref<engine::GameObject> EffectTemplate(EndingType type) {
    const std::string name = EffectTemplateName(type);
    if (!engine::Assets::HasTemplate(name)) {
        const engine::Color color = EffectColor(type);
        // The colour is captured by value because the local is gone once this function returns,
        // while the stored builder may still be run.
        engine::Assets::RegisterTemplate(name, [color](engine::GameObject& root) {
            auto burst = root.AddComponent<engine::ParticleSystem>();
            burst->playOnAwake = true;
            burst->looping = false;
            // About 40 sparks in a quarter of a second: a pop, not a fountain.
            burst->duration = 0.25f;
            burst->rateOverTime = 160;
            // 160 per second for 0.25 s gives 40 sparks, so this cap leaves room; a longer or
            // denser burst would be cut off at 60.
            burst->maxParticles = 60;
            burst->startLifetime = 0.9f;
            burst->startSpeed = 6;
            burst->startSize = 0.7f;
            burst->gravityModifier = 0.35f;
            burst->shape.angle = 70;
            burst->shape.radius = 0.4f;
            burst->fadeOut = true;
            burst->startColor = color;
            // At 8 this draws over the front of the glass, which is at 5.
            burst->sortingOrder = kEffectOrder;
        });
    }
    return engine::Ref<engine::GameObject>(engine::Assets::Template(name));
}

}  // namespace content::templates
