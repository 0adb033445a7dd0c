#include "app/Program.h"

#include <cstdlib>
#include <functional>
#include <ostream>

#include "app/ContentRoot.h"
#include "app/GameLoop.h"
#include "app/Options.h"
#include "app/ProductIdentity.h"
#include "app/Subsystems.h"
#include "app/TaskDemo.h"
#include "app/demos/LiquidDemo.h"
#include "content/scenes/LiquidLabLook.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/StartupHooks.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SqliteSettingsStore.h"

namespace app {

namespace {

struct Demo {
    const char* name;
    std::function<int(engine::Runtime&, std::ostream&)> run;
};

const std::vector<Demo>& Demos() {
    static const std::vector<Demo> demos = {
        {"tasks", [](engine::Runtime& rt, std::ostream& out) { return RunTaskDemo(rt, out); }},
        {"liquid", [](engine::Runtime& rt, std::ostream&) { return RunLiquidDemo(rt); }},
    };
    return demos;
}

std::vector<std::string> DemoNames() {
    std::vector<std::string> names;
    for (const auto& demo : Demos()) names.push_back(demo.name);
    names.front() += " (the default)";
    return names;
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : engine::SceneRegistry::All()) names.push_back(entry.name);
    return names;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

const Demo* FindDemo(const std::string& name) {
    if (name.empty()) return &Demos().front();
    for (const auto& demo : Demos()) {
        if (name == demo.name) return &demo;
    }
    return nullptr;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options = Options::Parse(args);

    // Declared before the runtime: the runtime's objects hold textures of its context.
    GameScreen screen;
    engine::Runtime runtime;
    InstallEngineRunners(runtime);
    engine::Application::SetIdentity(ProductIdentity());
    RegisterSubsystems();

    auto fail = [&err](const std::string& line, int code) {
        err << "mixsip: " << line << "\n";
        return code;
    };
    if (!options.errors.empty()) {
        for (const auto& e : options.errors) err << "mixsip: " << e << "\n";
        err << Options::Usage(SceneNames(), DemoNames());
        return 2;
    }
    if (options.help) {
        out << Options::Usage(SceneNames(), DemoNames());
        return 0;
    }

    if (!options.look.empty()) {
        auto look = content::ParseLiquidLook(options.look);
        if (!look) {
            return fail("no look named '" + options.look + "'; the looks are " +
                            Listed(content::LiquidLookNames()),
                        2);
        }
        content::SetLiquidLabLook(look);
    }

    int result = 1;
    if (options.demo) {
        const Demo* demo = FindDemo(options.demoName);
        if (demo == nullptr) {
            return fail(
                "no demo named '" + options.demoName + "'; the demos are " + Listed(DemoNames()),
                2);
        }
        result = demo->run(runtime, out);
    } else {
        if (!options.scene.empty() && !engine::SceneRegistry::Find(options.scene)) {
            return fail(
                "no scene named '" + options.scene + "'; the scenes are " + Listed(SceneNames()),
                2);
        }
        if (!options.screenshot.empty()) {
            if (auto problem = Options::ScreenshotFolderProblem(options.screenshot);
                !problem.empty()) {
                return fail(problem, 2);
            }
        }
        auto content = FindContentRoot(Environment("MIXSIP_CONTENT_DIR"), ExecutableFolder());
        if (content.root.empty()) return fail(content.error, 1);
        engine::Application::SetContentRoot(content.root);

        // The player's state lives in the data folder; the demos keep theirs in memory.
        engine::Settings::Use(engine::SqliteSettingsStore::Open(engine::Settings::DefaultFile()));
        engine::StartupHooks::Run(engine::StartupPhase::BeforeSplashScreen);
        result = RunGame(runtime, screen, options);
    }
    // Sent once: a game that quit by itself has sent it already. Subsystems save on it.
    runtime.Quit();
    if (options.profile) runtime.profiler().Print(out);
    return result;
}

}  // namespace app
