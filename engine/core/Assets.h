#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// Named templates ("prefabs"): a builder fills a template object once per runtime; Instantiate
/// copies it. A template is a live object of the asset store: changes to it are seen by everyone
/// holding it, and it receives no lifecycle calls. Builders are registered per runtime, after the
/// runtime is created.
class Assets {
public:
    using Builder = std::function<void(GameObject& root)>;

    static void RegisterTemplate(const std::string& name, Builder builder);
    static bool HasTemplate(const std::string& name);
    static std::vector<std::string> TemplateNames();
    /// The current runtime's copy of the template, built on first use; null if unknown.
    static GameObject* Template(const std::string& name);
    static Builder FindBuilder(const std::string& name);
};

}  // namespace engine
