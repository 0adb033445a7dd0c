#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeRef.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
}

namespace liquid {

class Hydrell_Spawner;
class ResizeQuadEffectController;

/// The scene's table of per-spawner fluid styles, indexed by each spawner's HashID, loaded into
/// the spawners' materials as arrays of ten entries (the fluid shader's limit).
class SpawnersManager : public engine::Component {
public:
    static constexpr int kMaxStyles = 10;
    static constexpr const char* kObjectName = "Hydrell_SpawnersManager";
    /// The current runtime's manager.
    static inline engine::RuntimeRef<SpawnersManager> instance;

    bool forceToClearColorBuffers = true;
    bool useMultipleStylesPerScene = true;
    bool ColorSpaceGamma = true;
    /// The colour last given to the effect camera's background.
    engine::Color FresnelColor;

    std::vector<int> spawnersID;
    std::vector<engine::Color> FillColorByID;
    std::vector<float> CuttOffByID;
    std::vector<float> MultiplierByID;
    std::vector<engine::Color> FresnelColorByID;
    std::vector<float> StyleByID;
    std::vector<float> LensSizeByID;
    std::vector<float> MagnitudeByID;
    std::vector<float> SpeedByID;
    std::vector<float> GlossOffsetByID;

    engine::Ref<engine::Camera> fresnelCamera;
    engine::Ref<ResizeQuadEffectController> quadEffect;

    static void Initialize(engine::Color color);
    static void ChangeSpawnerValues(Hydrell_Spawner& spawner);
    static void DeleteSpawnerValues(Hydrell_Spawner& spawner);
    static void SetSorting(int id);
    /// Every spawner's StrokeColor and the background of "1-EffectCamera". The background keeps
    /// an alpha of 0: the particle layer's alpha is the liquid's density.
    static void SetFresnelColor(engine::Color color);

protected:
    void Update() override;

private:
    void ClearLists();
    void RegisterSpawner(Hydrell_Spawner& spawner);
    void WriteEntry(size_t index, const Hydrell_Spawner& spawner);
    void LoadMaterial(Hydrell_Spawner& spawner) const;
};

}  // namespace liquid
