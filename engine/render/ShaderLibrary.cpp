/*
 * Turns a shader name and keyword set into a program and remembers the result under both. Get
 * tries the cache, checks the name and root, reads the two stage files and hands their assembled
 * sources to the device. Failures are cached too, as plain Shader objects that report themselves
 * invalid, so a broken shader asked for every frame touches the disk and the log once until
 * Reload.
 */
#include "engine/render/ShaderLibrary.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Only a file that cannot be opened gives nullopt; an empty file gives an empty string and
    // goes on to the device.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The set is sorted, so the order in which keywords were added does not matter: "fluid" with B and
// A gives "fluid|A|B".
std::string CacheKey(std::string_view name, const ShaderLibrary::Keywords& keywords) {
    std::string key(name);
    for (const auto& keyword : keywords) key += "|" + keyword;
    return key;
}

// Names are relative paths inside the root, e.g. "fluid" or "ui/button".
bool IsSafeName(std::string_view name) {
    // Joining a path that starts with a slash would discard the root. Two dots are refused
    // anywhere, even inside a name such as "a..b".
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}

bool StartsWithVersion(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    // The npos test must come first, because substr throws when its start lies past the end.
    return i != std::string_view::npos && line.substr(i, 8) == "#version";
}

}  // namespace

// The device is held by reference and must outlive the library.
ShaderLibrary::ShaderLibrary(RenderDevice& device, std::filesystem::path root)
    : device_(device), root_(root.empty() ? DefaultShaderRoot() : std::move(root)) {}

std::filesystem::path ShaderLibrary::DefaultShaderRoot() {
    std::filesystem::path content = Application::contentRoot();
    // An empty content root stays empty instead of becoming a relative "shaders" path, because Get
    // relies on an empty root to detect this case.
    return content.empty() ? content : content / "shaders";
}

std::string ShaderLibrary::Assemble(std::string_view fileText, ShaderStage stage,
                                    const Keywords& keywords) {
    // GLSL requires the version directive ahead of everything else, so precision and defines
    // follow it. Fragment shaders have no default float precision in ES 3.00 and would not compile
    // without one.
    std::string source = "#version 300 es\n";
    source += stage == ShaderStage::Vertex ? "precision highp float;\nprecision highp int;\n"
                                           : "precision highp float;\nprecision mediump int;\n";
    for (const auto& keyword : keywords) {
        // A keyword that is not an identifier gets no define but still counts in the cache key.
        if (IsShaderIdentifier(keyword)) source += "#define " + keyword + " 1\n";
    }
    // A file that states its own version keeps it out of the way but keeps its line numbers.
    size_t firstLineEnd = fileText.find('\n');
    if (StartsWithVersion(fileText.substr(0, firstLineEnd))) {
        source += "#line 2\n";
        // Without this test a file holding only a version line would be appended whole, since npos
        // + 1 wraps to 0.
        if (firstLineEnd != std::string_view::npos) source += fileText.substr(firstLineEnd + 1);
        return source;
    }
    source += "#line 1\n";
    source += fileText;
    return source;
}

std::shared_ptr<Shader> ShaderLibrary::Get(std::string_view name, const Keywords& keywords) {
    std::string key = CacheKey(name, keywords);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    std::shared_ptr<Shader> shader;
    std::string base(name);
    if (!IsSafeName(base)) {
        Log::Error("ShaderLibrary: '" + base + "' is not a shader name; its draws are skipped");
        shader = std::make_shared<Shader>(base);
        cache_.emplace(std::move(key), shader);
        return shader;
    }
    if (root_.empty()) {
        Log::Error("ShaderLibrary: no content root is set, so shader '" + base +
                   "' cannot be found; its draws are skipped");
        shader = std::make_shared<Shader>(base);
        cache_.emplace(std::move(key), shader);
        return shader;
    }
    auto vertexPath = root_ / (base + ".vert");
    auto fragmentPath = root_ / (base + ".frag");
    auto vertexText = ReadFile(vertexPath);
    auto fragmentText = ReadFile(fragmentPath);
    if (!vertexText || !fragmentText) {
        // When both files are unreadable, the message names the vertex one.
        auto missing = !vertexText ? vertexPath : fragmentPath;
        Log::Error("ShaderLibrary: cannot read shader '" + base + "' (" + missing.string() +
                   "); its draws are skipped");
        shader = std::make_shared<Shader>(base);
    } else {
        shader = device_.CreateShader(base, Assemble(*vertexText, ShaderStage::Vertex, keywords),
                                      Assemble(*fragmentText, ShaderStage::Fragment, keywords));
        // Replaces a null from the device, which keeps the promise that Get never returns null.
        if (!shader) shader = std::make_shared<Shader>(base);
    }
    cache_.emplace(std::move(key), shader);
    return shader;
}

void ShaderLibrary::Reload() {
    // Programs already handed out live on through their shared pointers, so holders must call Get
    // again to see edited files.
    cache_.clear();
}

}  // namespace engine
