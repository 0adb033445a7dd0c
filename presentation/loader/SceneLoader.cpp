/*
 * Switches scenes behind an overlay in two ways. LoadScene runs LoadRoutine with ProgressRoutine
 * beside it, and fades out once the scene operation is done and isLoadingUIProgressOver is set.
 * FastLoadScene starts loading at once and moves the alpha with two chained tweens. Both first
 * stop what an earlier call left running, and both end in FinishHide.
 */
#include "presentation/loader/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/HLog.h"
#include "core/SlicedFilledImage.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/NumberText.h"

namespace presentation::loader {

namespace {

constexpr float kUncoverSeconds = 1;
constexpr float kFastPauseSeconds = 0.25f;

}  // namespace

void SceneLoader::OnDestroy() {
    fade_.Kill(false);
    SingletonDontDestroyMono<SceneLoader>::OnDestroy();
}

void SceneLoader::LoadScene(const std::string& sceneName, float duration, Callback hided,
                            bool isDisableDecorate) {
    core::HLog::Log("Load scene: " + sceneName);
    if (isDisableDecorate && decorateObject) decorateObject->SetActive(false);
    // Replaces the callback of a load still under way; that one no longer runs, since StopRunning
    // ends the routine that would have called it.
    onHided = std::move(hided);
    StopRunning();
    SetActiveCanvasGroup(true);
    SetAlpha(1);
    isLoadingUIProgressOver = false;
    StartCoroutine(LoadRoutine(sceneName, duration));
}

// Takes the name by value, because the coroutine outlives the call and a reference could dangle
// after the first wait.
engine::Routine SceneLoader::LoadRoutine(std::string sceneName, float duration) {
    DoUILoadingProgress(duration);
    // The progress bar is already running during this wait, so the delay is not added to the
    // duration: with 3 s and a delay of 1 s, loading starts at 1 s and the bar still fills at 3 s.
    co_yield engine::WaitForSecondsRealtime{delay};
    StartLoading(sceneName);
    // A scene the build lacks was logged; the overlay still goes so the screen stays usable.
    while (operation_ != nullptr && !operation_->isDone()) co_yield nullptr;
    while (!isLoadingUIProgressOver) co_yield nullptr;
    for (float elapsed = 0; elapsed < kUncoverSeconds;
         elapsed += engine::Time::unscaledDeltaTime()) {
        SetAlpha(1 - elapsed / kUncoverSeconds);
        co_yield nullptr;
    }
    // The loop ends without writing an exact 0, so the last step is set here.
    SetAlpha(0);
    FinishHide();
    delay = 0;
}

void SceneLoader::DoUILoadingProgress(float duration) {
    isLoadingUIProgressOver = false;
    StartCoroutine(ProgressRoutine(duration));
}

engine::Routine SceneLoader::ProgressRoutine(float duration) {
    // A NaN or infinite duration would never be reached by elapsed, and the overlay would stay.
    if (!std::isfinite(duration)) duration = 0;
    if (labelLoading) labelLoading->text = "Loading...0%";
    SetProgressBar(0);
    float elapsed = 0;
    while (true) {
        // Tested before the division below, so a zero or negative duration ends at once and never
        // divides. With 2 s, an elapsed 0.5 s gives 25 percent and a bar at 0.25.
        if (elapsed >= duration) {
            isLoadingUIProgressOver = true;
            co_return;
        }
        elapsed += engine::Time::unscaledDeltaTime();
        const float percent = std::clamp(elapsed / duration * 100, 0.0f, 100.0f);
        if (labelLoading) {
            labelLoading->text = "Loading..." + engine::NumberText::Format(percent, "N1") + "%";
        }
        SetProgressBar(percent / 100);
        co_yield nullptr;
    }
}

void SceneLoader::StartLoading(const std::string& sceneName) {
    operation_ = engine::SceneManager::LoadSceneAsync(sceneName);
    if (operation_ == nullptr) {
        engine::Log::Error("SceneLoader: scene '" + sceneName + "' is not in the build");
    }
}

void SceneLoader::FastLoadScene(const std::string& sceneName, float duration, Callback hided) {
    core::HLog::Log("Load scene: " + sceneName);
    if (decorateObject) decorateObject->SetActive(false);
    onHided = std::move(hided);
    StopRunning();
    StartLoading(sceneName);

    SetActiveCanvasGroup(true);
    SetAlpha(0);
    // A duration of 1 gives 0.5 s in, the 0.25 s pause and 0.5 s out, 1.25 s in all.
    const float half = duration / 2;
    engine::Ref<SceneLoader> self(this);
    fade_ = engine::Tweens::To(0.0f, 1.0f, half,
                               [self](float a) {
                                   if (self) self->SetAlpha(a);
                               })
                .SetUpdate(true)
                .SetLink(*this)
                .OnComplete([self, half] {
                    if (!self) return;
                    // Stored in fade_ again, so that StopRunning and OnDestroy reach the second
                    // half too.
                    self->fade_ = engine::Tweens::To(1.0f, 0.0f, half,
                                                     [self](float a) {
                                                         if (self) self->SetAlpha(a);
                                                     })
                                      .SetDelay(kFastPauseSeconds)
                                      .SetUpdate(true)
                                      .SetLink(*self)
                                      .OnComplete([self] {
                                          if (self) self->FinishHide();
                                      });
                });
}

void SceneLoader::SetProgressBar(float value) {
    if (progress) progress->SetFillAmount(value);
    if (progressImage) progressImage->fillAmount = value;
    if (slider) slider->SetValue(value);
}

void SceneLoader::SetActiveCanvasGroup(bool enable) {
    if (_canvasGroup) _canvasGroup->gameObject().SetActive(enable);
}

void SceneLoader::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->alpha = alpha;
}

void SceneLoader::StopRunning() {
    // Ends LoadRoutine and ProgressRoutine together; the tweens of FastLoadScene are not
    // coroutines and are killed separately.
    StopAllCoroutines();
    fade_.Kill(false);
}

void SceneLoader::FinishHide() {
    SetActiveCanvasGroup(false);
    // Moved out and cleared before the call, so a callback that starts another load can set a new
    // onHided without losing it.
    Callback run = std::move(onHided);
    onHided = nullptr;
    if (run) run();
}

}  // namespace presentation::loader
