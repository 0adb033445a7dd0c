#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueData.h"

namespace content::catalogue::detail {

/// Where a bad entry is, for the log line: "content/data/catalogue.json: toppings[3]".
struct Place {
    std::string file;
    std::string section;
    size_t index = 0;
    std::string Text() const;
};

/// Logs why the entry at `place` is skipped; false, so readers can `return Reject(...)`.
bool Reject(const Place& place, const std::string& why);

/// Keys are stored by players forever: lower_snake_case, starting with a letter.
bool IsValidKey(const std::string& key);

/// Adds the item sections of the catalogue file to `data`; bad entries are logged and skipped.
void ReadItems(const nlohmann::json& document, const std::string& file, CatalogueData& data);
/// Adds the two recipe menus; a recipe naming an unknown item is logged and skipped.
void ReadRecipes(const nlohmann::json& document, const std::string& file, CatalogueData& data);

}  // namespace content::catalogue::detail
