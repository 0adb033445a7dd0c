/*
 * Draws a plain menu and a message dialog, then reads single pixels to find out which of them lies
 * on top. Open starts the 540 by 960 screen, registers the templates and adds their names to a new
 * manager, so it has to run before a screen is opened. The test takes three pictures: the menu
 * alone, the menu beneath the dialog, and the menu after the dialog is hidden.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Assets.h"
#include "engine/render/ImageIO.h"
#include "engine/ui/Emoji.h"
#include "presentation/menus/Menu.h"
#include "presentation/menus/MenuLook.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/menus/PopupMessage.h"
#include "presentation/menus/PopupTemplates.h"
#include "tests/engine/ui/UiGpuSupport.h"

namespace presentation::menus {
namespace {

using engine::Color;
using engine::rendertest::Rgba;

/// A full screen in one warm colour, with a title and two buttons.
class PlainMenu : public Menu<PlainMenu> {};

// Must stay equal to the background colour in BuildPlainMenu, which gives the same values as
// fractions: 217.0f / 255 and 168.0f / 255.
constexpr Rgba kMenuColour{255, 217, 168, 255};

void BuildPlainMenu(engine::GameObject& root) {
    MenuLook::MakeScreen(root);
    engine::RectTransform& back = engine::RectTransform::Create("Background", root);
    back.Stretch({-2000, -2000, -2000, -2000});
    back.gameObject().AddComponent<engine::Image>()->color =
        Color{1, 217.0f / 255, 168.0f / 255, 1};
    MenuLook::Label(root, "Mix & Sip", 120, {0.5f, 1}, {0, -260}, {1000, 180}).fontStyle =
        engine::FontStyle::Bold;
    MenuLook::PushButton(root, "Normal", MenuPalette::Header(), "Normal", {0.5f, 0.5f}, {0, 200},
                         {640, 170});
    MenuLook::PushButton(root, "Drink", MenuPalette::Accept(), "Drink", {0.5f, 0.5f}, {0, -20},
                         {640, 170});
    root.AddComponent<PlainMenu>();
}

class MenuPixelTest : public engine::uitest::UiGpuTest {
protected:
    // Called by the test body itself, so manager_ stays null until then.
    void Open() {
        Start(540, 960, Color::black());
        engine::AnimationSystem::Install();
        RegisterPopupTemplates();
        engine::Assets::RegisterTemplate("PlainMenu", &BuildPlainMenu);
        manager_ = &*rt().Create("Menus").AddComponent<MenuManager>();
        manager_->AddTemplate("PlainMenu");
        manager_->AddTemplate(kPopupMessageTemplate);
    }
    MenuManager* manager_ = nullptr;
};

// Set MIXSIP_MENU_SCREENSHOT to a file name to keep the picture.
TEST_F(MenuPixelTest, ADialogDrawsAboveTheMenuOverADimmedBackdrop) {
    Open();
    PlainMenu* menu = PlainMenu::Open();
    ASSERT_NE(menu, nullptr);
    engine::PixelBuffer shot = Draw();
    // The same point near the left edge is read in all three pictures, so a difference between
    // them comes from the dialog alone.
    EXPECT_TRUE(At(shot, 20, 480, kMenuColour));

    PopupMessage* popup = PopupMessage::Show("A new recipe is ready!\nTry it now?");
    ASSERT_NE(popup, nullptr);
    popup->SetIcon(engine::EmojiSprite("\xF0\x9F\x8D\xB9", 128));
    popup->icon->color = Color::white();
    popup->SetLabelButton("Let's go");
    // The menu's canvas comes back after the dialog's: only the draw orders keep it beneath.
    menu->gameObject().SetActive(false);
    menu->gameObject().SetActive(true);
    // Lets the show animation finish, because the blend below assumes the backdrop's full opacity.
    rt().advance(0.5);
    shot = Draw();
    if (const char* path = std::getenv("MIXSIP_MENU_SCREENSHOT")) engine::WritePng(path, shot);

    // Outside the panel the menu shows through the backdrop, darkened.
    const Color dim = MenuPalette::Backdrop();
    auto dimmed = [&](int channel, float backdrop) {
        // Ordinary alpha blending on a 0 to 255 scale; adding 0.5 turns the truncating cast into
        // rounding. With a black backdrop at alpha 0.5, channel 217 gives 108.5 + 0 + 0.5 = 109.
        return static_cast<int>(channel * (1 - dim.a) + backdrop * 255 * dim.a + 0.5f);
    };
    EXPECT_TRUE(
        At(shot, 20, 480, {dimmed(255, dim.r), dimmed(217, dim.g), dimmed(168, dim.b), 255}, 10));
    // The panel's body covers the menu's buttons.
    const Color panel = MenuPalette::Panel();
    // On the same row as the first point but 46 pixels further in, which is inside the panel.
    // These casts truncate, so the expected value can be one too low; the tolerance absorbs that.
    EXPECT_TRUE(At(shot, 66, 480,
                   {static_cast<int>(panel.r * 255), static_cast<int>(panel.g * 255),
                    static_cast<int>(panel.b * 255), 255},
                   8));

    PopupMessage::Hide();
    rt().advance(0.5);
    shot = Draw();
    EXPECT_TRUE(At(shot, 20, 480, kMenuColour)) << "closing the dialog uncovers the menu";
}

}  // namespace
}  // namespace presentation::menus
