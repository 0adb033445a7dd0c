#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace gameplay {

/// The drinking point: a trigger area that swallows the liquid and the toppings reaching it and
/// asks the controller whether the glass is now empty.
class DestroyComponetWhenCollide : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    /// The topping whose collider this is, or null when the object is no topping (the glass, the
    /// straw, a prop): those pass through untouched.
    static engine::GameObject* ToppingOf(engine::GameObject& entering);
};

}  // namespace gameplay
