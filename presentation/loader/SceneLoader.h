#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/SingletonDontDestroyMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace core {
class SlicedFilledImage;
}

namespace presentation::loader {

/// The persistent scene switcher: covers the screen with its overlay, loads the next scene in
/// the background while a progress bar runs for a set time, and uncovers the screen once both
/// are done. Every wait runs in real time, so a paused game still switches scenes.
class SceneLoader : public core::SingletonDontDestroyMono<SceneLoader> {
public:
    using Callback = std::function<void()>;

    // Progress displays, each optional.
    engine::Ref<core::SlicedFilledImage> progress;
    engine::Ref<engine::Image> progressImage;
    engine::Ref<engine::Slider> slider;
    /// "Loading...42.0%".
    engine::Ref<engine::Text> labelLoading;
    /// The overlay: its object is shown and hidden, its alpha faded.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    /// Decoration a load may hide.
    engine::Ref<engine::GameObject> decorateObject;
    bool isLoadingUIProgressOver = false;
    /// Runs once when the overlay has gone.
    Callback onHided;
    /// Real seconds to wait before the next LoadScene starts loading; back to 0 after it.
    float delay = 0;

    /// Covered load: the overlay stays at least `duration` seconds, then fades for 1 s.
    void LoadScene(const std::string& sceneName, float duration, Callback onHided = nullptr,
                   bool isDisableDecorate = false);
    /// Loads at once behind a fade in (duration / 2), a 0.25 s pause and a fade out.
    void FastLoadScene(const std::string& sceneName, float duration, Callback onHided = nullptr);
    void SetDelay(float value) { delay = value; }
    /// The progress animation alone; sets isLoadingUIProgressOver when it ends.
    void DoUILoadingProgress(float duration);
    /// 0..1 to every progress display present.
    void SetProgressBar(float value);
    void SetActiveCanvasGroup(bool enable);

    /// The overlay's fade of the current or last load, if any.
    const engine::Tween& fadeTween() const { return fade_; }

protected:
    void OnDestroy() override;

private:
    engine::Routine LoadRoutine(std::string sceneName, float duration);
    engine::Routine ProgressRoutine(float duration);
    void StartLoading(const std::string& sceneName);
    void StopRunning();
    void SetAlpha(float alpha);
    void FinishHide();

    std::shared_ptr<engine::AsyncOperation> operation_;
    engine::Tween fade_;
};

}  // namespace presentation::loader
