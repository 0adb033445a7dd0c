/*
 * Gathers the positions that particles report during a frame into one rectangle and turns it into
 * the corners of the effect quad. Reports arrive through static calls that find or create the
 * shared controller. LateUpdate builds the corners before it resets the running bounds.
 */
#include "liquid/ResizeQuadEffectController.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "liquid/FluidRenderer.h"

namespace liquid {

using namespace engine;

namespace {
// Empty bounds have their minimum at plus infinity and maximum at minus infinity, so the first
// report replaces both.
constexpr float kInf = std::numeric_limits<float>::infinity();
}

ResizeQuadEffectController::ResizeQuadEffectController()
    : minX(kInf),
      minY(kInf),
      maxX(-kInf),
      maxY(-kInf),
      lminX(kInf),
      lminY(kInf),
      lmaxX(-kInf),
      lmaxY(-kInf) {}

void ResizeQuadEffectController::Awake() {
    if (!instance) instance = this;
}

void ResizeQuadEffectController::OnDestroy() {
    // Only the registered controller clears the handle; destroying a second one leaves the first
    // in place.
    if (instance.Get() == this) instance = nullptr;
}

void ResizeQuadEffectController::RebuildTextures(int flipTex) {
    if (!instance) {
        if (auto* found = FindObjectOfType<ResizeQuadEffectController>(true)) {
            instance = found;
        } else {
            GameObject& quad = GameObject::Create("EffectQuad");
            instance = quad.AddComponent<ResizeQuadEffectController>();
        }
    }
    ResizeQuadEffectController* c = instance.Get();
    if (c == nullptr) return;
    if (flipTex == 0 || flipTex == 1) c->FlipTexture = flipTex == 1;
    c->RebuildRenderTexturesAll();
}

void ResizeQuadEffectController::RebuildRenderTexturesAll() {
    if (auto* fluid = GetComponent<FluidRenderer>()) {
        fluid->RebuildRenderTexturesAll();
    } else if (sampleSize <= 0) {
        Log::Error("Sample tex is size 0");
    }
}

void ResizeQuadEffectController::AboutToRebuildAll() {
    if (auto* fluid = GetComponent<FluidRenderer>()) fluid->AboutToRebuildAll();
}

void ResizeQuadEffectController::setMinMaxParticlePosition(Vector3 pos, float r) {
    ResizeQuadEffectController* found = instance.Get();
    if (found == nullptr) {
        // -1 creates the controller without touching FlipTexture.
        RebuildTextures(-1);
        found = instance.Get();
        if (found == nullptr) return;
    }
    ResizeQuadEffectController& c = *found;
    c.minX = std::min(c.minX, pos.x);
    c.minY = std::min(c.minY, pos.y);
    c.maxX = std::max(c.maxX, pos.x);
    c.maxY = std::max(c.maxY, pos.y);
    // A report inside the area already stored ends here, so radius keeps the value that came with
    // the last change of bounds.
    if (c.minX == c.lminX && c.minY == c.lminY && c.maxX == c.lmaxX && c.maxY == c.lmaxY) return;
    c.cullingRect = {c.minX, c.minY, c.maxX, c.maxY};
    c.radius = r;
    c.lminX = c.minX;
    c.lminY = c.minY;
    c.lmaxX = c.maxX;
    c.lmaxY = c.maxY;
}

// The stored rectangle is left alone, so a frame without reports keeps the previous area.
void ResizeQuadEffectController::resetMinMax() {
    minX = minY = kInf;
    maxX = maxY = -kInf;
}

void ResizeQuadEffectController::RebuildMesh() {
    float x0 = cullingRect.x;
    float y0 = cullingRect.y;
    float x1 = cullingRect.width;
    float y1 = cullingRect.height;
    float r = radius;
    // A rectangle from (1, 2) to (4, 6) with r = 0.1 gives corners from (0.9, 1.9) to (4.1, 6.1).
    p1 = {x0 - r, y0 - r, 0};
    p2 = {x0 - r, y1 + r, 0};
    p3 = {x1 + r, y1 + r, 0};
    p4 = {x1 + r, y0 - r, 0};
}

void ResizeQuadEffectController::LateUpdate() {
    // Particles report during Update; the quad follows what they reported, then the running
    // bounds start afresh for the next frame.
    RebuildMesh();
    resetMinMax();
}

}  // namespace liquid
