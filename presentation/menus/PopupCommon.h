#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/menus/Dialog.h"

namespace presentation::menus {

/// The confirm pop-up: a question with accept and cancel.
class PopupCommon : public Dialog<PopupCommon> {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::Text> textDescription;
    engine::Ref<engine::Button> buttonAccept;
    engine::Ref<engine::Button> buttonCancel;
    Callback onAccept;
    Callback onCancel;

    /// Opens the pop-up with the text and both answers; null when it cannot open.
    static PopupCommon* Show(const std::string& description, Callback onAccept, Callback onCancel);
    static void Hide();

    void OnBackPressed() override;

protected:
    void Awake() override;

private:
    void Accept();
    void Cancel();
};

}  // namespace presentation::menus
