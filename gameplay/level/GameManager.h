#pragma once

#include <vector>

#include "core/BaseComponent.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "gameplay/Ingredient.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace liquid {
class Hydrell_Spawner;
}

namespace gameplay {

class GlassManager;
class TouchButton;
class UIManager;
class WaterValve;

/// Controller of a gameplay scene: sets the chosen recipe up, turns valve presses into pours,
/// places toppings and straws, watches for the finished drink and times the drinking sound from
/// the device's tilt.
class GameManager : public core::BaseComponent {
public:
    /// The controller of the current gameplay scene (of the current runtime), or null.
    static GameManager* instance();

    /// Every liquid of the scene, in a fixed order.
    std::vector<engine::Ref<liquid::Hydrell_Spawner>> waterSpawner;
    /// The liquids in use; entry k pairs with valve k.
    std::vector<engine::Ref<liquid::Hydrell_Spawner>> currentWaterSpawner;
    /// The liquid on the single valve, an index into `waterSpawner`.
    int currentWaterIndex = 0;
    bool isHideUI = false;
    engine::Ref<UIManager> uiManager;
    /// Toppings are placed here and stay its children.
    engine::Ref<engine::Transform> itemSpawnPos;
    /// Optional: straws are placed here and stay its children.
    engine::Ref<engine::Transform> strawSpawnPos;
    engine::Ref<GlassManager> glassManager;
    /// The single valve; also the template of the per-liquid valves.
    engine::Ref<WaterValve> ButtonValveWater;
    engine::Ref<engine::RectTransform> ButtonValveParent;
    /// Touch areas of the per-liquid valves.
    std::vector<engine::Ref<TouchButton>> ButtonValveWaters;
    /// The drinking sound may play only while set.
    bool canDrink = true;
    bool EnableDrinkSound = true;
    /// Seconds of tilt before the drinking sound starts.
    float DelayPlayDrinkSoundTime = 1;
    float delayPlayDrinkSoundTimeCounter = 0;
    /// Nothing poured since the last empty check, or the drink is finished.
    bool GlassIsEmpty = true;
    /// Liquid or an item entered the drinking point less than 0.5 s ago.
    bool IsDestroyWater = false;
    float CheckDestroyWaterTimer = 0;

    /// A negative index pours `waterSpawner[currentWaterIndex]`, else `currentWaterSpawner[index]`.
    void StartSpawnWater(int index);
    void StopSpawnWater(int index);
    void SetWaterEnable(int index);
    void SetWaterColor();
    void LeftWater();
    void RightWater();
    void SpawnComponent(Ingredient& ingredient, bool isUnlockByReward);
    void RemoveAllStraw();
    void CheckGlassEmpty();
    void BackToHome();
    void Restart();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine SetupRoutine();
    engine::Routine CheckGlassEmptyRoutine();
    void PairSpawners(const std::vector<engine::Ref<Ingredient>>& liquids);
    void PlaceValves(size_t recipeLiquids);
    void MoveSpawnersUnderValves();
    void WireValve(TouchButton* button, int index);
    void UpdateDrinkSound(float dt);
    void ReportGlassEmpty();
    /// Null, with a log line, for an index no valve may pass.
    liquid::Hydrell_Spawner* SpawnerFor(int index) const;

    /// Set once a check has reported the glass empty; anything poured or placed clears it, so
    /// several checks that see the same emptying report it once.
    bool emptyReported_ = false;
};

}  // namespace gameplay
