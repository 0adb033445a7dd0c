#pragma once

#include <memory>
#include <string>

#include "content/character/Stage.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/UiSystem.h"

namespace content::character::testing {

inline const std::string kContentRoot = std::string(MIXSIP_SOURCE_DIR) + "/content";

/// A headless runtime with the systems the character uses; a renderer when asked for one and
/// the machine has a headless context (`headless` stays null otherwise).
struct CharacterRuntime {
    explicit CharacterRuntime(int width = 0, int height = 0) {
        engine::Application::SetContentRoot(kContentRoot);
        engine::AnimationSystem::Install();
        engine::UiSystem::Install();
        engine::AudioSystem::Install(engine::AudioOutput::Null);
        if (width <= 0) return;
        auto surface = std::make_unique<engine::EglHeadless>(width, height, true);
        if (!surface->IsAvailable()) return;
        headless = std::move(surface);
        device = std::make_unique<engine::GlesDevice>([this] { return headless->Screen(); });
        engine::RenderSystem::Install(*device, kContentRoot + "/shaders");
    }
    ~CharacterRuntime() {
        // The scenes go before the device their textures live on.
        rt.runtime().LoadSceneNow({"Empty", "", -1, [](engine::Scene&) {}});
    }

    /// The stage alone in a fresh scene, after its first frame.
    CharacterView Stage(const std::string& label = {}) {
        CharacterView view;
        rt.runtime().LoadSceneNow(
            {"CharacterStage", "", -1, [&](engine::Scene&) { view = BuildStage(label); }});
        rt.frame();
        return view;
    }

    engine::testing::TestRuntime rt;
    std::unique_ptr<engine::EglHeadless> headless;
    std::unique_ptr<engine::GlesDevice> device;
};

}  // namespace content::character::testing
