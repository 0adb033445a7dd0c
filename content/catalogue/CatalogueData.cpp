/*
 * Searches the item sections by key and hands all but the liquids to the manager.
 */
#include "content/catalogue/CatalogueData.h"

#include "engine/core/GameObject.h"
#include "gameplay/ManagerGameDontDestroy.h"

namespace content::catalogue {

gameplay::Ingredient* CatalogueData::Find(const std::string& key) const {
    for (const auto* section : {&Glasses, &Toppings, &Straws, &Liquids, &Custom}) {
        for (const auto& item : *section) {
            // Empty references are skipped, and the first match in the order above wins. The
            // pointer is borrowed from the section's reference.
            if (item && item->Key() == key) return item.Get();
        }
    }
    return nullptr;
}

void CatalogueData::FillManager(gameplay::ManagerGameDontDestroy& manager) const {
    manager.glassList = Glasses;
    manager.ComponentList = Toppings;
    manager.StrawList = Straws;
    manager.CustomList = Custom;
}

}  // namespace content::catalogue
