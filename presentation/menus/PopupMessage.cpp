/*
 * Shows a message whose close and accept buttons run their handlers and then hide it. Callers add
 * handlers, icon or button text through the pointer Show returns, which may be null.
 */
#include "presentation/menus/PopupMessage.h"

#include <utility>

namespace presentation::menus {

PopupMessage* PopupMessage::Show(const std::string& message) {
    PopupMessage* popup = Open();
    if (popup != nullptr) popup->SetText(message);
    return popup;
}

void PopupMessage::Awake() {
    SimpleMenu<PopupMessage>::Awake();
    if (buttonClose) buttonClose->onClick += [this] { CloseClicked(); };
    if (buttonAccept) buttonAccept->onClick += [this] { AcceptClicked(); };
}

void PopupMessage::SetText(const std::string& message) {
    if (labelMessage) labelMessage->text = message;
}

// Adds to the handlers already present instead of replacing them.
void PopupMessage::SetAccept(std::function<void()> callBack) {
    onAccept += std::move(callBack);
}

void PopupMessage::SetCancel(std::function<void()> callBack) {
    onClose += std::move(callBack);
}

void PopupMessage::SetIcon(std::shared_ptr<const engine::UiSprite> sprite) {
    if (icon) icon->sprite = std::move(sprite);
}

void PopupMessage::SetLabelButton(const std::string& text) {
    if (labelButton) labelButton->text = text;
}

// The hidden button is also the flag that OnBackPressed reads, so this blocks the back key too.
void PopupMessage::SetDisableCancel() {
    if (buttonClose) buttonClose->gameObject().SetActive(false);
}

// Acts as the close button, and still closes when no close button is assigned.
void PopupMessage::OnBackPressed() {
    // A message that may not be dismissed keeps the back key from dismissing it too.
    if (buttonClose && !buttonClose->gameObject().activeSelf()) return;
    CloseClicked();
}

void PopupMessage::CloseClicked() {
    onClose.Invoke();
    Hide();
}

void PopupMessage::AcceptClicked() {
    onAccept.Invoke();
    Hide();
}

}  // namespace presentation::menus
