/*
 * Keeps the latest registered player in one service slot and looks up its click sound interface on
 * each request.
 */
#include "core/ButtonClickSound.h"

#include "engine/core/Service.h"

namespace core {

namespace {

struct Slot {
    engine::Ref<engine::Component> player;
};

}  // namespace

void ButtonClickSound::Register(engine::Component& player) {
    engine::Service<Slot>().player = engine::Ref<engine::Component>(player);
}

void ButtonClickSound::Unregister(const engine::Component& player) {
    Slot* slot = engine::FindService<Slot>();
    // A player that was already replaced must not clear its successor when it unregisters late.
    if (slot != nullptr && slot->player.Get() == &player) slot->player = nullptr;
}

IButtonClickSound* ButtonClickSound::Current() {
    Slot* slot = engine::FindService<Slot>();
    if (slot == nullptr) return nullptr;
    return dynamic_cast<IButtonClickSound*>(slot->player.Get());
}

}  // namespace core
