#pragma once

#include <memory>
#include <string>

#include "content/scenes/ShellScenes.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace content::testing {

/// A headless runtime as the program sets it up, with the shell's scenes, on a portrait phone
/// screen; input goes in as pointer and key events.
class ShellRuntime {
public:
    ShellRuntime() {
        engine::Screen::SetSize(1080, 1920);
        engine::Application::SetContentRoot(std::string(MIXSIP_SOURCE_DIR) + "/content");
        input_ = &engine::InputSystem::Install();
        engine::AnimationSystem::Install();
        engine::UiSystem::Install();
        engine::AudioSystem::Install(engine::AudioOutput::Null);
        RegisterShellScenes();
    }

    engine::testing::TestRuntime& rt() { return rt_; }

    /// Loads the scene and runs a few frames, so its first-active steps have run.
    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        for (int i = 0; i < 3; ++i) rt_.frame();
    }
    std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    /// A press and release at the middle of the rectangle, a frame each, then one more.
    void Tap(const engine::RectTransform& rect) {
        engine::Vector2 at = engine::RectTransformUtility::ElementToScreenPoint(rect);
        Send(engine::InputEvent::PointerDown(0, at));
        Send(engine::InputEvent::PointerUp(0, at));
        rt_.frame();
    }
    void Tap(const engine::Component& control) {
        Tap(*control.GetComponent<engine::RectTransform>());
    }
    /// The device back key: Escape pressed and released.
    void Back() {
        Send(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
        Send(engine::InputEvent::KeyUp(engine::KeyCode::Escape));
        rt_.frame();
    }

private:
    void Send(const engine::InputEvent& e) {
        input_->Queue(e);
        rt_.frame();
    }

    engine::testing::TestRuntime rt_;
    engine::InputSystem* input_ = nullptr;
};

}  // namespace content::testing
