/*
 * Translates between layer indices and names through one shared table of 32 strings, filled with
 * the built-in names on first use. An empty string marks an unnamed layer, and a name used twice
 * resolves to its lowest index.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Without this test an empty name would match the first unnamed slot, index 3.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return "";
    return Names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    for (const char* n : names) {
        int layer = NameToLayer(n);
        // Unknown names add no bit. "Water" and "UI" are layers 4 and 5, so together they give 16
        // | 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

bool LayerMask::DefineLayer(int layer, const std::string& name) {
    if (layer < 8 || layer > 31 || name.empty()) return false;
    Names()[static_cast<size_t>(layer)] = name;
    return true;
}

}  // namespace engine
