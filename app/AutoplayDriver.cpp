#include "app/AutoplayDriver.h"

#include <filesystem>

#include "content/level/LevelAutoplay.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/render/ImageIO.h"
#include "gameplay/home/MenuHome.h"
#include "startup/LoadingPanel.h"

namespace app {

namespace {

/// The home screen is up and no loading screen covers it: a player's first tap would land.
bool HomeIsUp() {
    if (engine::FindObjectOfType<gameplay::home::MenuHome>() == nullptr) return false;
    auto* panel = engine::FindObjectOfType<startup::LoadingPanel>(true);
    return panel == nullptr || !panel->LoadingObj || !panel->LoadingObj->activeInHierarchy();
}

content::level::LevelAutoplay* Current() {
    return engine::FindObjectOfType<content::level::LevelAutoplay>(true);
}

}  // namespace

AutoplayDriver::AutoplayDriver(std::string mode, std::string shotsFolder, int frameRate)
    : mode_(std::move(mode)), shots_(std::move(shotsFolder)), frameRate_(frameRate) {}

void AutoplayDriver::AfterFrame(engine::RenderDevice& device) {
    if (!enabled() || done_) return;
    if (!begun_) {
        // Half a second after the home screen came up, as a person would start.
        homeFrames_ = HomeIsUp() ? homeFrames_ + 1 : 0;
        if (homeFrames_ < frameRate_ / 2) return;
        content::level::AutoplayPlan plan;
        plan.mode = mode_;
        content::level::LevelAutoplay::Begin(plan);
        begun_ = true;
        return;
    }
    auto* play = Current();
    if (play == nullptr) {
        engine::Log::Error("autoplay: the player is gone");
        failed_ = done_ = true;
        return;
    }
    const auto& journal = play->journal();
    ++framesSinceStep_;
    for (; logged_ < journal.size(); ++logged_) {
        engine::Log::Info("autoplay: " + journal[logged_]);
        pouring_ = journal[logged_].find("holding the valve") != std::string::npos;
        framesSinceStep_ = 0;
    }
    // Three quarters into a valve's hold the stream runs from the spout into a rising pool; the
    // last valve's shot overwrites the others.
    const long pourFrames = static_cast<long>(play->plan.pourSeconds * 0.75f * frameRate_);
    if (pouring_ && framesSinceStep_ == pourFrames) Shoot(device, "level-filling.png");
    if (!play->finished()) return;
    if (framesSinceEnd_ < 0) {
        failed_ = play->outcome() != content::level::LevelAutoplay::Outcome::DrinkComplete;
        engine::Log::Info(failed_ ? "autoplay: failed: " + play->failure()
                                  : "autoplay: the drink is complete");
    }
    // A second on, the glass is still and the reset button has come up.
    if (++framesSinceEnd_ >= frameRate_) {
        if (!failed_) Shoot(device, "level-empty.png");
        done_ = true;
    }
}

void AutoplayDriver::Shoot(engine::RenderDevice& device, const char* name) {
    if (shots_.empty()) return;
    const std::string file = (std::filesystem::path(shots_) / name).string();
    std::error_code ignored;  // a folder that cannot be made shows as the write's own error
    std::filesystem::create_directories(shots_, ignored);
    if (engine::CaptureScreen(device, file)) {
        engine::Log::Info("mixsip: saved " + file);
    } else {
        engine::Log::Error("autoplay: could not save " + file);
    }
}

}  // namespace app
