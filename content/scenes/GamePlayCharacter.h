#pragma once

#include "content/character/Character.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace content {

struct GamePlayInterface;
struct GamePlayWorld;

/// The character of a drink scene and the two views a task switches between behind the fade.
struct GamePlayCharacter {
    character::CharacterView character;
    /// Active while the character's view is shown; inactive at first.
    engine::Ref<engine::GameObject> view;
    /// The level's own view and its valves, hidden while the character's is shown.
    engine::Ref<engine::GameObject> levelView;
    /// The body's animator.
    engine::Ref<engine::Animator> models;
};

/// Places the character out of the level's sight, its view off until a task shows it.
GamePlayCharacter BuildGamePlayCharacter(const GamePlayWorld& world, const GamePlayInterface& ui);

}  // namespace content
