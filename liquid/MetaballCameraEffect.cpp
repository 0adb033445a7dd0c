/*
 * Composites two pictures into one frame: the background camera's texture is copied to the
 * destination, then the effect's own image is shrunk and drawn over it through the cut-out
 * material with alpha blending. OnEnable makes the background texture, and Start turns the effect
 * off when the material is missing or its shader is not valid.
 */
#include "liquid/MetaballCameraEffect.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Screen.h"

namespace liquid {

using namespace engine;

void MetaballCameraEffect::OnEnable() {
    if (Screen::width() <= 0 || Screen::height() <= 0) return;
    bgTargetTexture = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 16);
    if (Camera* bg = bgCamera.Get()) bg->targetTexture = bgTargetTexture;
}

void MetaballCameraEffect::Start() {
    RenderSystem* renderer = RenderSystem::Current();
    if (renderer == nullptr) return;  // nothing draws, so nothing to check
    if (cutOutMaterial == nullptr || !renderer->shaders().Get(*cutOutMaterial)->IsValid()) {
        Log::Warning("MetaballCameraEffect: the cut-out shader is not supported; effect off");
        SetEnabled(false);
    }
}

void MetaballCameraEffect::OnRenderImage(RenderSystem& renderer,
                                         const std::shared_ptr<RenderTarget>& source,
                                         const std::shared_ptr<RenderTarget>& destination) {
    // Copied before the early return, so a frame without a source or material still gets the
    // background.
    renderer.Blit(bgTargetTexture, destination);
    if (source == nullptr || cutOutMaterial == nullptr) return;
    // Integer division gives 0 below 4 pixels, hence the minimum of 1; 1920x1080 becomes 480x270.
    buffer =
        renderer.GetTemporary(std::max(1, source->Width() / 4), std::max(1, source->Height() / 4));
    renderer.Blit(source->ColorTexture(), buffer);
    renderer.Blit(buffer->ColorTexture(), destination, cutOutMaterial.get(), BlendMode::Alpha);
    renderer.ReleaseTemporary(std::move(buffer));
    buffer = nullptr;
}

}  // namespace liquid
