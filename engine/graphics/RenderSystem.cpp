/*
 * Draws one frame on request: it takes the drawable size, has the draw list gather the scene once,
 * then draws that list for each camera in turn. A camera with active effects draws into a pooled
 * target, and the effects pass the picture along a chain that ends in the camera's real output.
 * The blit methods are the full-screen step such effects can use, and they share material
 * resolving with the mesh drawing. The statistics, the pool of free targets and the one resolved
 * material are state shared by all of this, so calls must not overlap.
 */
#include "engine/graphics/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraEffect.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/detail/DrawList.h"
#include "engine/graphics/detail/SpriteDrawing.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {

RenderSystem::RenderSystem(RenderDevice& device, std::filesystem::path shaderRoot)
    : device_(device),
      shaders_(device, std::move(shaderRoot)),
      drawList_(std::make_unique<detail::DrawList>()),
      particleDot_(ImageTexture::Make(MakeSoftCircle(64))) {}

// Defined here, where DrawList is a complete type; the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Install(RenderDevice& device, std::filesystem::path shaderRoot) {
    Runtime& runtime = Runtime::Get();
    // The cast relies on AddSystem returning the very object passed in.
    auto& system = static_cast<RenderSystem&>(
        runtime.AddSystem(std::make_unique<RenderSystem>(device, std::move(shaderRoot))));
    // The callback keeps a bare reference to the system, so it must not run after the system is
    // destroyed.
    system.phase_ =
        runtime.phases().Add(FramePhase::Render, "render", [&system](float) { system.Render(); });
    return system;
}

RenderSystem* RenderSystem::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Render() {
    PixelSize screen = device_.DrawableSize();
    Screen::SetSize(screen.width, screen.height);
    stats_ = {};
    drawList_->Collect();
    // A local copy, so the reordering below leaves the engine's own camera list alone. The
    // partition is stable: within each of the two groups the cameras keep the order they came in.
    std::vector<Camera*> cameras = Camera::allCameras();
    // Off-screen cameras first, so what they draw is ready for the cameras that show it.
    std::stable_partition(cameras.begin(), cameras.end(),
                          [](const Camera* c) { return c->targetTexture != nullptr; });
    for (Camera* camera : cameras) RenderCamera(*camera);
    detail::ForgetDeadTrails();
    device_.SetRenderTarget(nullptr);
}

void RenderSystem::RenderCamera(Camera& camera) {
    // A null output stands for the screen, here and in every call it is passed to.
    std::shared_ptr<RenderTarget> output =
        camera.targetTexture ? camera.targetTexture->Acquire(device_) : nullptr;
    std::vector<CameraEffect*> effects;
    for (CameraEffect* effect : camera.gameObject().GetComponents<CameraEffect>()) {
        if (effect->isActiveAndEnabled()) effects.push_back(effect);
    }
    ++stats_.cameras;
    if (effects.empty()) {
        DrawCamera(camera, output);
        return;
    }
    // Two targets serve a chain of any length. With three effects the camera draws into A, the
    // first effect goes A to B and A is released, the second gets A back from the pool and goes B
    // to A, and the third goes A to the output.
    auto source = GetTemporary(camera.pixelWidth(), camera.pixelHeight(), true);
    DrawCamera(camera, source);
    for (size_t i = 0; i < effects.size(); ++i) {
        bool last = i + 1 == effects.size();
        auto destination =
            last ? output : GetTemporary(camera.pixelWidth(), camera.pixelHeight(), true);
        effects[i]->OnRenderImage(*this, source, destination);
        // Released only after the effect has read it. The loop ends with source equal to the
        // output, which is not pooled and so is never released here.
        ReleaseTemporary(source);
        source = destination;
    }
}

// Draws the list from the last Collect, which holds plain component pointers, so those components
// must still exist. Without a solid colour clear, the target keeps what it already shows.
void RenderSystem::DrawCamera(Camera& camera, const std::shared_ptr<RenderTarget>& target) {
    device_.SetRenderTarget(target);
    if (camera.clearFlags == CameraClearFlags::SolidColor) device_.Clear(camera.backgroundColor);
    drawList_->Draw(camera, *this, stats_);
}

void RenderSystem::Blit(const std::shared_ptr<Texture>& source,
                        const std::shared_ptr<RenderTarget>& destination, const Material* material,
                        BlendMode blend) {
    BlitRegion(source, destination, material, blend, {0, 0, 1, 1});
}

void RenderSystem::BlitRegion(const std::shared_ptr<Texture>& source,
                              const std::shared_ptr<RenderTarget>& destination,
                              const Material* material, BlendMode blend,
                              const std::array<float, 4>& uv) {
    device_.SetRenderTarget(destination);
    device_.SetBlendMode(blend);
    auto texture = ResolveTexture(device_, source);
    // Clip space is uv * 2 - 1 on both axes.
    const float x0 = uv[0] * 2 - 1, y0 = uv[1] * 2 - 1, x1 = uv[2] * 2 - 1, y1 = uv[3] * 2 - 1;
    // The same numbers place the corners and pick the texels, so the picture stays where it was.
    // For uv {0.5, 0, 1, 1}, x runs from 0 to 1 and y from -1 to 1: the right half of the source
    // lands on the right half of the destination.
    const Vertex corners[4] = {{{x0, y0, 0}, {uv[0], uv[1]}, Color::white()},
                               {{x1, y0, 0}, {uv[2], uv[1]}, Color::white()},
                               {{x1, y1, 0}, {uv[2], uv[3]}, Color::white()},
                               {{x0, y1, 0}, {uv[0], uv[3]}, Color::white()}};
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    if (material != nullptr) {
        // A copy, because ResolveMaterial may return the caller's own const material; the source
        // is then bound without changing it.
        Material withSource = ResolveMaterial(*material);
        withSource.SetTexture("_MainTex", texture);
        device_.DrawMesh(corners, indices, *shaders_.Get(*material), kIdentityMatrix, withSource);
    } else {
        Material plain;
        plain.SetTexture("u_Texture", texture);
        device_.DrawMesh(corners, indices, *shaders_.Get("unlit_texture"), kIdentityMatrix, plain);
    }
    ++stats_.drawCalls;
    // Alpha blending is left set on the device, whatever mode the blit used.
    device_.SetBlendMode(BlendMode::Alpha);
}

// Reuses a free target only when size and depth match exactly, and takes it off the list so that
// no two callers hold it. A reused target still shows its old contents.
std::shared_ptr<RenderTarget> RenderSystem::GetTemporary(int width, int height, bool withDepth) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    for (auto it = freeTemporaries_.begin(); it != freeTemporaries_.end(); ++it) {
        if (it->target->Width() == width && it->target->Height() == height &&
            it->depth == withDepth) {
            auto target = it->target;
            freeTemporaries_.erase(it);
            return target;
        }
    }
    return device_.CreateRenderTarget(width, height, withDepth);
}

// Hand back each target once: a second release would list it twice, and two callers could then be
// given the same one.
void RenderSystem::ReleaseTemporary(std::shared_ptr<RenderTarget> target) {
    if (target == nullptr) return;
    // Read before the move below, which leaves target null.
    bool depth = target->HasDepth();
    freeTemporaries_.push_back({std::move(target), depth});
    // A window being resized leaves sizes behind that are never asked for again.
    if (freeTemporaries_.size() > 8) freeTemporaries_.erase(freeTemporaries_.begin());
}

// The first pass only looks for a texture that needs swapping, so other materials are returned
// uncopied. Otherwise every texture is resolved into the shared resolved_, which the next such
// call overwrites.
const Material& RenderSystem::ResolveMaterial(const Material& material) {
    bool needed = false;
    for (const auto& [name, value] : material.Properties()) {
        if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value)) {
            if (dynamic_cast<RenderTexture*>(t->get()) || dynamic_cast<ImageTexture*>(t->get())) {
                needed = true;
                break;
            }
        }
    }
    if (!needed) return material;
    resolved_ = material;
    for (const auto& [name, value] : material.Properties()) {
        if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value)) {
            resolved_.SetTexture(name, ResolveTexture(device_, *t));
        }
    }
    return resolved_;
}

}  // namespace engine
