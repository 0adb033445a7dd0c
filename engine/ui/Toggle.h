#pragma once

#include "engine/core/Action.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

/// An on/off switch: a click flips it; `graphic` (the check mark) shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Action<bool> onValueChanged;
    Ref<Graphic> graphic;
    /// Within a group, turning one on turns the others off.
    Ref<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    /// Scenes set `graphic` after adding the toggle: show its state before the first frame.
    void Start() override { ShowGraphic(true); }
    void OnDisable() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic(bool instant);

    bool isOn_ = false;
};

}  // namespace engine
