/*
 * Sets up the character by itself and plays chosen reactions on it. BuildStage makes the view and
 * the score manager, and StageReaction then stores a leader in that manager and starts the
 * handler, which picks its animation from it.
 */
#include "content/character/Stage.h"

#include "content/pictures/UiKit.h"
#include "ending/CharacterEndingHandler.h"
#include "ending/GameEndingScoreManager.h"
#include "engine/core/GameObject.h"

namespace content::character {

using gameplay::EndingType;

const std::vector<Reaction>& AllReactions() {
    static const std::vector<Reaction> reactions = [] {
        std::vector<Reaction> out{{{EndingType::Normal, 1}, "Normal (happy)"},
                                  {{EndingType::Normal, 0}, "Normal (sad)"}};
        // Walks the enum by value, so the types from Zombie to Flash must stay contiguous; one
        // added between them gets its entry without a change here.
        for (int t = static_cast<int>(EndingType::Zombie); t <= static_cast<int>(EndingType::Flash);
             ++t) {
            const auto type = static_cast<EndingType>(t);
            out.push_back({{type, 1}, gameplay::ToString(type)});
        }
        return out;
    }();
    return reactions;
}

CharacterView BuildStage(const std::string& label) {
    CharacterOptions options;
    options.position = {0, 0, 0};
    options.visible = true;
    CharacterView view = BuildCharacter(options);
    // The default score replaces a leader left by an earlier stage.
    SetLeader({});
    if (!label.empty()) {
        engine::GameObject& root = engine::GameObject::Create("StageLabel");
        // One above the character's overlay, so the label is drawn over it.
        ui::ScreenCanvas(root, options.overlaySortingOrder + 1);
        engine::RectTransform& rect = ui::Box("Label", root, {0.5f, 1}, {0, -40}, {1000, 170});
        ui::Label(rect, label, 110, ui::palette::kInk, engine::TextAnchor::MiddleCenter, true,
                  true);
    }
    return view;
}

void SetLeader(gameplay::EffectScore leader) {
    ending::GameEndingScoreManager* scores = ending::GameEndingScoreManager::Instance();
    if (scores == nullptr) {
        scores = engine::GameObject::Create("GameEndingScoreManager")
                     .AddComponent<ending::GameEndingScoreManager>()
                     .Get();
    }
    if (scores != nullptr) scores->CurrentEffectScore = leader;
}

void StageReaction(const CharacterView& view, gameplay::EffectScore leader) {
    // The leader has to be in place before the handler plays.
    SetLeader(leader);
    ending::CharacterEndingHandler* handler = view.handler.Get();
    if (handler == nullptr) return;
    if (engine::GameObject* glass = handler->Glass.Get()) glass->SetActive(false);
    handler->PlayAnimationByEndingType();
}

}  // namespace content::character
