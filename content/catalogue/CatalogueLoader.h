#pragma once

#include <filesystem>
#include <string>

#include "content/catalogue/CatalogueData.h"

namespace content::catalogue {

/// Builds the catalogue from "catalogue.json" and "recipes.json". A missing or malformed file,
/// and every bad entry, is reported on the log and skipped; the result is never a crash.
class CatalogueLoader {
public:
    static constexpr const char* CatalogueFile = "catalogue.json";
    static constexpr const char* RecipesFile = "recipes.json";

    /// The content root's catalogue, loaded on first use and kept for the current runtime, so
    /// every scene sees the same items.
    static const CatalogueData& Current();
    /// From the data folder of the content root.
    static CatalogueData Load();
    static CatalogueData Load(const std::filesystem::path& dataFolder);
    /// From the texts of the two files; `source` names them in log lines.
    static CatalogueData Parse(const std::string& catalogueText, const std::string& recipesText,
                               const std::string& source = "content/data");
    /// The content root's data folder.
    static std::filesystem::path DataFolder();
};

}  // namespace content::catalogue
