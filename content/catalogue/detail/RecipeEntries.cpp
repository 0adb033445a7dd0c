/*
 * Reads the two recipe menus of a JSON document into the catalogue, turning item keys into
 * references to items the catalogue already holds, so the items must be in it first. ReadRecipes
 * walks the menus and hands each entry to ParseRecipe, which uses Resolve for the glass and
 * ResolveList for liquids and toppings. A bad entry is reported and skipped while the rest still
 * load. Recipe keys are unique across both menus.
 */
#include <set>

#include "content/catalogue/detail/Entries.h"
#include "engine/core/Log.h"

namespace content::catalogue::detail {

namespace {

using gameplay::Ingredient;
using gameplay::IngredientType;
using nlohmann::json;

bool IsGlass(IngredientType type) {
    return type == IngredientType::Glass || type == IngredientType::GlassFullScreen;
}

/// The item named by `key`, of a type `accepts` allows.
template <class Accepts>
bool Resolve(const CatalogueData& data, const json& key, const Place& place, const char* what,
             Accepts accepts, engine::Ref<Ingredient>& out) {
    if (!key.is_string()) return Reject(place, std::string(what) + " must be an item key");
    Ingredient* item = data.Find(key.get<std::string>());
    if (item == nullptr) return Reject(place, "no item \"" + key.get<std::string>() + "\"");
    // Finding the item is not enough: a topping's key under "glass" is refused here, so a recipe's
    // slots hold just the types they are meant for.
    if (!accepts(item->IngredientType)) {
        return Reject(place, "\"" + key.get<std::string>() + "\" is not a " + what);
    }
    out = engine::Ref<Ingredient>(item);
    return true;
}

// An absent field succeeds and leaves the list empty. One bad key fails the whole list, and with
// it the recipe. Order is kept, and a key given twice is added twice.
template <class Accepts>
bool ResolveList(const CatalogueData& data, const json& entry, const char* field,
                 const Place& place, const char* what, Accepts accepts,
                 std::vector<engine::Ref<Ingredient>>& out) {
    if (!entry.contains(field)) return true;
    // The entry is const, and operator[] on a const object needs the key to exist, hence the
    // contains test before it.
    const json& keys = entry[field];
    if (!keys.is_array()) return Reject(place, std::string("\"") + field + "\" is not a list");
    for (const json& key : keys) {
        engine::Ref<Ingredient> item;
        if (!Resolve(data, key, place, what, accepts, item)) return false;
        out.push_back(item);
    }
    return true;
}

bool ParseRecipe(const CatalogueData& data, const json& entry, const Place& place,
                 RecipeEntry& out) {
    if (!entry.is_object()) return Reject(place, "not an object");
    // A missing key becomes JSON null, which fails the text test and is reported as "got null".
    const json key = entry.value("key", json());
    if (!key.is_string() || !IsValidKey(key.get<std::string>())) {
        return Reject(place, "\"key\" must be lower_snake_case text, got " + key.dump());
    }
    out.Key = key.get<std::string>();
    const json title = entry.value("title", json());
    const json icon = entry.value("icon", json(""));
    // The title must be present and not empty. The icon may be left out, which gives empty text,
    // but any other kind of value is refused.
    if (!title.is_string() || title.get<std::string>().empty() || !icon.is_string()) {
        return Reject(place, "recipe \"" + out.Key + "\" needs a \"title\" and an \"icon\" text");
    }
    out.Title = title.get<std::string>();
    out.Icon = icon.get<std::string>();
    auto recipe = std::make_shared<gameplay::DrinkRecipe>();
    // The glass is optional: without the field, recipe->Glass keeps its initial value.
    if (entry.contains("glass") &&
        !Resolve(data, entry["glass"], place, "glass", IsGlass, recipe->Glass)) {
        return false;
    }
    auto isLiquid = [](IngredientType t) { return t == IngredientType::Water; };
    auto isTopping = [](IngredientType t) { return t == IngredientType::Topping; };
    if (!ResolveList(data, entry, "liquids", place, "liquid", isLiquid, recipe->Water) ||
        !ResolveList(data, entry, "toppings", place, "topping", isTopping, recipe->Toppings)) {
        return false;
    }
    const json useWater = entry.value("useWater", json(false));
    if (!useWater.is_boolean()) return Reject(place, "\"useWater\" is not true or false");
    recipe->UseWater = useWater.get<bool>();
    // The recipe is attached last, so an entry that fails earlier never carries a half-filled one.
    out.Recipe = std::move(recipe);
    return true;
}

}  // namespace

void ReadRecipes(const json& document, const std::string& file, CatalogueData& data) {
    if (!document.is_object()) {
        engine::Log::Error("Catalogue: " + file + " is not a JSON object; no recipes loaded");
        return;
    }
    // Each JSON field is paired with the list it fills. The order matters for duplicates: a key
    // used in both menus stays with "normal", which is read first.
    const std::pair<const char*, std::vector<RecipeEntry> CatalogueData::*> menus[] = {
        {"normal", &CatalogueData::NormalRecipes},
        {"drink", &CatalogueData::DrinkRecipes},
    };
    std::set<std::string> keys;
    for (const auto& [name, list] : menus) {
        const json entries = document.value(name, json::array());
        if (!entries.is_array()) {
            engine::Log::Error("Catalogue: " + file + ": \"" + name + "\" is not a list; skipped");
            continue;
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            Place place{file, name, i};
            RecipeEntry recipe;
            // A failed entry leaves before its key is recorded, so a later valid recipe may still
            // use that key.
            if (!ParseRecipe(data, entries[i], place, recipe)) continue;
            if (!keys.insert(recipe.Key).second) {
                Reject(place, "recipe key \"" + recipe.Key + "\" is already used");
                continue;
            }
            (data.*list).push_back(std::move(recipe));
        }
    }
}

}  // namespace content::catalogue::detail
