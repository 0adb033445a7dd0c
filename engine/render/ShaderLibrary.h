#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"

namespace engine {

enum class ShaderStage { Vertex, Fragment };

/// Builds programs from `<root>/<name>.vert` and `<name>.frag`, once per name and keyword set.
/// Files hold GLSL ES 3.00 without the `#version` line; the library adds it, the default
/// precision and a `#define KEYWORD 1` per keyword, then `#line 1`, so the driver's line
/// numbers match the file.
class ShaderLibrary {
public:
    using Keywords = std::set<std::string, std::less<>>;

    /// `root` defaults to DefaultShaderRoot().
    explicit ShaderLibrary(RenderDevice& device, std::filesystem::path root = {});

    /// `<Application::contentRoot()>/shaders`; empty when there is no content root.
    static std::filesystem::path DefaultShaderRoot();
    const std::filesystem::path& Root() const { return root_; }

    /// Never null; a missing file or a build error gives an invalid shader (logged once).
    std::shared_ptr<Shader> Get(std::string_view name, const Keywords& keywords = {});
    std::shared_ptr<Shader> Get(const Material& material) {
        return Get(material.Shader, material.Keywords());
    }
    /// Forgets every program, so edited files are read again.
    void Reload();

    static std::string Assemble(std::string_view fileText, ShaderStage stage,
                                const Keywords& keywords);

private:
    RenderDevice& device_;
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> cache_;
};

}  // namespace engine
