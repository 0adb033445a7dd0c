#pragma once

#include <string>
#include <vector>

#include "core/BaseComponent.h"
#include "engine/core/Ref.h"
#include "startup/SceneLoaderV2.h"
#include "startup/UIProgress.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace startup {

/// The loading screen of the startup loader: shown from a load's start to its completion, with
/// a bar that fills again and again, each lap at a new random speed under a new hint line.
class LoadingPanel : public core::BaseComponent {
public:
    engine::Ref<startup::SceneLoaderV2> SceneLoaderV2;
    /// The panel's root.
    engine::Ref<engine::GameObject> LoadingObj;
    engine::Ref<UIProgress> ProgressBar;
    engine::Ref<engine::Text> LabelProgress;
    engine::Ref<engine::Text> TextLoading;
    /// May be missing.
    engine::Ref<engine::GameObject> Logo;
    /// Source of the hint lines, one a line.
    std::string LoadingText;
    std::vector<std::string> LoadingTextGroup;
    int textLoadingIndex = 0;

    /// LoadingTextGroup := the lines of LoadingText, empty ones kept.
    void ParseTextLoading();

    /// The percentage text of a progress value: "N0" of value × 100 in the current culture, "%".
    static std::string PercentText(float value);

protected:
    void Awake() override;

private:
    void OnLoadStart();
    void OnLoadComplete();
    void StartLap();
    void ShowProgress(float value);
};

}  // namespace startup
