#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace liquid {

class ColliderFiller;

/// A trigger area that tells whether as many tagged objects are inside as its filler has points.
class ColliderTrigger : public engine::Component {
public:
    engine::Ref<ColliderFiller> colliderFiller;
    std::vector<std::string> tags;
    bool check = true;
    engine::Action<> onTrue;
    engine::Action<> onFalse;
    std::vector<engine::Ref<engine::Transform>> inArea;

    void Apply(bool value);
    bool CheckFilled();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Start() override;

private:
    bool Counts(const engine::Collider2D& other) const;
};

}  // namespace liquid
