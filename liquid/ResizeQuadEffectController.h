#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeRef.h"
#include "engine/math/Vector3.h"

namespace liquid {

/// The rectangle a renderer reads: (x, y) the minimum corner, (width, height) the maximum corner.
struct CullingRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

/// Keeps the area where liquid is visible, so the fluid pass covers only that part of the screen.
/// Live particles report themselves every frame; after the frame the quad corners follow the
/// stored bounds widened by one particle radius, and the running bounds start afresh.
class ResizeQuadEffectController : public engine::Component {
public:
    /// The current runtime's controller.
    static inline engine::RuntimeRef<ResizeQuadEffectController> instance;

    int sampleSize = 128;
    bool FlipTexture = false;
    int sorting = 0;
    float minX, minY, maxX, maxY;
    float lminX, lminY, lmaxX, lmaxY;
    float radius = 0;
    CullingRect cullingRect;
    /// Quad corners (world): bottom-left, top-left, top-right, bottom-right.
    engine::Vector3 p1, p2, p3, p4;

    ResizeQuadEffectController();

    static int getSampleSize(int sampleID) { return sampleID <= 0 ? 32 : 32 << sampleID; }
    static void setMinMaxParticlePosition(engine::Vector3 pos, float radius);
    /// Makes sure a controller exists; flipTex 0 or 1 sets FlipTexture, other values keep it.
    static void RebuildTextures(int flipTex);
    /// The textures of the FluidRenderer beside this controller; without one only the size is
    /// checked.
    void RebuildRenderTexturesAll();
    void AboutToRebuildAll();
    void resetMinMax();
    void RebuildMesh();
    void SetSorting(int id) { sorting = id; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace liquid
