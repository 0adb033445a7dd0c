#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

/// The 32 named layers. Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
/// 4 "Water", 5 "UI"; games name the others (8..31) at start-up.
class LayerMask {
public:
    /// -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<const char*> names);
    /// Names a free layer; false if the index is out of range or built in.
    static bool DefineLayer(int layer, const std::string& name);
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
};

}  // namespace engine
