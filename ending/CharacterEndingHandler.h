#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/AutoRotation.h"
#include "core/BaseComponent.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/GameEvents.h"

namespace ending {

/// Stages the character's reaction to the drink once the last task of the scene completes: it
/// drinks, then reacts by the leading ending type of the drink. Every unset field is skipped.
class CharacterEndingHandler : public core::BaseComponent {
public:
    /// Perspective; zooms and the toilet look. Unset skips them.
    engine::Ref<engine::Camera> EndingCamera;
    /// Every reaction.
    engine::Ref<engine::Animator> BodyAnimator;
    /// The rat's head.
    engine::Ref<engine::Animator> HeadAnimator;
    /// Disabled at first; the cheese vomit spin.
    engine::Ref<core::AutoRotation> AutoRotation;
    /// The glass in the character's hand, hidden before the reaction.
    engine::Ref<engine::GameObject> Glass;
    engine::Ref<engine::Transform> LockAtToiletPoint;
    /// Each is tinted through a material of its own.
    std::vector<engine::Ref<engine::MeshRenderer>> CharacterSkins;
    engine::Color ColorZombie = engine::Color::white();
    engine::Color ColorFiring = engine::Color::white();
    /// Frost overlay.
    engine::Ref<engine::CanvasGroup> FrozenEffect;
    engine::Ref<engine::ParticleSystem> IceFrozenEffect;
    engine::Ref<engine::ParticleSystem> GoldRain;
    engine::Ref<engine::ParticleSystem> LastTaskEffect;
    engine::Ref<engine::ParticleSystem> VFXVomit;
    engine::Ref<engine::ParticleSystem> VFXCrying;
    engine::Ref<engine::ParticleSystem> VFXVomitCheese;
    engine::Ref<engine::GameObject> WaterRising;
    engine::Ref<engine::GameObject> RatBeard;
    engine::Color ColorRatting = engine::Color::white();
    engine::Color ColorTree = engine::Color::white();
    engine::Vector3 SpeedRotationCheeseVomit;
    engine::Ref<engine::GameObject> VineObject;

    /// Immediate switch of the body to the state.
    void PlayAnimation(const std::string& name);
    void PlayHeadAnimation(const std::string& name);
    /// Field of view in degrees, over 0.5 s.
    void ZoomCamera(float value);
    void LookAtPoint(const engine::Transform& point);
    void EnableAndPlayVFX(engine::ParticleSystem& particles);
    void SetBodyColor(engine::Color colour);
    void ScaleUpObject(engine::GameObject& object);
    void PlayAnimationByEndingType();
    void OnAllTaskComplete(const gameplay::GameEvents::OnAllTaskComplete& event);

    /// The happy and sad dances played so far in this run, 0..2; they survive scene loads.
    static int& happyCount();
    static int& sadCount();

protected:
    void Start() override;

private:
    void PlayDance(int& counter, const std::string& state, std::string_view sound);
    void TintSkins(engine::Color colour, float seconds, bool blackEmission);

    bool staged_ = false;
};

}  // namespace ending
