/*
 * Turns the command line into an Options value and supplies the help text and the checks on output
 * folders. Parse walks the arguments once, storing what is valid and collecting a message for each
 * problem it finds, so a user sees several mistakes in one run. Rules between flags are checked
 * after the walk, which makes the order of the flags irrelevant. The folder checks are separate
 * calls that touch the file system; Parse itself only looks at text.
 */
#include "app/Options.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

// The separator is added once there is text before it, so A and B give "A, B". An empty list gives
// "(none)", which keeps the help line from ending in nothing.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "(none)" : text;
}

bool EndsWithPng(const std::string& file) {
    std::string name = std::filesystem::path(file).filename().string();
    // Only the file name counts, not its folder, and it needs at least one character before the
    // extension: ".png" alone is refused, "a.png" passes.
    if (name.size() <= 4) return false;
    std::string extension = name.substr(name.size() - 4);
    // Lower-casing lets "A.PNG" pass too. The character goes through unsigned char because tolower
    // is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png";
}

/// "WxH" with both sides whole numbers in range.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "540x960" gives "540" and "960". In "1x2x3" the second part is "2x3",
    // which fails the digit check.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto side = [](const std::string& part, int& out) {
        // Five digits at most means a value up to 99999, so stoi below cannot overflow or throw.
        // An empty part, as in "x960", is refused here as well.
        if (part.empty() || part.size() > 5) return false;
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
        out = std::stoi(part);
        return out >= 64 && out <= Options::kMaxSide;
    };
    // The width may already be written when the height turns out wrong, so outputs are meaningful
    // only when this returns true.
    return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

}  // namespace

// Does not stop at the first error or at --help: the rest is still parsed. When a flag is
// repeated, the last accepted value wins.
Options Options::Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Consumes the following argument by advancing the loop's own index, so the loop does not
        // see it again as a flag. It is taken whatever it looks like. At the end of the list it
        // records the error and returns an empty string, which callers use to avoid a second
        // message.
        auto value = [&](const char* flag) -> std::string {
            if (i + 1 >= args.size()) {
                o.errors.push_back(std::string(flag) + " needs a value");
                return "";
            }
            return args[++i];
        };
        if (a == "--demo") {
            o.demo = true;
            // The name is optional, so the next argument is taken only when it does not start with
            // two dashes: "--demo --headless" leaves the name unset and still reads --headless as
            // a flag.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.demoName = args[++i];
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            o.scene = value("--scene");
        } else if (a == "--look") {
            o.look = value("--look");
        } else if (a == "--prop") {
            o.prop = value("--prop");
        } else if (a == "--frames") {
            if (i + 1 >= args.size()) {
                o.errors.push_back("--frames needs a value");
                continue;
            }
            std::string v = args[++i];
            char* end = nullptr;
            // strtol sets errno on overflow but never clears it, so an old ERANGE would make a
            // good number look bad.
            errno = 0;
            long n = std::strtol(v.c_str(), &end, 10);
            // The end pointer must have reached the terminator: "12x" stops at the x and is
            // refused, as is an empty value. Negative numbers parse as whole and fall to the range
            // check below.
            bool whole = !v.empty() && end != nullptr && *end == '\0' && errno != ERANGE;
            if (!whole || n < 1 || n > kMaxFrames) {
                o.errors.push_back("--frames needs a whole number from 1 to " +
                                   std::to_string(kMaxFrames) + ", got '" + v + "'");
            } else {
                o.frames = n;
            }
        } else if (a == "--screenshot") {
            o.screenshot = value("--screenshot");
            // An empty name means the missing value was already reported, so the extension check
            // is skipped.
            if (!o.screenshot.empty() && !EndsWithPng(o.screenshot)) {
                o.errors.push_back(
                    "--screenshot writes PNG only: give a file name ending in "
                    "\".png\", got '" +
                    o.screenshot + "'");
            }
        } else if (a == "--size") {
            std::string v = value("--size");
            // A missing value was reported by the helper; going on would add a second message
            // about the same flag.
            if (v.empty()) continue;
            // Parsed into locals first, so a bad size such as "540x10" leaves the options' width
            // and height as they were.
            int w = 0;
            int h = 0;
            if (!ParseSize(v, w, h)) {
                o.errors.push_back("--size needs WIDTHxHEIGHT, each from 64 to " +
                                   std::to_string(kMaxSide) + ", got '" + v + "'");
            } else {
                o.width = w;
                o.height = h;
            }
        } else if (a == "--open-menu") {
            std::string v = value("--open-menu");
            if (v.empty()) continue;
            // An unknown mode is reported and not stored, so the stored mode is either empty or
            // one of these names.
            if (v != "normal" && v != "drink") {
                o.errors.push_back("--open-menu takes normal or drink, got '" + v + "'");
            } else {
                o.openMenu = v;
            }
        } else if (a == "--autoplay") {
            std::string v = value("--autoplay");
            if (v.empty()) continue;
            if (v != "normal" && v != "drink" && v != "buffet" && v != "redar") {
                o.errors.push_back("--autoplay takes normal, drink, buffet or redar, got '" + v +
                                   "'");
            } else {
                o.autoplay = v;
            }
        } else if (a == "--autoplay-shots") {
            o.autoplayShots = value("--autoplay-shots");
        } else if (a == "--profile") {
            o.profile = true;
        } else if (a == "--record") {
            o.record = value("--record");
        } else if (a == "--replay") {
            o.replay = value("--replay");
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            o.errors.push_back("unknown argument '" + a + "'");
        }
    }
    // Runs after all arguments are read, so "--scene X --replay F" and "--replay F --scene X" give
    // the same error.
    if (!o.replay.empty()) {
        // A replay's scene, size, menu, look and length are the recorded ones.
        struct Clash {
            bool given;
            const char* flag;
        };
        // Each row pairs a test for whether the option was given with the flag to name in the
        // message. An option that a recording fixes needs a row here, or it would be accepted
        // silently beside --replay.
        const Clash clashes[] = {
            {!o.record.empty(), "--record"}, {o.demo, "--demo"},
            {!o.scene.empty(), "--scene"},   {o.width > 0, "--size"},
            {o.frames >= 0, "--frames"},     {!o.openMenu.empty(), "--open-menu"},
            {!o.look.empty(), "--look"},     {!o.autoplay.empty(), "--autoplay"},
            {!o.prop.empty(), "--prop"}};
        for (const auto& c : clashes) {
            if (c.given) {
                o.errors.push_back(std::string(c.flag) + " cannot go with --replay" +
                                   (c.flag[2] == 'r' ? "" : ": the recording sets it"));
            }
        }
        // Set only after the clash checks and for every replay, so --headless given explicitly is
        // harmless but not required.
        o.headless = true;
    }
    if (!o.record.empty() && o.demo) o.errors.push_back("--record cannot go with --demo");
    if (!o.autoplayShots.empty() && o.autoplay.empty()) {
        o.errors.push_back("--autoplay-shots needs --autoplay");
    }
    return o;
}

namespace {

// Returns an empty string when the folder can take the file, otherwise one line for the user. The
// checks run from missing to not a folder to not writable, so the message names the first cause.
// Nothing is created, and the file itself is not examined.
std::string FolderProblem(const std::string& what, const std::string& file) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // A bare name such as "shot.png" has no parent path; it would be written to the working
    // directory, so that is what gets checked.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    // The error code keeps a failed lookup from throwing. Links are followed, so a link to a
    // folder counts as a folder.
    auto status = std::filesystem::status(folder, ec);
    std::string cannot = "cannot save the " + what + " " + file + ": ";
    if (!std::filesystem::exists(status)) {
        return cannot + "the folder " + folder.string() + " does not exist";
    }
    if (!std::filesystem::is_directory(status)) {
        return cannot + folder.string() + " is not a folder";
    }
    // Asks the system about write permission for the current user, which also covers cases the
    // mode bits alone do not show, such as a read-only file system.
    if (::access(folder.c_str(), W_OK) != 0) {
        return cannot + "the folder " + folder.string() + " is not writable";
    }
    return {};
}

}  // namespace

std::string Options::ScreenshotFolderProblem(const std::string& file) {
    return FolderProblem("screenshot", file);
}

std::string Options::RecordingFolderProblem(const std::string& file) {
    return FolderProblem("recording", file);
}

// Builds the text without printing it. Scene and demo names come from the caller, and the frame
// limit from the constant Parse checks against, so those parts follow the program; the flag
// descriptions and defaults are plain text and must be edited along with Parse.
std::string Options::Usage(const std::vector<std::string>& scenes,
                           const std::vector<std::string>& demos) {
    return "usage: mixsip [--demo [NAME]] [--headless] [--scene NAME] [--frames N]\n"
           "              [--look NAME] [--prop NAME] [--screenshot FILE.png] [--size WxH]\n"
           "              [--open-menu normal|drink] [--profile] [--record FILE]\n"
           "              [--replay FILE] [--autoplay MODE [--autoplay-shots DIR]]\n"
           "              [--help]\n"
           "  --demo [NAME]        play a built-in demo headlessly and print what happens\n"
           "  --headless           draw off-screen, without a window (no display needed)\n"
           "  --scene NAME         the scene to start in (default: Start, which loads Home)\n"
           "  --frames N           stop after N frames, 1 to " +
           std::to_string(kMaxFrames) +
           " (headless: one second\n"
           "                       without it)\n"
           "  --look NAME          LiquidLab draws every liquid with this look\n"
           "  --prop NAME          LiquidLab starts with this prop on its shelf\n"
           "  --screenshot FILE    save the last frame as PNG\n"
           "  --size WxH           window or off-screen size in pixels (default 540x960)\n"
           "  --open-menu MODE     press the home screen's normal or drink button as soon as\n"
           "                       it is up, opening that recipe menu (for screenshots)\n"
           "  --autoplay MODE      play a level of that mode (normal, drink, buffet, redar) from\n"
           "                       the home screen by itself, through pointer and key input\n"
           "                       (so --record keeps it); the run ends a second after the\n"
           "                       character starts its reaction\n"
           "  --autoplay-shots DIR save DIR/level-filling.png and DIR/level-empty.png\n"
           "  --profile            print the time spent in each frame phase after the run\n"
           "  --record FILE        record the session (its seed, start and every input event)\n"
           "                       into FILE; frames then advance by a fixed step, and the\n"
           "                       state hash is printed at the end\n"
           "  --replay FILE        play a recording back headlessly (implies --headless) at\n"
           "                       its recorded step, scene and size, and print\n"
           "                       \"state hash: <hex>\" at the end\n"
           "scenes: " +
           Joined(scenes) + "\ndemos: " + Joined(demos) +
           "\n"
           "environment:\n"
           "  MIXSIP_DATA_DIR      the folder for settings and saved data (default\n"
           "                       $XDG_DATA_HOME/mixsip, else ~/.local/share/mixsip)\n"
           "  MIXSIP_CONTENT_DIR   the content folder (default: content next to the program,\n"
           "                       else ../share/mixsip/content)\n";
}

}  // namespace app
