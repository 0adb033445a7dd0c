/*
 * Reads the item sections of the catalogue document and turns each valid entry into a template
 * object. An entry passes through three steps: ParseItem checks it and fills a plain Item,
 * ReadItems compares its key with the items already loaded, and MakeTemplate registers a builder
 * and fetches the resulting Ingredient. Parsers log through Reject and return false at the first
 * problem, so an entry is taken whole or not at all. The section table decides the order, the type
 * and the destination list.
 */
#include "content/catalogue/LiquidStyle.h"
#include "content/catalogue/detail/Entries.h"
#include "content/catalogue/detail/ItemLooks.h"
#include "content/templates/EffectTemplate.h"
#include "content/templates/GlassTemplate.h"
#include "content/templates/StrawTemplate.h"
#include "content/templates/ToppingTemplate.h"
#include "ending/ToppingVfx.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace content::catalogue::detail {

namespace {

using gameplay::Ingredient;
using gameplay::IngredientType;
using nlohmann::json;

// The checked values of one entry. Defaults stand for optional fields, and the liquid fields count
// only when isLiquid is set. It must be copyable, because the template builder keeps its own copy.
struct Item {
    std::string key;
    IngredientType type = IngredientType::Topping;
    gameplay::EffectScore effect;
    std::string icon;
    bool unlockAtStart = false;
    bool isLiquid = false;
    engine::Color color;
    liquid::EnumTypes look = liquid::EnumTypes::Regular;
    bool blending = false;
    ItemLooks looks;
};

struct Section {
    const char* name;
    IngredientType type;
    // Pointer to the member list that receives the section's items, so one loop can fill them all.
    std::vector<engine::Ref<Ingredient>> CatalogueData::*list;
};

// The order here decides which item keeps a key used twice: the earlier section wins. Entries
// under "custom" have the Topping type, so they are parsed and built as toppings and differ just
// in their list.
const Section kSections[] = {
    {"glasses", IngredientType::Glass, &CatalogueData::Glasses},
    {"liquids", IngredientType::Water, &CatalogueData::Liquids},
    {"toppings", IngredientType::Topping, &CatalogueData::Toppings},
    {"straws", IngredientType::Straw, &CatalogueData::Straws},
    {"custom", IngredientType::Topping, &CatalogueData::Custom},
};

bool ParseLook(const std::string& name, liquid::EnumTypes& out) {
    static const std::pair<const char*, liquid::EnumTypes> kLooks[] = {
        {"Regular", liquid::EnumTypes::Regular},
        {"Refracting", liquid::EnumTypes::Refracting},
        {"Toon", liquid::EnumTypes::Toon},
        {"Glossy", liquid::EnumTypes::Glossy},
        {"Refract_Glossy", liquid::EnumTypes::Refract_Glossy},
    };
    for (const auto& [text, look] : kLooks) {
        // The comma expression stores the look and then yields true as the return value.
        if (name == text) return out = look, true;
    }
    return false;
}

bool ParseEffect(const json& entry, const Place& place, gameplay::EffectScore& out) {
    // The effect is optional: without it the entry is valid and `out` keeps its defaults.
    if (!entry.contains("effect")) return true;
    const json& effect = entry["effect"];
    // The object test comes first because value() throws on anything else. A missing "type" reads
    // as null, so one test covers both absent and wrongly typed names.
    if (!effect.is_object() || !effect.value("type", json()).is_string()) {
        return Reject(place, "\"effect\" needs a \"type\" name");
    }
    std::string type = effect["type"];
    if (!gameplay::TryParseEndingType(type, out.Type)) {
        return Reject(place, "unknown ending type \"" + type + "\"");
    }
    // A missing score counts as 0, while a present one must be a number; 3 and 3.5 both pass.
    const json score = effect.value("score", json(0));
    if (!score.is_number()) return Reject(place, "\"score\" is not a number");
    out.Score = score.get<float>();
    return true;
}

bool ParseLiquid(const json& entry, const Place& place, Item& item) {
    // The colour is the one required field of a liquid: when missing it reads as null and fails
    // the string test. Look and blending fall back to "Regular" and false.
    const json color = entry.value("color", json());
    if (!color.is_string() || !ParseColor(color.get<std::string>(), item.color)) {
        return Reject(place, "\"color\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    const json look = entry.value("look", json("Regular"));
    // The string test guards get(), which throws on another JSON type. The same pattern protects
    // the other fields.
    if (!look.is_string() || !ParseLook(look.get<std::string>(), item.look)) {
        return Reject(place, "unknown liquid look " + look.dump());
    }
    const json blending = entry.value("blending", json(false));
    if (!blending.is_boolean()) return Reject(place, "\"blending\" is not true or false");
    item.blending = blending.get<bool>();
    // Set after every check has passed; MakeTemplate relies on it to add the LiquidStyle.
    item.isLiquid = true;
    return true;
}

bool ParseItem(const json& entry, const Section& section, const Place& place, Item& item) {
    if (!entry.is_object()) return Reject(place, "not an object");
    const json key = entry.value("key", json());
    if (!key.is_string() || !IsValidKey(key.get<std::string>())) {
        // dump() prints any JSON value, so a missing key is reported as null and a numeric one as
        // its digits.
        return Reject(place, "\"key\" must be lower_snake_case text, got " + key.dump());
    }
    item.key = key.get<std::string>();
    const json icon = entry.value("icon", json());
    if (!icon.is_string() || icon.get<std::string>().empty()) {
        return Reject(place, "item \"" + item.key + "\" has no \"icon\"");
    }
    item.icon = icon.get<std::string>();
    const json atStart = entry.value("unlockAtStart", json(false));
    if (!atStart.is_boolean()) return Reject(place, "\"unlockAtStart\" is not true or false");
    item.unlockAtStart = atStart.get<bool>();
    // The section sets the type, and a glass entry may then refine it. In other sections a "type"
    // field is ignored.
    item.type = section.type;
    if (section.type == IngredientType::Glass && entry.contains("type")) {
        const json type = entry["type"];
        if (type == "GlassFullScreen") {
            item.type = IngredientType::GlassFullScreen;
        } else if (type != "Glass") {
            return Reject(place, "a glass is \"Glass\" or \"GlassFullScreen\", not " + type.dump());
        }
    }
    if (!ParseEffect(entry, place, item.effect)) return false;
    // Needs the final item.type, so it must follow the glass check above.
    if (!ParseItemLooks(entry, item.type, place, item.looks)) return false;
    if (section.type == IngredientType::Water && !ParseLiquid(entry, place, item)) return false;
    return true;
}

/// The picture and physics of the item: what a copy in the scene shows and how it moves.
void BuildBody(engine::GameObject& root, const Item& item) {
    switch (item.type) {
        case IngredientType::Glass:
        case IngredientType::GlassFullScreen:
            templates::BuildGlass(root, item.looks.glass);
            break;
        case IngredientType::Topping:
            templates::BuildTopping(root,
                                    {item.key, item.icon, item.looks.toppingSize, item.effect});
            break;
        case IngredientType::Straw:
            templates::BuildStraw(
                root, {item.key, item.icon, item.looks.strawStyle, item.looks.strawColor});
            // BuildTopping is given the effect directly, but BuildStraw is not, so a straw with an
            // effect gets its ToppingVfx here.
            if (item.effect.Type != gameplay::EndingType::None) {
                root.AddComponent<ending::ToppingVfx>()->Vfx =
                    templates::EffectTemplate(item.effect.Type);
            }
            break;
        // A liquid has no body; its appearance is carried by the LiquidStyle that MakeTemplate
        // adds.
        case IngredientType::Water:
            break;
    }
}

/// The item's template object, built once per runtime: copies of it share nothing, the
/// template itself is the shared catalogue item.
engine::Ref<Ingredient> MakeTemplate(const Item& item) {
    // The item is captured by value because the builder is stored under the key and must not
    // depend on the caller's local Item.
    engine::Assets::RegisterTemplate(item.key, [item](engine::GameObject& root) {
        auto ingredient = root.AddComponent<Ingredient>();
        ingredient->IngredientType = item.type;
        ingredient->EffectScore = item.effect;
        ingredient->Icon = item.icon;
        ingredient->UnlockAtStart = item.unlockAtStart;
        BuildBody(root, item);
        if (item.isLiquid) {
            auto style = root.AddComponent<LiquidStyle>();
            style->Color = item.color;
            style->Look = item.look;
            style->Blending = item.blending;
        }
    });
    engine::GameObject* root = engine::Assets::Template(item.key);
    // An empty reference results when there is no template or it lacks an Ingredient; the caller
    // then leaves the item out.
    return engine::Ref<Ingredient>(root != nullptr ? root->GetComponent<Ingredient>() : nullptr);
}

}  // namespace

void ReadItems(const json& document, const std::string& file, CatalogueData& data) {
    if (!document.is_object()) {
        engine::Log::Error("Catalogue: " + file + " is not a JSON object; no items loaded");
        return;
    }
    for (const Section& section : kSections) {
        // An absent section is allowed and passes without a log line, unlike one that is not a
        // list.
        if (!document.contains(section.name)) continue;
        const json& entries = document[section.name];
        if (!entries.is_array()) {
            engine::Log::Error("Catalogue: " + file + ": \"" + section.name +
                               "\" is not a list; section skipped");
            continue;
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            Place place{file, section.name, i};
            // A new Item for each entry, so optional values of the previous entry cannot carry
            // over.
            Item item;
            if (!ParseItem(entries[i], section, place, item)) continue;
            // Searches every section filled so far, so keys are unique across the whole catalogue:
            // "cherry" in toppings makes a later "cherry" in custom a duplicate. The check comes
            // before MakeTemplate, which would otherwise register a second builder under the same
            // key.
            if (data.Find(item.key) != nullptr) {
                Reject(place, "key \"" + item.key + "\" is already used");
                continue;
            }
            engine::Ref<Ingredient> made = MakeTemplate(item);
            // The parentheses are needed because the call binds tighter than .*, which selects the
            // section's list in `data`.
            if (made) (data.*section.list).push_back(made);
        }
    }
}

}  // namespace content::catalogue::detail
