/*
 * Turns the two data files into one CatalogueData. Each Load gets the texts, from the engine's
 * data files or from a given folder, and passes them to Parse, which checks that each is JSON and
 * gives it to the item or recipe reader. Current runs Load once and keeps the result in a service.
 * The entry readers share the helpers defined here for naming, rejecting and checking entries.
 */
#include "content/catalogue/CatalogueLoader.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "content/catalogue/detail/Entries.h"
#include "engine/assets/DataFiles.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Service.h"

namespace content::catalogue {

namespace detail {

std::string Place::Text() const {
    return file + ": " + section + "[" + std::to_string(index) + "]";
}

bool Reject(const Place& place, const std::string& why) {
    engine::Log::Error("Catalogue: " + place.Text() + " skipped: " + why);
    return false;
}

bool IsValidKey(const std::string& key) {
    // Static, so the pattern is compiled once. "ice_cube2" passes; "Ice", "2ice", "ice__cube" and
    // "ice_" do not, since each underscore must be followed by a letter or digit.
    static const std::regex kKey("[a-z][a-z0-9]*(_[a-z0-9]+)*");
    return std::regex_match(key, kKey);
}

}  // namespace detail

namespace {

/// Empty when the file cannot be read.
std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json ParseDocument(const std::string& text, const std::string& file) {
    if (text.empty()) {
        engine::Log::Error("Catalogue: " + file + " is missing or empty; skipped");
        // A null document tells Parse to leave this file out.
        return nlohmann::json();
    }
    // The false turns exceptions off, so bad JSON comes back as a discarded value to test for.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        engine::Log::Error("Catalogue: " + file + " is not valid JSON; skipped");
        return nlohmann::json();
    }
    return document;
}

}  // namespace

std::filesystem::path CatalogueLoader::DataFolder() {
    return engine::Application::contentRoot() / "data";
}

const CatalogueData& CatalogueLoader::Current() {
    struct Loaded {
        bool done = false;
        CatalogueData data;
    };
    Loaded& loaded = engine::Service<Loaded>();
    // A separate flag is used because an empty catalogue is a valid result: without it, a failed
    // load would be repeated and logged again on each call.
    if (!loaded.done) {
        loaded.data = Load();
        loaded.done = true;
    }
    return loaded.data;
}

CatalogueData CatalogueLoader::Load() {
    return Parse(engine::DataFiles::ReadText(std::string("data/") + CatalogueFile),
                 engine::DataFiles::ReadText(std::string("data/") + RecipesFile), "data");
}

CatalogueData CatalogueLoader::Load(const std::filesystem::path& dataFolder) {
    return Parse(ReadFile(dataFolder / CatalogueFile), ReadFile(dataFolder / RecipesFile),
                 dataFolder.string());
}

CatalogueData CatalogueLoader::Parse(const std::string& catalogueText,
                                     const std::string& recipesText, const std::string& source) {
    CatalogueData data;
    const std::string catalogueFile = source + "/" + CatalogueFile;
    const std::string recipesFile = source + "/" + RecipesFile;
    nlohmann::json items = ParseDocument(catalogueText, catalogueFile);
    // Items go first because recipes refer to them by key. If this file is unusable the recipes
    // are still read, and those naming an unknown item are skipped.
    if (!items.is_null()) detail::ReadItems(items, catalogueFile, data);
    nlohmann::json recipes = ParseDocument(recipesText, recipesFile);
    if (!recipes.is_null()) detail::ReadRecipes(recipes, recipesFile, data);
    return data;
}

}  // namespace content::catalogue
