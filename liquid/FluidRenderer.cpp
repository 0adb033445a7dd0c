/*
 * Keeps the quad that shows the liquid matched to the screen and to the liquid's extent. The
 * effect camera draws into one texture, which the quad's material reads, and an optional
 * background camera draws into a second one for refraction. LateUpdate repairs the textures,
 * rebuilds the quad, and then brings the background camera, the material and the composer up to
 * date. The controller on the same object supplies the sample size, the sorting order and the
 * quad's corners.
 */
#include "liquid/FluidRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Screen.h"
#include "liquid/FluidComposer.h"
#include "liquid/HydrellTypes.h"
#include "liquid/ResizeQuadEffectController.h"
#include "liquid/SpawnersManager.h"

namespace liquid {

using namespace engine;

namespace {

// Where the quad is placed: in front of the effect camera, behind nothing of the scene.
constexpr Vector3 kQuadPosition{0, 0, 10};

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The look is stored as a float and cut to a whole number before it is read as an EnumTypes value.
bool Refracts(float look) {
    const auto type = static_cast<EnumTypes>(static_cast<int>(look));
    return type == EnumTypes::Refracting || type == EnumTypes::Refract_Glossy;
}

/// Whether any liquid of the scene's style table bends the background. Without a table nothing
/// is known, so the background stays.
bool AnyRefracting() {
    const SpawnersManager* manager = SpawnersManager::instance.Get();
    if (manager == nullptr) return true;
    return std::any_of(manager->StyleByID.begin(), manager->StyleByID.end(), Refracts);
}

}  // namespace

ResizeQuadEffectController* FluidRenderer::Controller() const {
    return GetComponent<ResizeQuadEffectController>();
}

// The effect camera is expected on the parent and the background camera beneath the grandparent.
// Fields are reset when a lookup fails, so no camera from an earlier hierarchy is kept.
void FluidRenderer::FindCameras() {
    GameObject* parent = gameObject().parent();
    effectCamera = parent;
    cam = parent != nullptr ? parent->GetComponent<Camera>() : nullptr;
    backgroundCamera = nullptr;
    GameObject* grandparent = parent != nullptr ? parent->parent() : nullptr;
    if (grandparent != nullptr) {
        if (Transform* bg = grandparent->transform().Find(kBackgroundCameraName)) {
            backgroundCamera = bg->gameObject();
        }
    }
}

void FluidRenderer::RebuildRenderTexturesAll() {
    ResizeQuadEffectController* controller = Controller();
    // A missing controller counts as size 0 and returns below, which is why the later use of
    // `controller` needs no null check. The old textures stay in place in that case.
    int sampleSize = controller != nullptr ? controller->sampleSize : 0;
    if (sampleSize <= 0) {
        Log::Error("Sample tex is size 0");
        return;
    }
    FindCameras();
    const Camera* main = Camera::main();
    float width = main != nullptr ? static_cast<float>(main->pixelWidth())
                                  : static_cast<float>(Screen::width());
    float height = main != nullptr ? static_cast<float>(main->pixelHeight())
                                   : static_cast<float>(Screen::height());
    // The sample size is the width and the height follows the screen's aspect: 1080 by 1920 with a
    // sample size of 512 gives 512 by 910.
    int texHeight = std::max(1, static_cast<int>(height / std::max(width, 1.0f) * sampleSize));

    auto* renderer = GetComponent<MeshRenderer>();
    Material* material = renderer != nullptr ? renderer->material.get() : nullptr;
    // Dropped before the camera check, so that without a background camera UpdateMaterial sets
    // `_HasBackground` to 0.
    backgroundTexture_.reset();
    if (GameObject* bg = backgroundCamera.Get()) {
        backgroundTexture_ = std::make_shared<RenderTexture>(sampleSize, texHeight, 24);
        if (auto* bgCamera = bg->GetComponent<Camera>())
            bgCamera->targetTexture = backgroundTexture_;
        if (material != nullptr) material->SetTexture("_BackgroundTex", backgroundTexture_);
    }
    effectTexture_ = std::make_shared<RenderTexture>(sampleSize, texHeight, 24);
    if (material != nullptr) {
        material->SetTexture("_MainTex", effectTexture_);
        material->SetTexture("_EffectTex", effectTexture_);
    }
    if (Camera* effect = cam.Get()) effect->targetTexture = effectTexture_;
    // The device buffers come at the first draw, at whatever size is current by then.
    effectTexture_->Release();
    bool flip = controller->FlipTexture && Application::platform() == "Windows";
    if (material != nullptr) material->SetFloat("_FlipTex", flip ? 1.0f : 0.0f);
}

// Detaching the texture is enough to request a rebuild: TexturesLost then reports true and the
// next LateUpdate recreates everything, provided the sample size is valid.
void FluidRenderer::AboutToRebuildAll() {
    if (Camera* effect = cam.Get()) effect->targetTexture = nullptr;
}

bool FluidRenderer::TexturesLost() const {
    const ResizeQuadEffectController* controller = Controller();
    // A bad size was reported when it was set; asking again every frame adds nothing.
    if (controller == nullptr || controller->sampleSize <= 0) return false;
    const Camera* effect = cam.Get();
    // A missing effect camera also counts as lost, so the rebuild and its camera lookup are tried
    // again in each LateUpdate until one is found.
    if (effect == nullptr || effect->targetTexture == nullptr) return true;
    // The screen changed shape: the layer must keep the screen's aspect.
    const Camera* main = Camera::main();
    if (main == nullptr) return false;
    // This has to give the same height as RebuildRenderTexturesAll, cut to a whole number in the
    // same way; a difference of one would recreate the textures in every LateUpdate.
    int expected =
        std::max(1, static_cast<int>(static_cast<float>(main->pixelHeight()) /
                                     std::max(main->pixelWidth(), 1) * controller->sampleSize));
    return effect->targetTexture->Width() != controller->sampleSize ||
           effect->targetTexture->Height() != expected;
}

void FluidRenderer::RebuildMesh() {
    ResizeQuadEffectController* controller = Controller();
    if (controller == nullptr) return;
    controller->RebuildMesh();
    // The signs give the corner order: p1 lower left, p2 upper left, p3 upper right, p4 lower
    // right. A margin of 0.5 moves p1 from (-2, -1) to (-2.5, -1.5). It is added on every call, so
    // it would pile up unless the controller's RebuildMesh sets the corners afresh first.
    if (edgeMargin > 0) {
        controller->p1 += Vector3{-edgeMargin, -edgeMargin, 0};
        controller->p2 += Vector3{-edgeMargin, edgeMargin, 0};
        controller->p3 += Vector3{edgeMargin, edgeMargin, 0};
        controller->p4 += Vector3{edgeMargin, -edgeMargin, 0};
    }
    if (mesh == nullptr) mesh = std::make_shared<Mesh>();
    if (!mf) {
        mf = GetComponent<MeshFilter>();
        if (!mf) mf = gameObject().AddComponent<MeshFilter>();
    }
    transform().SetPosition(kQuadPosition);
    transform().SetLocalScale(Vector3::one());

    Camera* effect = cam.Get();
    mesh->Clear();
    if (effect != nullptr) {
        // Despite its name, `size` is a point like `pos`: they are opposite corners of the view in
        // world space. The clamp sorts them with min and max because std::clamp needs its lower
        // limit first.
        pos = effect->ViewportToWorldPoint({0, 0, effect->nearClipPlane});
        size = effect->ViewportToWorldPoint({1, 1, effect->nearClipPlane});
        // Every corner stays inside the view, also when the liquid is outside it altogether.
        for (Vector3* p : {&controller->p1, &controller->p2, &controller->p3, &controller->p4}) {
            p->x = std::clamp(p->x, std::min(pos.x, size.x), std::max(pos.x, size.x));
            p->y = std::clamp(p->y, std::min(pos.y, size.y), std::max(pos.y, size.y));
        }
    }
    const Vector3 corners[4] = {controller->p1, controller->p2, controller->p3, controller->p4};
    // Without an effect camera, or with a corner that is not finite (NaN passes through the
    // clamp), the mesh stays empty. FluidComposer then finds no texture coordinates and draws
    // nothing either.
    bool usable = effect != nullptr;
    for (const Vector3& c : corners) usable = usable && Finite(c);
    if (usable) {
        for (const Vector3& c : corners) {
            Vector3 world{c.x, c.y, kQuadPosition.z};
            // Vertices are stored in the quad's local space, while the texture coordinate is the
            // viewport position of the same world point. A corner in the middle of the view reads
            // the texture at (0.5, 0.5), so the layer lines up with what the effect camera drew.
            mesh->vertices.push_back(transform().InverseTransformPoint(world));
            Vector3 viewport = effect->WorldToViewportPoint(world);
            mesh->uv.push_back({viewport.x, viewport.y});
        }
        // Two triangles that share the diagonal from p1 to p3.
        mesh->triangles = {0, 1, 2, 2, 3, 0};
    }
    mesh->RecalculateBounds();
    mf->mesh = mesh;
}

// The background camera draws the whole scene a second time; only a refracting look reads it.
void FluidRenderer::UpdateBackgroundCamera() {
    GameObject* bg = backgroundCamera.Get();
    Camera* camera = bg != nullptr ? bg->GetComponent<Camera>() : nullptr;
    if (camera == nullptr) return;
    const bool needed = AnyRefracting();
    // The idle flag records that this method switched the camera off. A camera that was disabled
    // elsewhere does not set it and so is never switched on here.
    if (!needed && camera->enabled()) {
        camera->SetEnabled(false);
        backgroundIdle_ = true;
    } else if (needed && backgroundIdle_) {
        // Switched on before this frame's drawing, so the first refracting frame sees it.
        camera->SetEnabled(true);
        backgroundIdle_ = false;
    }
}

void FluidRenderer::UpdateMaterial() {
    auto* renderer = GetComponent<MeshRenderer>();
    if (renderer == nullptr || renderer->material == nullptr) return;
    Material& material = *renderer->material;
    if (const ResizeQuadEffectController* controller = Controller()) {
        renderer->sortingOrder = controller->sorting;
    }
    Camera* effect = cam.Get();
    if (effect != nullptr) {
        // The layer's alpha is the liquid's density, so its background must stay transparent.
        effect->backgroundColor.a = 0;
        material.SetColor("_LayerBackground", effect->backgroundColor);
    }
    if (effectTexture_ != nullptr) {
        material.SetColor("_TexelSize",
                          {1.0f / static_cast<float>(effectTexture_->Width()),
                           1.0f / static_cast<float>(effectTexture_->Height()), 0, 0});
    }
    material.SetFloat("_HasBackground", backgroundTexture_ != nullptr ? 1.0f : 0.0f);
    // The rasteriser pays for the refraction on every pixel, refracting or not, so it is
    // compiled out while nothing refracts (`_toon` is the look with one style per scene).
    if (AnyRefracting() || Refracts(material.GetFloat("_toon"))) {
        material.DisableKeyword("NO_REFRACTION");
    } else {
        material.EnableKeyword("NO_REFRACTION");
    }
    material.SetFloat("_Time", Time::time());
}

void FluidRenderer::Start() {
    // Needed although the rebuild looks up the cameras too, because the rebuild returns before its
    // lookup when the sample size is not positive.
    FindCameras();
    RebuildRenderTexturesAll();
}

void FluidRenderer::UpdateComposer() {
    GameObject* effect = effectCamera.Get();
    auto* renderer = GetComponent<MeshRenderer>();
    if (effect == nullptr || renderer == nullptr || renderer->material == nullptr) return;
    auto* composer = effect->GetComponent<FluidComposer>();
    // The composer is added only once it is wanted. Turning the option off later disables the
    // existing one instead of removing it.
    if (composer == nullptr && composeAtLayerResolution) {
        composer = effect->AddComponent<FluidComposer>().Get();
    }
    if (composer != nullptr) {
        composer->fluid = this;
        composer->SetEnabled(composeAtLayerResolution);
    }
    Material& material = *renderer->material;
    // The keyword and the blend mode have to change together: the composed layer is blended as
    // premultiplied colour, the direct path with ordinary alpha.
    if (composeAtLayerResolution) {
        material.EnableKeyword("COMPOSED");
        renderer->blendMode = BlendMode::Premultiplied;
    } else {
        material.DisableKeyword("COMPOSED");
        renderer->blendMode = BlendMode::Alpha;
    }
}

void FluidRenderer::LateUpdate() {
    // Comes first because a rebuild renews the camera references and texture sizes that the steps
    // below read.
    if (TexturesLost()) RebuildRenderTexturesAll();
    RebuildMesh();
    UpdateBackgroundCamera();
    UpdateMaterial();
    UpdateComposer();
}

}  // namespace liquid
