#pragma once

#include <string>

// What the game was asked to do on its command line.
struct CommandLineOptions {
    static constexpr int kDefaultWidth = 960;
    static constexpr int kDefaultHeight = 640;
    static constexpr int kDefaultHeadlessFrames = 60;
    // Far beyond any screen; keeps a typo from asking for gigabytes of surface.
    static constexpr int kMaxDimension = 8192;

    bool headless = false;
    bool help = false;
    int frames = -1;  // -1: not given
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::string screenshot;
    std::string resources;
    std::string dataDir;
    // Which demo scene to show: "engine" or "layers".
    std::string demo = "engine";

    // False with a message in error when an option is unknown or malformed.
    bool parse(int argc, const char* const* argv, std::string* error);

    static const char* usage();
};
