/*
 * Carries a run from its arguments to its exit code. Runtime, identity, subsystems and the
 * caller's hook are set up first, then errors and help return early. A recorded or replayed
 * session is made next and may change the options, and the liquid look, prop and later steps read
 * those changed options. Then either a demo or the game runs, and the quit notification, profile,
 * state hash and recording follow in that order. Wrong names and paths are reported before the
 * game starts.
 */
#include "app/Program.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>

#include "app/ContentRoot.h"
#include "app/GameLoop.h"
#include "app/Options.h"
#include "app/ProductIdentity.h"
#include "app/Session.h"
#include "app/Subsystems.h"
#include "app/TaskDemo.h"
#include "app/demos/EndingsDemo.h"
#include "app/demos/LiquidDemo.h"
#include "content/props/Props.h"
#include "content/scenes/LiquidLabLook.h"
#include "content/scenes/LiquidLabShelf.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/StateHash.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SqliteSettingsStore.h"

namespace app {

namespace {

struct Demo {
    const char* name;
    std::function<int(engine::Runtime&, std::ostream&)> run;
};

// The first entry is the default, so order matters here. The list is static and never changes,
// which keeps the pointers FindDemo hands out valid.
const std::vector<Demo>& Demos() {
    static const std::vector<Demo> demos = {
        {"tasks", [](engine::Runtime& rt, std::ostream& out) { return RunTaskDemo(rt, out); }},
        {"liquid", [](engine::Runtime& rt, std::ostream&) { return RunLiquidDemo(rt); }},
        {"endings", [](engine::Runtime& rt, std::ostream&) { return RunEndingsDemo(rt); }},
    };
    return demos;
}

std::vector<std::string> DemoNames() {
    std::vector<std::string> names;
    for (const auto& demo : Demos()) names.push_back(demo.name);
    // The label is only for display; FindDemo compares against the plain names. front() needs at
    // least one demo.
    names.front() += " (the default)";
    return names;
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : engine::SceneRegistry::All()) names.push_back(entry.name);
    return names;
}

// The separator goes in only once there is text, so "a" and "b" give "a, b" and no names give an
// empty string.
std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// An empty name picks the first demo; an unknown one gives null, which the caller must check
// before running it.
const Demo* FindDemo(const std::string& name) {
    if (name.empty()) return &Demos().front();
    for (const auto& demo : Demos()) {
        if (name == demo.name) return &demo;
    }
    return nullptr;
}

// getenv returns null for an unset variable, and a std::string must not be built from null, so
// unset and empty both come back as "".
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunProgram(args, out, err, ProgramHooks{});
}

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const ProgramHooks& hooks) {
    Options given = Options::Parse(args);

    // Declared before the runtime: the runtime's objects hold textures of its context.
    GameScreen screen;
    engine::Runtime runtime;
    InstallEngineRunners(runtime);
    engine::Application::SetIdentity(ProductIdentity());
    RegisterSubsystems();
    // An empty std::function would throw when called, so only a hook that was set is registered.
    if (hooks.sceneLoaded) {
        engine::StartupHooks::Register(engine::StartupPhase::AfterSceneLoad, "program hook",
                                       hooks.sceneLoaded);
    }

    auto fail = [&err](const std::string& line, int code) {
        err << "mixsip: " << line << "\n";
        return code;
    };
    // Errors are tested before help, so a command line with both prints the usage to `err` and
    // returns 2, not 0.
    if (!given.errors.empty()) {
        for (const auto& e : given.errors) err << "mixsip: " << e << "\n";
        err << Options::Usage(SceneNames(), DemoNames());
        return 2;
    }
    if (given.help) {
        out << Options::Usage(SceneNames(), DemoNames());
        return 0;
    }

    // After the runtime, so its clock, store and contributors go before the runtime does.
    std::unique_ptr<Session> session;
    // A replay takes precedence if both files are set.
    if (!given.replay.empty()) {
        std::string problem;
        session = Session::Replay(given, problem);
        if (!session) return fail(problem, 2);
    } else if (!given.record.empty()) {
        // The recording is written only after the run, so an unusable folder is reported now
        // rather than after a whole session.
        if (auto problem = Options::RecordingFolderProblem(given.record); !problem.empty()) {
            return fail(problem, 2);
        }
        session = Session::Record(given);
    }
    // From here on `options` counts, not `given`: in a replay the scene, menu, look, prop, size
    // and frame count come from the recording.
    const Options options = session ? session->RunOptions(given) : given;

    if (!options.look.empty()) {
        auto look = content::ParseLiquidLook(options.look);
        if (!look) {
            return fail("no look named '" + options.look + "'; the looks are " +
                            Listed(content::LiquidLookNames()),
                        2);
        }
        content::SetLiquidLabLook(look);
    } else if (session) {
        // The choice is process-wide: a session run in-process after one with a look must not
        // inherit it.
        content::SetLiquidLabLook(std::nullopt);
    }

    if (!options.prop.empty()) {
        std::optional<content::props::PropKind> prop;
        std::vector<std::string> names;
        // No early exit on a match: the loop also gathers the full list of names for the error
        // message.
        for (auto kind : content::props::AllProps()) {
            names.push_back(content::props::PropName(kind));
            if (names.back() == options.prop) prop = kind;
        }
        if (!prop) {
            return fail("no prop named '" + options.prop + "'; the props are " + Listed(names), 2);
        }
        content::SetLiquidLabShelf(prop);
    } else if (session) {
        content::SetLiquidLabShelf(std::nullopt);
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
        // A replay never opens it: it starts from the values recorded and leaves them alone.
        auto store = session && session->replaying()
                         ? nullptr
                         : engine::SqliteSettingsStore::Open(engine::Settings::DefaultFile());
        // The store must be in place before the start-up phase below, so that code run there reads
        // the right values.
        if (session) {
            session->Begin(std::move(store));
        } else {
            engine::Settings::Use(std::move(store));
        }
        engine::StartupHooks::Run(engine::StartupPhase::BeforeSplashScreen);
        result = RunGame(runtime, screen, options, {}, session.get());
    }
    // Sent once: a game that quit by itself has sent it already. Subsystems save on it.
    runtime.Quit();
    if (options.profile) runtime.profiler().Print(out);
    if (session && session->hash())
        out << "state hash: " << engine::StateHash::Hex(*session->hash()) << "\n";
    if (session) {
        // A failed save turns even a successful run into exit code 1. A replay has no recorder, so
        // nothing is written.
        if (auto problem = session->Save(); !problem.empty()) return fail(problem, 1);
    }
    return result;
}

}  // namespace app
