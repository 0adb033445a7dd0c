#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace content {

/// Tasks switch a view by activating one object; this one carries its members along, so a
/// view made of unrelated objects switches as one.
class ViewGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> members;

protected:
    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }

private:
    void Show(bool shown);
};

/// A group object of `members`, active or not as they are now.
engine::Ref<engine::GameObject> MakeViewGroup(const std::string& name,
                                              std::vector<engine::Ref<engine::GameObject>> members,
                                              bool active);

}  // namespace content
