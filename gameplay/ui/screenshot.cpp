#include "gameplay/ui/screenshot.h"

#include <string>

#include "core/FloatText.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "gameplay/ui/ScreenCapture.h"

namespace gameplay {

namespace {

// A developer aid: release builds (this one unless built without NDEBUG) leave it inert, as
// development-only objects are hidden.
#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif

constexpr int kSuperSize = 2;

}  // namespace

void screenshot::Update() {
    if (!kDevelopmentBuild || !engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
    TakeAShot = false;
    std::string name = "shot_" + core::FloatText(engine::Time::time()) + ".png";
    CaptureScreen(engine::Application::persistentDataPath() / name, kSuperSize);
}

}  // namespace gameplay
