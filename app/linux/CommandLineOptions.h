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

    // When a scripted touch, picture or end comes: after a number of frames,
    // or once the game has come to a state (a screen on top of those shown,
    // a screen among them, no answer awaited from the network) and held it
    // for so many frames more, however long the game takes to get there. A
    // touch may come again every so many frames until the script's next
    // moment. Moments of the game are waited for in the order the command
    // line gives them: each once every touch, picture and end before it came.
    struct Moment {
        enum class Kind { kFrame, kTop, kShown, kIdle };
        Kind kind = Kind::kFrame;
        // kFrame: the frame count.
        int frame = 0;
        // kTop, kShown: the screen's id.
        int screen = -1;
        int after = 0;
        // 0: once.
        int every = 0;
        // The place on the command line among the touches, pictures and the end.
        int order = 0;
        // As the command line gave it, for what is said of it.
        std::string text;

        bool isFrame() const { return kind == Kind::kFrame; }
    };

    // Headless: a PNG of the picture after the given number of frames, the one
    // `--frames N --screenshot FILE` would write, or at a moment of the game,
    // so one run can show several moments of a scripted play.
    struct FrameShot {
        std::string file;
        Moment at;
    };
    std::vector<FrameShot> frameShots;
    // The run ends at this moment of the game, or at the last of --frames,
    // which then bounds a run that never gets there; none: at the last frame.
    bool hasUntil = false;
    Moment until;
    std::string resources;
    std::string dataDir;
    static constexpr const char* kDefaultDemoUrl = "http://127.0.0.1:8765/demo-rows.txt";

    // A touch that begins and ends at one point, in design points from the
    // bottom left, before the given frame (counted from 0) is drawn, or
    // before the frame after a moment of the game.
    struct Click {
        float x = 0.0f;
        float y = 0.0f;
        Moment at;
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
