/*
 * Shows and hides the loading screen on the scene loader's OnStart and OnComplete events. In
 * between, StartLap runs a tween that calls itself again on completion, so the bar loops until the
 * tween is killed; it does not follow the load's real progress. The instance ID serves as the
 * tween's ID, which lets both handlers find and end the loop.
 */
#include "startup/LoadingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/text/NumberText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace startup {

std::string LoadingPanel::PercentText(float value) {
    return engine::NumberText::Format(static_cast<double>(value) * 100.0, "N0") + "%";
}

void LoadingPanel::ParseTextLoading() {
    LoadingTextGroup.clear();
    size_t start = 0;
    while (true) {
        size_t end = LoadingText.find('\n', start);
        // On the last line end is npos, and substr cuts the oversized length to what remains.
        // "a\n\nb" gives "a", "" and "b"; an empty text gives one empty line.
        LoadingTextGroup.push_back(LoadingText.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void LoadingPanel::Awake() {
    if (!SceneLoaderV2) {
        engine::Log::Error("LoadingPanel '" + gameObject().name + "' has no scene loader");
        return;
    }
    // The loader outlives panels of other scenes: a handler finds its panel gone and does nothing.
    engine::Ref<LoadingPanel> self(this);
    SceneLoaderV2->OnStart += [self] {
        if (self) self->OnLoadStart();
    };
    SceneLoaderV2->OnComplete += [self] {
        if (self) self->OnLoadComplete();
    };
}

void LoadingPanel::OnLoadStart() {
    // A new load may start before the last one completed; without this the old loop would go on
    // beside the new one and both would move the bar.
    engine::Tweens::Kill(static_cast<int64_t>(GetInstanceID()));
    StartLap();
    ShowProgress(0);
    if (LoadingObj) LoadingObj->SetActive(true);
    // The loader stores the new options before it raises OnStart, so this reads the load now
    // starting.
    if (Logo) Logo->SetActive(!(SceneLoaderV2 && SceneLoaderV2->GetOption().IsShowMrec));
}

void LoadingPanel::OnLoadComplete() {
    if (LoadingObj) LoadingObj->SetActive(false);
    engine::Tweens::Kill(static_cast<int64_t>(GetInstanceID()));
}

void LoadingPanel::StartLap() {
    float lap = engine::Random::Range(0.1f, 1.0f);
    if (!LoadingTextGroup.empty()) {
        // The index is a public field and the group can be parsed again with fewer lines, so it is
        // checked before use. With three lines it runs 0, 1, 2, 0, and it carries on across loads.
        if (textLoadingIndex < 0 || textLoadingIndex >= static_cast<int>(LoadingTextGroup.size())) {
            textLoadingIndex = 0;
        }
        if (TextLoading) TextLoading->text = LoadingTextGroup[textLoadingIndex] + "...";
        textLoadingIndex = (textLoadingIndex + 1) % static_cast<int>(LoadingTextGroup.size());
    }
    engine::Ref<LoadingPanel> self(this);
    engine::Tweens::To(0.0f, 1.0f, lap,
                       [self](float value) {
                           if (self) self->ShowProgress(value);
                       })
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetId(static_cast<int64_t>(GetInstanceID()))
        .SetLink(gameObject())
        .OnComplete([self] {
            if (self) self->StartLap();
        });
}

void LoadingPanel::ShowProgress(float value) {
    if (LabelProgress) LabelProgress->text = PercentText(value);
    if (ProgressBar) ProgressBar->SetProgress(value);
}

}  // namespace startup
