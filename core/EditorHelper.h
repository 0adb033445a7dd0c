#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Object;
}  // namespace engine

namespace core {

/// Design-time helpers; inert in the game.
class EditorHelper {
public:
    template <class T>
    static T* GetObjectInFolder(const std::string& /*folder*/, const std::string& /*filter*/) {
        return nullptr;
    }
    static std::shared_ptr<engine::AudioClip> GetAudioClipInFolder(const std::string& /*folder*/) {
        return nullptr;
    }
    static void SaveEditorObject(const engine::Object* /*obj*/) {}
};

}  // namespace core
