/*
 * Sets up what drawing without a window needs, then hands over to the character code to stage and
 * save the picture. The steps build on each other: the content folder holds the shaders, the
 * headless context comes before the device, and the systems are installed before the sheet is
 * drawn. A missing content folder, context or picture gives 1.
 */
#include "app/demos/EndingsDemo.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/ContentRoot.h"
#include "content/character/EndingSheet.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
// A phone's portrait screen; each tile is a shrunk copy of it.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
}  // namespace

int RunEndingsDemo(engine::Runtime& /*runtime*/) {
    const char* environment = std::getenv("MIXSIP_CONTENT_DIR");
    auto content = FindContentRoot(environment != nullptr ? environment : "", ExecutableFolder());
    if (content.root.empty()) {
        std::fprintf(stderr, "endings: %s\n", content.error.c_str());
        return 1;
    }
    engine::EglHeadless headless(kWidth, kHeight, true);
    if (!headless.IsAvailable()) {
        std::fprintf(stderr, "endings: no off-screen drawing: %s\n",
                     headless.FailureReason().c_str());
        return 1;
    }
    // The device reaches the screen through a reference to the context, so the context is declared
    // first and outlives it.
    engine::GlesDevice device([&headless] { return headless.Screen(); });
    engine::RenderSystem::Install(device, content.root / "shaders");
    engine::AnimationSystem::Install();
    engine::UiSystem::Install();
    engine::AudioSystem::Install(engine::AudioOutput::Null);
    const std::filesystem::path file = "out/endings.png";
    // The folder is relative to the working directory; one that already exists is no error.
    std::filesystem::create_directories(file.parent_path());
    if (!content::character::SaveEndingSheet(device, file)) return 1;
    std::printf("the fifteen reactions: %s\n", file.c_str());
    return 0;
}

}  // namespace app
