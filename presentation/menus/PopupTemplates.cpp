/*
 * Builds the object trees of two pop-ups in code and ties each builder to its template name. Both
 * builders take the same path: canvas group, backdrop, titled panel, pop-up component, then the
 * widgets, whose addresses go into the component's reference fields. The canvas group and the
 * panel go to the transition last, when the tree is complete.
 */
#include "presentation/menus/PopupTemplates.h"

#include "engine/core/Assets.h"
#include "presentation/menus/MenuLook.h"
#include "presentation/menus/PopupCommon.h"
#include "presentation/menus/PopupMessage.h"

namespace presentation::menus {

using engine::Vector2;

void BuildPopupMessage(engine::GameObject& root) {
    engine::CanvasGroup& group = MenuLook::MakeScreen(root);
    MenuLook::Backdrop(root);
    engine::RectTransform& panel = MenuLook::Panel(root, {880, 760}, "Notice");
    auto& popup = *root.AddComponent<PopupMessage>();

    engine::RectTransform& iconRect = engine::RectTransform::Create("Icon", panel);
    iconRect.Place({0.5f, 1}, {0.5f, 0.5f}, {0, -185}, {150, 150});
    auto& icon = *iconRect.gameObject().AddComponent<engine::Image>();
    icon.preserveAspect = true;
    // The picture is decoration, so it must not take pointer hits meant for what lies under it.
    icon.raycastTarget = false;
    // Shown once a picture is set.
    icon.color = engine::Color{1, 1, 1, 0};

    engine::Text& message =
        MenuLook::Label(panel.gameObject(), "", 50, {0.5f, 0.5f}, {0, -20}, {760, 260});
    message.lineSpacing = 1.1f;
    popup.labelMessage = &message;
    // PushButton hands the caption's text back through its last argument, so the label can be
    // stored in the pop-up only after that call.
    engine::Text* label = nullptr;
    popup.buttonAccept = &MenuLook::PushButton(panel.gameObject(), "Accept", MenuPalette::Accept(),
                                               "OK", {0.5f, 0}, {0, 70}, {420, 140}, &label);
    popup.labelButton = label;
    popup.buttonClose = &MenuLook::CloseButton(panel.gameObject());
    popup.icon = &icon;
    MenuLook::PopTransition(root, group, panel.transform());
}

void BuildPopupCommon(engine::GameObject& root) {
    engine::CanvasGroup& group = MenuLook::MakeScreen(root);
    MenuLook::Backdrop(root);
    engine::RectTransform& panel = MenuLook::Panel(root, {880, 640}, "Are you sure?");
    auto& popup = *root.AddComponent<PopupCommon>();
    popup.textDescription =
        &MenuLook::Label(panel.gameObject(), "", 50, {0.5f, 0.5f}, {0, 40}, {760, 260});
    // The buttons are 340 wide and centred at x -190 and 190, so their inner edges lie at -20 and
    // 20, a gap of 40. A wider button needs new offsets as well.
    popup.buttonCancel = &MenuLook::PushButton(panel.gameObject(), "Cancel", MenuPalette::Cancel(),
                                               "No", {0.5f, 0}, {-190, 70}, {340, 140});
    popup.buttonAccept = &MenuLook::PushButton(panel.gameObject(), "Accept", MenuPalette::Accept(),
                                               "Yes", {0.5f, 0}, {190, 70}, {340, 140});
    MenuLook::PopTransition(root, group, panel.transform());
}

void RegisterPopupTemplates() {
    engine::Assets::RegisterTemplate(kPopupMessageTemplate, &BuildPopupMessage);
    engine::Assets::RegisterTemplate(kPopupCommonTemplate, &BuildPopupCommon);
}

}  // namespace presentation::menus
