/*
 * Gives interface tests a running engine without a graphics device, plus short helpers to build
 * objects and feed pointer input. A test makes a canvas, places rectangles, images or buttons on
 * it, and then sends presses, moves and releases, each of which runs one frame. An EventProbe put
 * on an object writes what it receives to a journal that the test can compare as a list.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::uitest {

/// A runtime with input and the interface, and a 400 x 300 screen: a canvas without a scaler
/// is then in screen pixels.
class UiTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    // Input and the interface are installed into the runtime, which is built first because rt_ is
    // declared before the two pointers.
    UiTest() {
        Screen::SetSize(kWidth, kHeight);
        input_ = &InputSystem::Install();
        ui_ = &UiSystem::Install();
    }

    testing::TestRuntime& rt() { return rt_; }
    UiSystem& ui() { return *ui_; }
    InputSystem& input() { return *input_; }

    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& o = rt_.Create(name);
        auto& canvas = *o.AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    /// A rectangle placed by its lower-left corner, in pixels from the parent's lower-left.
    static RectTransform& MakeRect(const std::string& name, GameObject& parent, Rect at) {
        RectTransform& r = RectTransform::Create(name, parent);
        // With both leading pairs at zero, the position is measured from the parent's lower-left
        // corner to the rectangle's own.
        r.Place({0, 0}, {0, 0}, {at.x, at.y}, {at.width, at.height});
        return r;
    }
    static Image& MakeImage(const std::string& name, GameObject& parent, Rect at) {
        return *MakeRect(name, parent, at).gameObject().AddComponent<Image>();
    }
    // The image goes on the same object first, so the button has a graphic that fills its
    // rectangle.
    static Button& MakeButton(const std::string& name, GameObject& parent, Rect at) {
        Image& image = MakeImage(name, parent, at);
        return *image.gameObject().AddComponent<Button>();
    }

    void Down(Vector2 at) { Send(InputEvent::PointerDown(0, at)); }
    void Move(Vector2 at) { Send(InputEvent::PointerMove(at)); }
    void Up(Vector2 at) { Send(InputEvent::PointerUp(0, at)); }
    // Press and release go through separate frames, so the interface handles the press before the
    // release arrives.
    void Tap(Vector2 at) {
        Down(at);
        Up(at);
    }
    // Queued input is taken up by the frame that follows, so its effects can be checked as soon as
    // this returns.
    void Send(const InputEvent& e) {
        input_->Queue(e);
        rt_.frame();
    }

private:
    testing::TestRuntime rt_;
    // Both refer to systems installed in the constructor and are not owned here.
    InputSystem* input_ = nullptr;
    UiSystem* ui_ = nullptr;
};

/// Records the pointer events its object receives, as "name:event".
class EventProbe : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
public:
    // Without a journal the probe still implements the handlers but records nothing. A journal is
    // borrowed and must outlive the probe.
    explicit EventProbe(std::vector<std::string>* journal = nullptr) : journal_(journal) {}
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    // Probes may share one journal, which then shows the order across objects: a press and release
    // on an object called ok add "ok:down" and "ok:up".
    void Note(const char* event) {
        if (journal_ != nullptr) journal_->push_back(name() + ":" + event);
    }
    std::vector<std::string>* journal_;
};

}  // namespace engine::uitest
