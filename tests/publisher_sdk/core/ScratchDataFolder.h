#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/testing/ScratchFolder.h"

namespace publisher_sdk::testing {

/// Points the app's data folder at a scratch folder for the life of the object, so each test
/// starts with no SDK data file.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        if (const char* old = std::getenv("MIXSIP_DATA_DIR")) previous_ = old;
        ::setenv("MIXSIP_DATA_DIR", folder_.Path().c_str(), 1);
    }
    ~ScratchDataFolder() {
        if (previous_) {
            ::setenv("MIXSIP_DATA_DIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("MIXSIP_DATA_DIR");
        }
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }
    /// Where the data pool keeps its file.
    std::filesystem::path DataFile() const { return folder_.Path() / "data" / "Sdk" / "Data.txt"; }

private:
    engine::testing::ScratchFolder folder_{"zorvan-data"};
    std::optional<std::string> previous_;
};

}  // namespace publisher_sdk::testing
