#pragma once

#include <string>
#include <vector>

// What the game was asked to do on its command line.
struct CommandLineOptions {
    static constexpr int kDefaultWidth = 960;
    static constexpr int kDefaultHeight = 640;
    static constexpr int kDefaultHeadlessFrames = 60;
    // Far beyond any screen; keeps a typo from asking for gigabytes of surface.
    static constexpr int kMaxDimension = 8192;

    bool headless = false;
    // Headless: shade every frame's pixels, not only the frames read back
    // (for measuring what a frame costs).
    bool drawEveryFrame = false;
    bool help = false;
    int frames = -1;  // -1: not given
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::string screenshot;
    // Headless: a PNG of the picture after the given number of frames, the one
    // `--frames N --screenshot FILE` would write, so one run can show several
    // moments of a scripted play.
    struct FrameShot {
        std::string file;
        int frame = 0;
    };
    std::vector<FrameShot> frameShots;
    std::string resources;
    std::string dataDir;
    static constexpr const char* kDefaultDemoUrl = "http://127.0.0.1:8765/demo-rows.txt";

    // A touch that begins and ends at one point, in design points from the
    // bottom left, before the given frame (counted from 0) is drawn.
    struct Click {
        float x = 0.0f;
        float y = 0.0f;
        int frame = 0;
    };

    // The engine demo shown in place of the game: "screen", "engine" or
    // "layers"; empty for the game.
    std::string demo;
    // Where the screen demo's button fetches its rows.
    std::string demoUrl = kDefaultDemoUrl;
    std::vector<Click> clicks;
    // Seeds the game's random draws (the course) after launch, so a scripted
    // run meets the same course every time; -1 leaves the launch's own seed.
    int seed = -1;
    // Headless: the device clock starts at these Unix seconds and advances with
    // the frames, so two runs show the same countdowns; -1 keeps the real clock.
    int clockStart = -1;
    // The screen shown first in place of the launch's own; -1 for the launch's.
    int startScreen = -1;
    // Headless: every screen in turn, as --start-screen shows it, each for
    // the frames given, its last frame written into this folder; empty: none.
    std::string screenTour;

    // False with a message in error when an option is unknown or malformed.
    bool parse(int argc, const char* const* argv, std::string* error);

    // The help text; resourceRoot is the root read when --resources is not given.
    static std::string usage(const std::string& resourceRoot);
};
