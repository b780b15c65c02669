#include "CommandLineOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool parseInt(const char* text, int min, int max, int* out) {
    if (text == nullptr || *text == '\0') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < min || value > max) {
        return false;
    }
    *out = static_cast<int>(value);
    return true;
}

bool parseSize(const char* text, int* width, int* height) {
    const char* x = text != nullptr ? std::strchr(text, 'x') : nullptr;
    if (x == nullptr) {
        return false;
    }
    const std::string w(text, x);
    return parseInt(w.c_str(), 1, CommandLineOptions::kMaxDimension, width) &&
           parseInt(x + 1, 1, CommandLineOptions::kMaxDimension, height);
}

}  // namespace

bool CommandLineOptions::parse(int argc, const char* const* argv, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needsValue = [&](const char* what) {
            if (value == nullptr) {
                *error = option + " needs " + what;
                return false;
            }
            ++i;
            return true;
        };
        if (option == "--headless") {
            headless = true;
        } else if (option == "--help" || option == "-h") {
            help = true;
        } else if (option == "--frames") {
            if (!needsValue("a number of frames")) {
                return false;
            }
            if (!parseInt(value, 0, 1000000000, &frames)) {
                *error = std::string("--frames: not a frame count: ") + value;
                return false;
            }
        } else if (option == "--size") {
            if (!needsValue("WIDTHxHEIGHT")) {
                return false;
            }
            if (!parseSize(value, &width, &height)) {
                *error = std::string("--size: expected WIDTHxHEIGHT between 1 and 8192: ") + value;
                return false;
            }
        } else if (option == "--screenshot") {
            if (!needsValue("a file name")) {
                return false;
            }
            screenshot = value;
        } else if (option == "--resources") {
            if (!needsValue("a directory")) {
                return false;
            }
            resources = value;
        } else if (option == "--data-dir") {
            if (!needsValue("a directory")) {
                return false;
            }
            dataDir = value;
        } else if (option == "--demo") {
            if (!needsValue("a demo name")) {
                return false;
            }
            demo = value;
            if (demo != "engine" && demo != "layers") {
                *error = "--demo: expected engine or layers: " + demo;
                return false;
            }
        } else {
            *error = "unknown option: " + option;
            return false;
        }
    }
    return true;
}

const char* CommandLineOptions::usage() {
    return "Usage: game [options]\n"
           "  --headless         draw without a window (offscreen GL)\n"
           "  --frames N         run N frames, then exit\n"
           "  --size WxH         view size in points (default 960x640)\n"
           "  --screenshot FILE  write the last frame as a PNG file\n"
           "  --resources DIR    resource root (default: resources/)\n"
           "  --data-dir DIR     folder for saved data (default: ~/.local/share/runner)\n"
           "  --demo NAME        demo scene: engine (default) or layers\n"
           "  --help             show this text\n";
}
