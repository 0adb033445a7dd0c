/*
 * Keeps the table of template builders as a service of the current runtime and answers lookups in
 * it. Registration needs a runtime and logs an error without one; queries treat a missing table as
 * an empty one. Building the template object is left to the runtime.
 */
#include "engine/core/Assets.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"

namespace engine {

namespace {

struct TemplateBuilders {
    std::map<std::string, Assets::Builder> builders;
};

const std::map<std::string, Assets::Builder>* Builders() {
    TemplateBuilders* found = FindService<TemplateBuilders>();
    return found != nullptr ? &found->builders : nullptr;
}

}  // namespace

void Assets::RegisterTemplate(const std::string& name, Assets::Builder builder) {
    if (Runtime::Current() == nullptr) {
        Log::Error("Template '" + name +
                   "' was registered before any runtime exists; create the runtime first");
        return;
    }
    // Registering a name again replaces its earlier builder.
    Service<TemplateBuilders>().builders[name] = std::move(builder);
}

bool Assets::HasTemplate(const std::string& name) {
    const auto* builders = Builders();
    return builders != nullptr && builders->count(name) > 0;
}

std::vector<std::string> Assets::TemplateNames() {
    std::vector<std::string> names;
    if (const auto* builders = Builders()) {
        // The map is ordered, so names come out sorted, not in registration order.
        for (const auto& [name, builder] : *builders) names.push_back(name);
    }
    return names;
}

GameObject* Assets::Template(const std::string& name) {
    return Runtime::Get().TemplateObject(name);
}

Assets::Builder Assets::FindBuilder(const std::string& name) {
    const auto* builders = Builders();
    if (builders == nullptr) return {};
    auto it = builders->find(name);
    // An unknown name gives an empty function, which must be tested before it is called.
    return it != builders->end() ? it->second : Assets::Builder{};
}

}  // namespace engine
