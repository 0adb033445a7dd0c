#pragma once

#include <memory>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "presentation/menus/SimpleMenu.h"

namespace presentation::menus {

/// The message pop-up: a text, a close button and, when the template has them, an accept
/// button with its own label and an icon.
class PopupMessage : public SimpleMenu<PopupMessage> {
public:
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::Text> labelMessage;
    engine::Ref<engine::Button> buttonAccept;
    engine::Ref<engine::Text> labelButton;
    engine::Ref<engine::Image> icon;
    engine::Action<> onClose;
    engine::Action<> onAccept;

    using SimpleMenu<PopupMessage>::Show;
    /// Opens the pop-up with the message; null when it cannot open.
    static PopupMessage* Show(const std::string& message);

    void SetText(const std::string& message);
    /// Adds to what accepting runs.
    void SetAccept(std::function<void()> callBack);
    /// Adds to what closing runs.
    void SetCancel(std::function<void()> callBack);
    void SetIcon(std::shared_ptr<const engine::UiSprite> sprite);
    void SetLabelButton(const std::string& text);
    /// Hides the close button.
    void SetDisableCancel();

    /// The back key closes, as the close button does.
    void OnBackPressed() override;

protected:
    void Awake() override;

private:
    void CloseClicked();
    void AcceptClicked();
};

}  // namespace presentation::menus
