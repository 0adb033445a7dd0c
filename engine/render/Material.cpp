/*
 * Stores a material's uniform values and keywords by name, without touching the GPU. The typed
 * setters all pass through Set, which checks the name, and the typed getters all pass through
 * Find, then ask the variant for exactly their type. Names that fail IsShaderIdentifier are logged
 * and dropped, so both containers hold only valid identifiers.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

bool IsIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierChar(char c) {
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

}  // namespace

// Accepts ASCII letters, digits and underscores with no leading digit: _Tint2 passes, while 2Tint
// and an empty name fail.
bool IsShaderIdentifier(std::string_view text) {
    if (text.empty() || !IsIdentifierStart(text.front())) return false;
    for (char c : text) {
        if (!IsIdentifierChar(c)) return false;
    }
    return true;
}

// Replaces an existing value even when the new one has another type, so a name holds one value at
// a time.
void Material::Set(std::string_view name, MaterialProperty value) {
    if (!IsShaderIdentifier(name)) {
        Log::Error("Material '" + Shader + "': property name '" + std::string(name) +
                   "' is not a uniform name; ignored");
        return;
    }
    // The map compares string_view directly, so a std::string is built only for a new name.
    auto it = properties_.find(name);
    if (it != properties_.end()) {
        it->second = std::move(value);
    } else {
        properties_.emplace(std::string(name), std::move(value));
    }
}

// The pointer refers to the stored value itself and is valid only until that property is removed.
const MaterialProperty* Material::Find(std::string_view name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : &it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    Set(name, value);
}
void Material::SetInt(std::string_view name, int value) {
    Set(name, value);
}
void Material::SetColor(std::string_view name, Color value) {
    Set(name, value);
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Set(name, std::move(texture));
}
void Material::SetFloatArray(std::string_view name, std::vector<float> values) {
    Set(name, std::move(values));
}
void Material::SetColorArray(std::string_view name, std::vector<Color> values) {
    Set(name, std::move(values));
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const auto* p = Find(name);
    // There is no conversion between types: after SetInt with 1, GetFloat on the same name returns
    // the fallback.
    const auto* value = p ? std::get_if<float>(p) : nullptr;
    return value ? *value : fallback;
}

int Material::GetInt(std::string_view name, int fallback) const {
    const auto* p = Find(name);
    const auto* value = p ? std::get_if<int>(p) : nullptr;
    return value ? *value : fallback;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    const auto* p = Find(name);
    const auto* value = p ? std::get_if<Color>(p) : nullptr;
    return value ? *value : fallback;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const auto* p = Find(name);
    const auto* value = p ? std::get_if<std::shared_ptr<Texture>>(p) : nullptr;
    // Null can mean missing, of another type, or stored as null.
    return value ? *value : nullptr;
}

const std::vector<float>& Material::GetFloatArray(std::string_view name) const {
    // Static, so the returned reference outlives the call when there is no array. A reference to a
    // stored array ends when the property is removed or changes type.
    static const std::vector<float> empty;
    const auto* p = Find(name);
    const auto* value = p ? std::get_if<std::vector<float>>(p) : nullptr;
    return value ? *value : empty;
}

const std::vector<Color>& Material::GetColorArray(std::string_view name) const {
    static const std::vector<Color> empty;
    const auto* p = Find(name);
    const auto* value = p ? std::get_if<std::vector<Color>>(p) : nullptr;
    return value ? *value : empty;
}

// Looks at the name alone, so it is true even where a typed getter would return its fallback.
bool Material::HasProperty(std::string_view name) const {
    return Find(name) != nullptr;
}

void Material::RemoveProperty(std::string_view name) {
    auto it = properties_.find(name);
    if (it != properties_.end()) properties_.erase(it);
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsShaderIdentifier(keyword)) {
        Log::Error("Material '" + Shader + "': keyword '" + std::string(keyword) +
                   "' is not an identifier; ignored");
        return;
    }
    // Looking first avoids building a string for a keyword that is already enabled.
    if (keywords_.find(keyword) == keywords_.end()) keywords_.emplace(keyword);
}

// Needs no identifier check, since an invalid keyword was never stored and is simply not found.
void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

}  // namespace engine
