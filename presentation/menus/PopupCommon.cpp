/*
 * Asks a question through one shared pop-up: Show stores both answers, and a button, or the back
 * key as cancel, runs its answer and then closes.
 */
#include "presentation/menus/PopupCommon.h"

#include <utility>

namespace presentation::menus {

PopupCommon* PopupCommon::Show(const std::string& description, Callback accept, Callback cancel) {
    PopupCommon* popup = Open();
    if (popup == nullptr) return nullptr;
    if (popup->textDescription) popup->textDescription->text = description;
    // Replaces the answers of an earlier question when the pop-up is reused; an empty one is
    // skipped later.
    popup->onAccept = std::move(accept);
    popup->onCancel = std::move(cancel);
    return popup;
}

void PopupCommon::Hide() {
    Close();
}

void PopupCommon::Awake() {
    Dialog<PopupCommon>::Awake();
    if (buttonAccept) buttonAccept->onClick += [this] { Accept(); };
    if (buttonCancel) buttonCancel->onClick += [this] { Cancel(); };
}

void PopupCommon::OnBackPressed() {
    Cancel();
}

void PopupCommon::Accept() {
    if (onAccept) onAccept();
    Close();
}

void PopupCommon::Cancel() {
    if (onCancel) onCancel();
    Close();
}

}  // namespace presentation::menus
