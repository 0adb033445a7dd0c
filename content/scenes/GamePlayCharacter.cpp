#include "content/scenes/GamePlayCharacter.h"

#include "content/scenes/GamePlayInterface.h"
#include "content/scenes/GamePlayViewGroup.h"
#include "content/scenes/GamePlayWorld.h"
#include "ending/CharacterEndingHandler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"

namespace content {

using engine::GameObject;
using engine::Ref;

namespace {

/// Tasks switch views by activating objects; the character's view is switched by its own
/// operation, so a stand-in object carries the switch.
class CharacterViewSwitch : public engine::Component {
public:
    character::CharacterView view;

protected:
    // Once shown it stays until the scene goes; nothing switches back to the level.
    void OnEnable() override { view.SetVisible(true); }
};

}  // namespace

GamePlayCharacter BuildGamePlayCharacter(const GamePlayWorld& world, const GamePlayInterface& ui) {
    character::CharacterOptions options;
    options.visible = false;
    // The turn behind the fade shows it, before the reaction starts.
    options.showOnAllTaskComplete = false;
    GamePlayCharacter out;
    out.character = character::BuildCharacter(options);
    if (out.character.handler) out.models = out.character.handler->BodyAnimator;

    GameObject& view = GameObject::Create("CharacterView");
    view.SetActive(false);
    view.AddComponent<CharacterViewSwitch>()->view = out.character;
    out.view = Ref<GameObject>(view);
    std::vector<Ref<GameObject>> level;
    if (world.mainCamera) level.emplace_back(world.mainCamera->gameObject());
    if (ui.valveParent) level.emplace_back(ui.valveParent->gameObject());
    out.levelView = MakeViewGroup("LevelView", std::move(level), true);
    return out;
}

}  // namespace content
