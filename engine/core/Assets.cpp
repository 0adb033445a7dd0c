#include "engine/core/Assets.h"

#include <map>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::map<std::string, Assets::Builder>& Builders() {
    static std::map<std::string, Assets::Builder> builders;
    return builders;
}
}  // namespace

void Assets::RegisterTemplate(const std::string& name, Assets::Builder builder) {
    Builders()[name] = std::move(builder);
}

bool Assets::HasTemplate(const std::string& name) {
    return Builders().count(name) > 0;
}

std::vector<std::string> Assets::TemplateNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}

GameObject* Assets::Template(const std::string& name) {
    return Runtime::Get().TemplateObject(name);
}

Assets::Builder Assets::FindBuilder(const std::string& name) {
    auto it = Builders().find(name);
    return it != Builders().end() ? it->second : Assets::Builder{};
}

}  // namespace engine
