/*
 * Ties item keys to emoji sprites through the asset registry. RegisterIcon stores a maker under
 * the key's icon name, and Icon later looks that same name up, so an icon has to be registered
 * before it is asked for. RegisterInterfaceIcons does this in one go for a fixed table of keys.
 */
#include "content/pictures/ItemIcons.h"

#include <utility>

#include "engine/assets/AssetRegistry.h"
#include "engine/ui/Emoji.h"

namespace content {

namespace {

// Big enough for the largest button icon at 1080 x 1920 without blur.
constexpr int kIconPixels = 160;

}  // namespace

std::string IconName(const std::string& key) {
    return "icon/" + key;
}

void RegisterIcon(const std::string& key, const std::string& utf8) {
    // The text is captured by value because the maker outlives this call and the caller's string.
    // The emoji sprite is requested when the maker runs, not at registration.
    engine::AssetRegistry::RegisterMaker<engine::UiSprite>(
        IconName(key), [utf8]() -> std::shared_ptr<engine::UiSprite> {
            // The cast only drops const to fit the maker's return type and copies nothing: a
            // change made through the registry's sprite would reach the one EmojiSprite returned.
            return std::const_pointer_cast<engine::UiSprite>(
                engine::EmojiSprite(utf8, kIconPixels));
        });
}

void RegisterInterfaceIcons() {
    static const std::pair<const char*, const char*> icons[] = {
        {"normal", "\xF0\x9F\x8D\xB9"},                                   // tropical drink
        {"drink", "\xF0\x9F\xA5\xA4"},                                    // cup with straw
        {"buffet", "\xF0\x9F\x8D\xB0"},                                   // cake
        {"redar", "\xF0\x9F\xA4\xA1"},                                    // clown
        {"music", "\xF0\x9F\x8E\xB5"},                                    // note
        {"sound", "\xF0\x9F\x94\x8A"},                                    // speaker
        {"back", "\xE2\x97\x80"},                                         // left triangle
        {"star", "\xE2\xAD\x90"},                                         // star
        {"lemon", "\xF0\x9F\x8D\x8B"},                                    // lemon
        {"strawberry", "\xF0\x9F\x8D\x93"}, {"ice", "\xF0\x9F\xA7\x8A"},  // ice cube
        {"cocktail", "\xF0\x9F\x8D\xB8"},   {"milk", "\xF0\x9F\xA5\x9B"},
        {"tea", "\xF0\x9F\x8D\xB5"},        {"coconut", "\xF0\x9F\xA5\xA5"},
        {"melon", "\xF0\x9F\x8D\x89"},
    };
    for (const auto& [key, utf8] : icons) RegisterIcon(key, utf8);
}

std::shared_ptr<engine::UiSprite> Icon(const std::string& key) {
    return engine::AssetRegistry::TryFind<engine::UiSprite>(IconName(key));
}

}  // namespace content
