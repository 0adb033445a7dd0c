/*
 * Stages one ending per handler. Start subscribes to the task event; OnAllTaskComplete plays the
 * drinking phase and, after 4 seconds, PlayAnimationByEndingType reads the leading score from
 * GameEndingScoreManager and picks the reaction. The helpers switch animator states, tint skins,
 * grow objects and move the camera, mostly through tweens linked to the object they change. The
 * dance counters are shared through a service, so successive endings step through the numbered
 * dances.
 */
#include "ending/CharacterEndingHandler.h"

#include <cstdio>
#include <memory>

#include "core/EventManager.h"
#include "core/HLog.h"
#include "ending/CameraMoves.h"
#include "ending/GameEndingScoreManager.h"
#include "ending/ReactionSound.h"
#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "presentation/sound/GameSounds.h"

namespace ending {

namespace {

// Per runtime, so they survive scene loads but not the run.
struct DanceCounters {
    // Number of the last happy dance played in the current round; zero means the next one is 01.
    int happy = 0;
    int sad = 0;
};

// Switches with no blend time, so the new pose cuts in at once. The state is logged before the
// animator check, so the log shows the request even when nothing can play it; `which` only names
// the animator in the warning.
void SwitchTo(const engine::Ref<engine::Animator>& animator, const std::string& state,
              const char* which) {
    core::HLog::Log("Play anim: " + state);
    if (!animator) {
        engine::Log::Warning(std::string("CharacterEndingHandler: no ") + which + " animator for " +
                             state);
        return;
    }
    animator->CrossFade(state, 0);
}

/// A material of the renderer's own, copied off the shared one, so tinting one character leaves
/// every other user of the material alone.
std::shared_ptr<engine::Material> OwnMaterial(engine::MeshRenderer& renderer) {
    if (renderer.material == nullptr) return nullptr;
    // Copies whatever the renderer holds now, so a second tint copies the first tint's result and
    // starts from that colour rather than from the shared material's.
    renderer.material = std::make_shared<engine::Material>(*renderer.material);
    return renderer.material;
}

void FadeIn(engine::CanvasGroup& group) {
    engine::Ref<engine::CanvasGroup> target(group);
    // Starts from the group's current alpha, so an overlay that should visibly fade in has to
    // begin below 1.
    engine::Tweens::To(group.alpha, 1.0f, 1.0f, [target](float a) {
        if (target) target->alpha = a;
    }).SetLink(group);
}

void RiseTo(engine::GameObject& object, float y, float seconds) {
    engine::Ref<engine::GameObject> target(object);
    engine::Vector3 from = object.transform().localPosition();
    engine::Tweens::To(from.y, y, seconds,
                       [target](float v) {
                           if (!target) return;
                           // The position is read again at every step and only y is replaced, so x
                           // and z changes made elsewhere during the rise are kept.
                           engine::Vector3 p = target->transform().localPosition();
                           p.y = v;
                           target->transform().SetLocalPosition(p);
                       })
        .SetEase(engine::Ease::Linear)
        .SetLink(object);
}

}  // namespace

int& CharacterEndingHandler::happyCount() {
    return engine::Service<DanceCounters>().happy;
}

int& CharacterEndingHandler::sadCount() {
    return engine::Service<DanceCounters>().sad;
}

// The event only reaches this handler after Start has run; a completion triggered earlier stages
// nothing through this listener.
void CharacterEndingHandler::Start() {
    core::EventManager::Instance().AddListener<gameplay::GameEvents::OnAllTaskComplete>(
        core::EventDelegate<gameplay::GameEvents::OnAllTaskComplete>(
            this, &CharacterEndingHandler::OnAllTaskComplete),
        OnSceneObjectDestroy);
}

void CharacterEndingHandler::OnAllTaskComplete(
    const gameplay::GameEvents::OnAllTaskComplete& /*event*/) {
    // One reaction per scene: a later completion must not stage a second one over it.
    if (staged_) return;
    // Set before any effect starts and not reset here, so the 4 second wait is covered as well as
    // the reaction after it.
    staged_ = true;
    if (LastTaskEffect) LastTaskEffect->Play();
    if (BodyAnimator) BodyAnimator->CrossFade("Drinking", 0.1f);
    engine::Ref<CharacterEndingHandler> self(this);
    // Linked to the handler: a reload during the wait stages nothing on the old character.
    engine::Tweens::DelayedCall(
        4.0f,
        [self] {
            // The callback holds a Ref rather than a bare pointer, so it can tell that the handler
            // is gone before touching its fields.
            if (!self) return;
            if (self->LastTaskEffect) self->LastTaskEffect->gameObject().SetActive(true);
            if (self->Glass) self->Glass->SetActive(false);
            self->PlayAnimationByEndingType();
        },
        true)
        .SetLink(*this);
}

void CharacterEndingHandler::PlayAnimation(const std::string& name) {
    SwitchTo(BodyAnimator, name, "body");
}

void CharacterEndingHandler::PlayHeadAnimation(const std::string& name) {
    SwitchTo(HeadAnimator, name, "head");
}

void CharacterEndingHandler::ZoomCamera(float value) {
    if (EndingCamera) TweenFieldOfView(*EndingCamera, value);
}

void CharacterEndingHandler::LookAtPoint(const engine::Transform& point) {
    // Passes the position as it is now; moving the point during the one second turn does not
    // change where the camera ends.
    if (EndingCamera) TweenLookAt(*EndingCamera, point.position());
}

void CharacterEndingHandler::EnableAndPlayVFX(engine::ParticleSystem& particles) {
    // Activated before Play, so the system is started on an object already switched on.
    particles.gameObject().SetActive(true);
    particles.Play();
}

void CharacterEndingHandler::SetBodyColor(engine::Color colour) {
    TintSkins(colour, 1.0f, true);
}

// Fades every skin to the colour, each from its own present colour. Empty slots are skipped
// silently and a renderer without a material is skipped with a warning, so one bad entry does not
// stop the rest. With blackEmission the glow goes out at once while the colour still fades.
void CharacterEndingHandler::TintSkins(engine::Color colour, float seconds, bool blackEmission) {
    for (const auto& skin : CharacterSkins) {
        if (!skin) continue;
        std::shared_ptr<engine::Material> material = OwnMaterial(*skin);
        if (material == nullptr) {
            engine::Log::Warning("CharacterEndingHandler: a skin renderer has no material");
            continue;
        }
        if (blackEmission) material->SetColor("_EmissionColor", {0, 0, 0, 1});
        // The tween does not keep the material alive. If a later tint gives the renderer another
        // copy, this one can expire and the older tween then writes nothing, instead of fighting
        // the new one.
        std::weak_ptr<engine::Material> target = material;
        engine::Tweens::To(material->GetColor("_Color"), colour, seconds,
                           [target](engine::Color c) {
                               if (auto m = target.lock()) m->SetColor("_Color", c);
                           })
            .SetLink(*skin);
    }
}

void CharacterEndingHandler::ScaleUpObject(engine::GameObject& object) {
    object.SetActive(true);
    // Zeroed here rather than left to the tween's first step, so the object is not seen at full
    // size. It ends at scale one, whatever scale it had before.
    object.transform().SetLocalScale(engine::Vector3::zero());
    engine::Ref<engine::GameObject> target(object);
    engine::Tweens::To(engine::Vector3::zero(), engine::Vector3::one(), 1.0f,
                       [target](engine::Vector3 s) {
                           if (target) target->transform().SetLocalScale(s);
                       })
        .SetLink(object);
}

// Plays the next of three numbered dances with its sound. The counter is a reference into the
// shared service, so the step outlasts this handler.
void CharacterEndingHandler::PlayDance(int& counter, const std::string& state,
                                       std::string_view sound) {
    ++counter;
    char digits[16];
    // Two digits, zero padded, must match the animator's state names: counter 0 becomes 1 and
    // "Happy" gives "Happy01".
    std::snprintf(digits, sizeof digits, "%02d", counter);
    PlayAnimation(state + digits);
    PlayReactionSound(sound);
    // Wraps after the third dance: starting at 2, the call plays 03 and stores 0, so the following
    // one plays 01 again.
    if (counter > 2) counter = 0;
}

void CharacterEndingHandler::PlayAnimationByEndingType() {
    using gameplay::EndingType;
    namespace sounds = presentation::sound;
    gameplay::EffectScore leader;
    // Read after the drinking wait, so an ingredient scored during those 4 seconds still counts
    // towards the reaction.
    if (auto* scores = GameEndingScoreManager::Instance()) {
        leader = scores->CurrentEffectScore;
    } else {
        engine::Log::Warning("CharacterEndingHandler: no GameEndingScoreManager; no reaction");
    }
    switch (leader.Type) {
        case EndingType::None:
            break;
        case EndingType::Normal:
            // The sign chooses the mood, and a score of exactly zero falls on the sad side.
            if (leader.Score > 0) {
                PlayDance(happyCount(), "Happy", sounds::GameSounds::GirlHappy);
            } else {
                PlayDance(sadCount(), "Sad", sounds::GameSounds::Crying);
            }
            break;
        case EndingType::Zombie:
            // False keeps the skin's own emission, unlike the rat and tree tints, which go through
            // SetBodyColor and turn it black.
            TintSkins(ColorZombie, 1.0f, false);
            PlayAnimation("ZombieAgonizing");
            PlayReactionSound(sounds::GameSounds::ZombieTransform);
            break;
        case EndingType::Hot:
            TintSkins(ColorFiring, 2.0f, false);
            PlayAnimation("OnFire");
            PlayReactionSound(sounds::GameSounds::OnFire);
            break;
        case EndingType::Cold:
            ZoomCamera(60);
            if (IceFrozenEffect) EnableAndPlayVFX(*IceFrozenEffect);
            if (FrozenEffect) {
                // Shown before the fade begins, since FadeIn changes only alpha and does not
                // activate the object.
                FrozenEffect->gameObject().SetActive(true);
                FadeIn(*FrozenEffect);
            }
            PlayAnimation("Frozen");
            PlayReactionSound(sounds::GameSounds::Freeze);
            break;
        case EndingType::Love:
            PlayAnimation("Kiss");
            PlayReactionSound(sounds::GameSounds::Kissing01);
            break;
        case EndingType::Rich:
            ZoomCamera(55);
            if (GoldRain) EnableAndPlayVFX(*GoldRain);
            PlayAnimation("RichDance");
            PlayReactionSound(sounds::GameSounds::RainingCoin);
            break;
        case EndingType::Vomit:
            if (VFXVomit) EnableAndPlayVFX(*VFXVomit);
            PlayAnimation("Vomit");
            PlayReactionSound(sounds::GameSounds::Vomit01);
            break;
        case EndingType::Toilet:
            PlayAnimation("RunFailToilet");
            if (LockAtToiletPoint) LookAtPoint(*LockAtToiletPoint);
            break;
        case EndingType::Crying:
            ZoomCamera(60);
            if (VFXCrying) EnableAndPlayVFX(*VFXCrying);
            PlayAnimation("HoldHead");
            PlayReactionSound(sounds::GameSounds::OnionCrying);
            if (WaterRising) {
                // RiseTo starts from the local height the water has now and climbs to 0.3 in 1.5
                // s, so its placement in the scene sets how far it travels.
                WaterRising->SetActive(true);
                RiseTo(*WaterRising, 0.3f, 1.5f);
            }
            break;
        case EndingType::Ratting:
            ZoomCamera(60);
            PlayAnimation("RatSneaking");
            PlayHeadAnimation("RatHead");
            PlayReactionSound(sounds::GameSounds::RatSneak);
            if (RatBeard) ScaleUpObject(*RatBeard);
            SetBodyColor(ColorRatting);
            break;
        case EndingType::VomitCheese:
            ZoomCamera(60);
            if (AutoRotation) {
                // The speed is stored before enabling, so the spin starts with this value and not
                // an earlier one.
                AutoRotation->speed = SpeedRotationCheeseVomit;
                AutoRotation->SetEnabled(true);
            }
            if (VFXVomitCheese) EnableAndPlayVFX(*VFXVomitCheese);
            PlayAnimation("FemaleStanding01");
            PlayReactionSound(sounds::GameSounds::Vomit01);
            break;
        case EndingType::TransformTree:
            ZoomCamera(60);
            SetBodyColor(ColorTree);
            PlayAnimation("Flexing");
            if (VineObject) ScaleUpObject(*VineObject);
            PlayReactionSound(sounds::GameSounds::Transform);
            break;
        case EndingType::Lightning:
            PlayAnimation("HitByLightning");
            break;
        case EndingType::Flash:
            PlayAnimation("TheFlash");
            ZoomCamera(90);
            break;
        // A new ending type lands here until it gets its own case: the character has drunk, but
        // only a warning follows.
        default:
            engine::Log::Warning("CharacterEndingHandler: no reaction for ending type " +
                                 gameplay::ToString(leader.Type));
            break;
    }
}

}  // namespace ending
