/*
 * Provides the shared fixture for the prop tests: a fresh runtime, a known camera and shorthand
 * for input, frames and spawners. A test places its objects, queues input in world coordinates,
 * runs frames and then reads the result. Queued input has no effect until a frame runs.
 */
#pragma once

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/testing/TestRuntime.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/MetaballParticleClass.h"
#include "liquid/ParticleTemplate.h"

namespace gameplay::proptest {

/// A headless runtime with input, silent audio and a main camera 10 units tall each way on a
/// square screen; the user acts through input events, one frame each.
class PropTest : public ::testing::Test {
protected:
    // Screen size and gravity are global and some tests change them, so they are set again for
    // each test. A fixture that overrides this must call it before applying its own values.
    void SetUp() override {
        engine::Screen::SetSize(1000, 1000);
        input = &engine::InputSystem::Install();
        engine::AudioSystem::Install(engine::AudioOutput::Null);
        engine::Physics2D::SetGravity({0, -9.8f});
        engine::GameObject& cam = rt.Create("Main Camera");
        cam.tag = "MainCamera";
        // Set back from the z 0 plane in which the tests place their objects.
        cam.transform().SetPosition({0, 0, -10});
        camera = cam.AddComponent<engine::Camera>().Get();
        camera->orthographicSize = 10;
    }

    void Send(const engine::InputEvent& e) { input->Queue(e); }
    void Hold(engine::KeyCode key) { Send(engine::InputEvent::KeyDown(key)); }
    void Release(engine::KeyCode key) { Send(engine::InputEvent::KeyUp(key)); }
    // Converts a point on the z 0 plane to pixels. The screen has 50 pixels to the unit and x 0 in
    // the middle, so world x 2 becomes 500 + 100 = 600.
    engine::Vector2 Screen(engine::Vector2 world) const {
        engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void PointerTo(engine::Vector2 world) { Send(engine::InputEvent::PointerMove(Screen(world))); }
    void Press(int button, engine::Vector2 world) {
        Send(engine::InputEvent::PointerDown(button, Screen(world)));
    }
    void Lift(int button, engine::Vector2 world) {
        Send(engine::InputEvent::PointerUp(button, Screen(world)));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame();
    }

    /// A spawner waiting for a prop to start it.
    liquid::Hydrell_Spawner& Spawner(const std::string& name, engine::Vector2 at = {0, 0}) {
        engine::GameObject& o = rt.Create(name);
        o.transform().SetPosition({at.x, at.y, 0});
        auto& s = *o.AddComponent<liquid::Hydrell_Spawner>();
        s.DropObject = &liquid::ParticleTemplate();
        // Nothing pours until a prop or the test starts it. Callers adjust the returned spawner,
        // for example its DropCount of 40, before that.
        s.SimulateOnAwake = false;
        s.DropCount = 40;
        return s;
    }

    static int Live(liquid::Hydrell_Spawner& s) {
        int n = 0;
        for (int i = 0; i < static_cast<int>(s.WaterDropsObjects.size()); ++i) {
            liquid::MetaballParticleClass* p = s.ParticleAt(i);
            // A slot may have no particle, and a removed drop stays in the list as inactive, so
            // the list's size alone would count too many.
            if (p != nullptr && p->Active()) ++n;
        }
        return n;
    }

    engine::testing::TestRuntime rt;
    // Both pointers are null until SetUp() has run, and neither owns its target.
    engine::InputSystem* input = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace gameplay::proptest
