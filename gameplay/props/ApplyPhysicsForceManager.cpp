/*
 * Turns arrow keys into torque and jet firing, and particle hits into pushes on the body. Update
 * raises canPlay while the up arrow is held; SoundLoop, a coroutine started once, polls that flag,
 * plays one idle source and lowers it again. Start records the position that R later restores.
 */
#include "gameplay/props/ApplyPhysicsForceManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/props/PropCopies.h"
#include "liquid/Hydrell_Spawner.h"

namespace gameplay {

using engine::Input;
using engine::KeyCode;

float ApplyPhysicsForceManager::PitchFor(float squaredSpeed) {
    // Works on the squared speed, so no square root is needed: speed 20 gives 400 and pitch 0.8,
    // while 250 or less stays at the 0.5 floor.
    return std::max(0.5f, 0.002f * squaredSpeed);
}

void ApplyPhysicsForceManager::Start() {
    FillWithCopiesOfFirst(fx, "ApplyPhysicsForceManager");
    StartCoroutine(SoundLoop());
    initPOs = transform().position();
}

void ApplyPhysicsForceManager::Update() {
    engine::Rigidbody2D* body = rb.Get();
    if (body != nullptr) {
        if (Input::GetKey(KeyCode::LeftArrow)) body->AddTorque(kTorque);
        if (Input::GetKey(KeyCode::RightArrow)) body->AddTorque(-kTorque);
    }
    if (Input::GetKey(KeyCode::UpArrow)) {
        for (auto* jet : {jet1.Get(), jet2.Get()})
            if (jet != nullptr) jet->Spawn();
        canPlay = true;
    } else {
        for (auto* jet : {jet1.Get(), jet2.Get()})
            if (jet != nullptr) jet->StopSpawning();
    }
    if (Input::GetKey(KeyCode::R) && body != nullptr) {
        body->SetPosition({initPOs.x, initPOs.y});
        body->SetRotation(0);
        // The velocities are zeroed too, or the body would leave the restored pose with its old
        // motion.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
}

void ApplyPhysicsForceManager::ApplyForceToBody(engine::GameObject* /*g1*/,
                                                engine::GameObject* g2) {
    engine::Rigidbody2D* body = rb.Get();
    auto* hit = g2 != nullptr ? g2->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (body == nullptr || hit == nullptr) return;
    body->AddForce(hit->velocity() * kPushPerVelocity);
}

engine::Routine ApplyPhysicsForceManager::SoundLoop() {
    while (true) {
        co_yield nullptr;
        if (!canPlay) continue;
        co_yield engine::WaitForSeconds{0.05f};
        if (engine::AudioSource* source = FirstIdle(fx)) {
            const engine::Rigidbody2D* body = rb.Get();
            source->pitch = PitchFor(body != nullptr ? body->velocity().SqrMagnitude() : 0);
            source->Play();
        }
        // Lowered even when no source was idle, so a splash is dropped rather than queued; holding
        // the key raises it again.
        canPlay = false;
    }
}

}  // namespace gameplay
