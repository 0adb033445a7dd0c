#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

/// One named value; the name is the uniform it feeds (a float, an int, a vec4, a sampler2D,
/// a float[] or a vec4[]).
using MaterialProperty = std::variant<float, int, Color, std::shared_ptr<Texture>,
                                      std::vector<float>, std::vector<Color>>;

/// A shader name, uniform values and keywords. Plain data: it does not touch the GPU.
class Material {
public:
    Material() = default;
    explicit Material(std::string shader) : Shader(std::move(shader)) {}

    std::string Shader;

    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetFloatArray(std::string_view name, std::vector<float> values);
    void SetColorArray(std::string_view name, std::vector<Color> values);

    /// The getters return the fallback (or an empty value) when the property is missing or holds
    /// another type.
    float GetFloat(std::string_view name, float fallback = 0) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    Color GetColor(std::string_view name, Color fallback = Color::white()) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    const std::vector<float>& GetFloatArray(std::string_view name) const;
    const std::vector<Color>& GetColorArray(std::string_view name) const;

    bool HasProperty(std::string_view name) const;
    void RemoveProperty(std::string_view name);
    /// Ordered by name, so texture units are assigned the same way every frame.
    const std::map<std::string, MaterialProperty, std::less<>>& Properties() const {
        return properties_;
    }

    /// Keywords become `#define KEYWORD 1` in the compiled shader; they must be identifiers.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& Keywords() const { return keywords_; }

private:
    void Set(std::string_view name, MaterialProperty value);
    const MaterialProperty* Find(std::string_view name) const;

    std::map<std::string, MaterialProperty, std::less<>> properties_;
    std::set<std::string, std::less<>> keywords_;
};

/// True for a C/GLSL identifier, the form uniform names and keywords must have.
bool IsShaderIdentifier(std::string_view text);

}  // namespace engine
