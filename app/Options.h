#pragma once

#include <string>
#include <vector>

namespace app {

/// The command line of the game program.
struct Options {
    /// The most frames a run may ask for: over 46 hours at 60 frames a second.
    static constexpr long kMaxFrames = 10'000'000;
    /// The largest window side accepted by --size.
    static constexpr int kMaxSide = 8192;

    bool demo = false;
    std::string demoName;  // "" for the default demo
    bool headless = false;
    std::string scene;
    /// The liquid look LiquidLab draws every liquid with; "" keeps each valve's own.
    std::string look;
    /// The prop LiquidLab's shelf starts with; "" leaves the shelf empty.
    std::string prop;
    long frames = -1;
    std::string screenshot;
    /// Window or surface size in pixels; 0 keeps the portrait default.
    int width = 0;
    int height = 0;
    /// "normal" or "drink": presses that mode's button once the home screen is up, so a
    /// headless run can capture an open recipe menu. Empty: nothing is pressed.
    std::string openMenu;
    /// "normal", "drink", "buffet" or "redar": the level autoplay plays that mode from the home
    /// screen and the run ends once the character reacts. Empty: no autoplay.
    std::string autoplay;
    /// Where the autoplay saves its screenshots; empty saves none.
    std::string autoplayShots;
    bool profile = false;
    /// Records the session's seed, start and input into this file.
    std::string record;
    /// Plays a recorded session back headlessly and prints its state hash.
    std::string replay;
    bool help = false;
    /// One line each, ready to print after "mixsip: ".
    std::vector<std::string> errors;

    static Options Parse(const std::vector<std::string>& args);
    /// What would stop `file` from being written as a screenshot (its folder missing, not a
    /// folder, or not writable); empty when it can be.
    static std::string ScreenshotFolderProblem(const std::string& file);
    /// The same for the file --record writes.
    static std::string RecordingFolderProblem(const std::string& file);
    /// The usage text, naming the scenes and demos there are.
    static std::string Usage(const std::vector<std::string>& scenes,
                             const std::vector<std::string>& demos);
};

}  // namespace app
