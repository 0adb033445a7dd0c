/*
 * Connects the interface to the runtime's frame: one phase turns input into pointer events, a
 * later one draws. Both phases, and a direct raycast, lay out the canvases first and then refill
 * the same frame list, so that list describes only the latest collection. The static queries
 * answer false when no interface is installed.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiAnimationBindings.h"
#include "engine/ui/detail/LayoutPass.h"
#include "engine/ui/detail/UiComponents.h"

namespace engine {

UiSystem& UiSystem::Install() {
    Runtime& runtime = Runtime::Get();
    EnsureUiAnimationBindings();
    auto& system = static_cast<UiSystem&>(runtime.AddSystem(std::make_unique<UiSystem>()));
    // The callbacks hold a reference to the system that the runtime has just taken over; the
    // connections are kept as members beside the state they use.
    system.pointerPhase_ = runtime.phases().Add(FramePhase::InterfacePointer, "interface pointer",
                                                [&system](float) { system.DispatchPointer(); });
    system.overlayPhase_ =
        runtime.phases().Add(FramePhase::Overlay, "interface", [&system](float) { system.Draw(); });
    return system;
}

UiSystem* UiSystem::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindSystem<UiSystem>() : nullptr;
}

bool UiSystem::IsPointerOverUi() {
    UiSystem* ui = Current();
    return ui != nullptr && ui->dispatcher_.isOverUi();
}

bool UiSystem::IsPointerConsumed() {
    UiSystem* ui = Current();
    return ui != nullptr && ui->dispatcher_.isConsumed();
}

RaycastResult UiSystem::Raycast(Vector2 screen) {
    detail::UiPass pass;
    detail::UpdateCanvases();
    detail::CollectCanvases(frames_);
    return detail::RaycastUi(frames_, screen);
}

void UiSystem::DispatchPointer() {
    InputSystem* input = InputSystem::Current();
    // Queued scroll is not cleared here, so it waits for a dispatch that has input.
    if (input == nullptr) return;
    detail::TrimComponentCache();
    RaycastResult hit;
    {
        // One pass for layout, collection and hit test; the events below run game code.
        detail::UiPass pass;
        detail::UpdateCanvases();
        detail::CollectCanvases(frames_);
        hit = detail::RaycastUi(frames_, input->pointerPosition());
    }
    detail::PointerInput in;
    in.position = input->pointerPosition();
    in.down = input->ButtonDown(0);
    in.held = input->ButtonHeld(0);
    in.up = input->ButtonUp(0);
    in.touch = !input->touches().empty();
    // Wheel notches from the platform, latched with the rest of the frame's input.
    in.scroll = scroll_ + input->mouseScrollDelta();
    in.time = Time::unscaledTimeAsDouble();
    // Cleared before the events go out, so notches queued by a handler count for the next
    // dispatch.
    scroll_ = {};
    dispatcher_.Process(in, hit);
}

void UiSystem::Draw() {
    // Reset ahead of the early return, so the numbers read zero when there is no renderer.
    stats_ = {};
    detail::TrimComponentCache();
    detail::UiPass pass;
    detail::UpdateCanvases();
    RenderSystem* renderer = RenderSystem::Current();
    // Layout has already run by now, so rectangles are up to date even when nothing is drawn.
    if (renderer == nullptr) return;
    detail::CollectCanvases(frames_);
    batcher_.Draw(frames_, *renderer, stats_);
}

}  // namespace engine
