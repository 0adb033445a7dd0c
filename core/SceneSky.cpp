/*
 * Keeps one shared sky material per runtime; reading never creates the holder and gives null
 * before the first write, while writing creates it on demand.
 */
#include "core/SceneSky.h"

#include <utility>

#include "engine/core/Service.h"
#include "engine/render/Material.h"

namespace core {

namespace {

struct Sky {
    std::shared_ptr<engine::Material> material;
};

}  // namespace

std::shared_ptr<engine::Material> SceneSky::Material() {
    Sky* sky = engine::FindService<Sky>();
    return sky != nullptr ? sky->material : nullptr;
}

void SceneSky::SetMaterial(std::shared_ptr<engine::Material> material) {
    engine::Service<Sky>().material = std::move(material);
}

}  // namespace core
