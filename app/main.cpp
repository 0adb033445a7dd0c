#include <iostream>
#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "app/Options.h"
#include "app/TaskDemo.h"
#include "app/demos/LiquidDemo.h"
#include "content/scenes/LiquidLab.h"
#include "engine/net/ThreadPool.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SqliteSettingsStore.h"

namespace {

int Run(const app::Options& options) {
    if (options.demo && options.demoName.empty()) return app::RunTaskDemo(std::cout);
    if (options.demo && options.demoName == "liquid") return app::RunLiquidDemo();
    if (options.demo) {
        std::cerr << "mixsip: no demo named '" << options.demoName << "'\n";
        return 2;
    }
    // The player's state lives in the data folder; the demos above keep theirs in memory.
    engine::Settings::Use(engine::SqliteSettingsStore::Open(engine::Settings::DefaultFile()));
    content::RegisterLiquidLab();
    app::Options game = options;
    if (game.scene.empty()) game.scene = content::kLiquidLabScene;
    return app::RunGame(game);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options = app::Options::Parse(args);
    if (!options.errors.empty()) {
        for (const auto& e : options.errors) std::cerr << "mixsip: " << e << "\n";
        std::cerr << app::Options::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::Options::Usage();
        return 0;
    }
    int result = Run(options);
    // Jobs drained during static destruction could find other objects already gone.
    engine::ThreadPool::Shared().Shutdown();
    return result;
}
