/*
 * Turns the command line into the fields of CommandLineOptions and builds the help text. parse
 * walks the arguments once and gives each option's value to a small validator, which either fills
 * the field or fails with a message. Scripted touches, pictures and the end are numbered in the
 * order they appear, which is the order their moments are waited for. Checks that join several
 * options run only after every argument is read, so their order on the line does not matter. parse
 * stops at the first error, and fields set before it keep their values.
 */
#include "app/linux/CommandLineOptions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "game/foundation/ScreenId.h"

namespace {

// Reads a base-10 integer that must fill the whole text and lie in [min, max]; null, empty,
// trailing characters and values strtol reports as out of range all fail, and out is left
// untouched on failure. strtol itself allows leading spaces and a sign, so "+5" reads as 5.
bool parseInt(const char* text, int min, int max, int* out) {
    if (text == nullptr || *text == '\0') {
        return false;
    }
    char* end = nullptr;
    // errno is cleared first because strtol only sets it on a range error and never resets it.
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
    // Splits at the first 'x': "960x640" gives 960 and 640, "960x640x2" fails because "640x2" has
    // trailing text, and "x640" fails on the empty width.
    const std::string w(text, x);
    return parseInt(w.c_str(), 1, CommandLineOptions::kMaxDimension, width) &&
           parseInt(x + 1, 1, CommandLineOptions::kMaxDimension, height);
}

bool parseCoordinate(const std::string& text, float* out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    // Negative and fractional points pass, but infinities, NaN and anything beyond kMaxDimension
    // in either direction fail.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || std::fabs(value) > CommandLineOptions::kMaxDimension) {
        return false;
    }
    *out = value;
    return true;
}

// The upper bound shared by frame numbers, +FRAMES waits and /EVERY intervals.
constexpr int kMaxFrame = 1000000000;

// FRAME (from firstFrame), or top:ID, shown:ID or idle, then +FRAMES and,
// where the moment may come again, /EVERY.
bool parseMoment(const std::string& text, int firstFrame, bool repeatable, CommandLineOptions::Moment* moment) {
    using Kind = CommandLineOptions::Moment::Kind;
    // The text is kept even when parsing fails.
    moment->text = text;
    // A leading digit means a plain frame, which must be the whole text, so "5+3" fails;
    // firstFrame is 1 for pictures and 0 for touches and the end.
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) != 0) {
        moment->kind = Kind::kFrame;
        return parseInt(text.c_str(), firstFrame, kMaxFrame, &moment->frame);
    }
    std::string state = text;
    const std::size_t every = state.find('/');
    // The '/' part is cut off before '+' is looked for, so "top:3+10/5" gives every 5, after 10
    // and state "top:3", while "top:3/5+10" fails because "5+10" is not an integer.
    if (every != std::string::npos) {
        if (!repeatable || !parseInt(state.c_str() + every + 1, 1, kMaxFrame, &moment->every)) {
            return false;
        }
        state.resize(every);
    }
    const std::size_t after = state.find('+');
    if (after != std::string::npos) {
        if (!parseInt(state.c_str() + after + 1, 0, kMaxFrame, &moment->after)) {
            return false;
        }
        state.resize(after);
    }
    if (state == "idle") {
        moment->kind = Kind::kIdle;
        return true;
    }
    // rfind at position 0 tests for a prefix: "shown:12" gives kShown with screen 12, which is
    // then checked against the range of screen ids.
    const std::pair<Kind, std::string> screenStates[] = {{Kind::kTop, "top:"}, {Kind::kShown, "shown:"}};
    for (const auto& [kind, prefix] : screenStates) {
        if (state.rfind(prefix, 0) == 0) {
            moment->kind = kind;
            return parseInt(state.c_str() + prefix.size(), 0, VRKLibrary::ScreenId::kCount - 1, &moment->screen);
        }
    }
    // Anything else fails, including the empty text.
    return false;
}

// X,Y@MOMENT
bool parseClick(const char* text, CommandLineOptions::Click* click) {
    const std::string value = text != nullptr ? text : "";
    const std::size_t comma = value.find(',');
    const std::size_t at = value.find('@');
    // The first comma and the first '@' are used, and the comma must come first: "100,50@top:3/20"
    // gives x 100, y 50 and a touch every 20 frames once screen 3 is on top.
    if (comma == std::string::npos || at == std::string::npos || at < comma) {
        return false;
    }
    return parseCoordinate(value.substr(0, comma), &click->x) &&
           parseCoordinate(value.substr(comma + 1, at - comma - 1), &click->y) &&
           parseMoment(value.substr(at + 1), 0, true, &click->at);
}

// FILE@MOMENT; the file name may hold an '@' of its own.
bool parseFrameShot(const char* text, CommandLineOptions::FrameShot* shot) {
    const std::string value = text != nullptr ? text : "";
    const std::size_t at = value.rfind('@');
    if (at == std::string::npos || at == 0) {
        return false;
    }
    shot->file = value.substr(0, at);
    return parseMoment(value.substr(at + 1), 1, false, &shot->at);
}

}  // namespace

bool CommandLineOptions::parse(int argc, const char* const* argv, std::string* error) {
    int scripted = 0;
    // Index 0 is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // value is the next argument, or null at the end of the list; it is read only after
        // needsValue succeeds.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // Consumes the next argument by advancing the loop's index, whatever that argument holds:
        // "--screenshot --headless" takes "--headless" as the file name.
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
        } else if (option == "--draw-every-frame") {
            drawEveryFrame = true;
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
        } else if (option == "--screenshot-at") {
            if (!needsValue("FILE@FRAME")) {
                return false;
            }
            FrameShot shot;
            if (!parseFrameShot(value, &shot)) {
                *error = std::string("--screenshot-at: expected FILE@FRAME, FRAME from 1, or FILE@MOMENT: ") + value;
                return false;
            }
            // Pictures, touches and the end share one counter, so order is a place among all three
            // kinds.
            shot.at.order = scripted++;
            frameShots.push_back(shot);
        } else if (option == "--until") {
            if (!needsValue("a moment")) {
                return false;
            }
            // Frame moments parse but are refused here; a later --until replaces an earlier one
            // and takes a new order number.
            if (!parseMoment(value, 0, false, &until) || until.isFrame()) {
                *error = std::string("--until: expected top:ID, shown:ID or idle, then +FRAMES: ") + value;
                return false;
            }
            hasUntil = true;
            until.order = scripted++;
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
            if (demo != "screen" && demo != "engine" && demo != "layers") {
                *error = "--demo: expected screen, engine or layers: " + demo;
                return false;
            }
        } else if (option == "--demo-url") {
            if (!needsValue("a URL")) {
                return false;
            }
            demoUrl = value;
        } else if (option == "--start-screen") {
            if (!needsValue("a screen id")) {
                return false;
            }
            if (!parseInt(value, 0, VRKLibrary::ScreenId::kCount - 1, &startScreen)) {
                *error = std::string("--start-screen: expected a screen id from 0 to 70: ") + value;
                return false;
            }
        } else if (option == "--seed") {
            if (!needsValue("a number")) {
                return false;
            }
            if (!parseInt(value, 0, 2147483647, &seed)) {
                *error = std::string("--seed: expected a number from 0 to 2147483647: ") + value;
                return false;
            }
        } else if (option == "--clock") {
            if (!needsValue("a time")) {
                return false;
            }
            if (!parseInt(value, 0, 2147483647, &clockStart)) {
                *error = std::string("--clock: expected Unix seconds from 0 to 2147483647: ") + value;
                return false;
            }
        } else if (option == "--screen-tour") {
            if (!needsValue("a folder")) {
                return false;
            }
            screenTour = value;
        } else if (option == "--click") {
            if (!needsValue("X,Y@FRAME")) {
                return false;
            }
            Click click;
            if (!parseClick(value, &click)) {
                *error = std::string("--click: expected X,Y@FRAME or X,Y@MOMENT: ") + value;
                return false;
            }
            click.at.order = scripted++;
            clicks.push_back(click);
        } else {
            *error = "unknown option: " + option;
            return false;
        }
    }
    if (!screenTour.empty() && !headless) {
        *error = "--screen-tour: only with --headless";
        return false;
    }
    if (!frameShots.empty() && (!headless || !screenTour.empty())) {
        *error = "--screenshot-at: only with --headless, not with --screen-tour";
        return false;
    }
    if (hasUntil && !screenTour.empty()) {
        *error = "--until: not with --screen-tour";
        return false;
    }
    // Frame pictures are checked against the run's last frame. With no --frames that frame is 60,
    // so "a.png@61" fails; --frames 0 refuses every frame picture, since pictures count from 1.
    // Moment pictures are not checked.
    const int lastFrame = frames >= 0 ? frames : kDefaultHeadlessFrames;
    for (const FrameShot& shot : frameShots) {
        if (shot.at.isFrame() && shot.at.frame > lastFrame) {
            *error = "--screenshot-at: frame " + std::to_string(shot.at.frame) + " is past the run's last, " +
                     std::to_string(lastFrame);
            return false;
        }
    }
    return true;
}

std::string CommandLineOptions::usage(const std::string& resourceRoot) {
    // The resource root shown as the default is the one the caller passes; the other defaults are
    // fixed text.
    return std::string("Usage: game [options]\n") +
           "  --headless         draw without a window (offscreen GL)\n"
           "  --frames N         run N frames, then exit\n"
           "  --draw-every-frame headless: shade every frame's pixels; else only the frames\n"
           "                     read back are (all frames' draw calls run either way)\n"
           "  --size WxH         view size in points (default 960x640)\n"
           "  --screenshot FILE  write the last frame as a PNG file\n"
           "  --screenshot-at FILE@FRAME  headless: write the picture after FRAME frames as a PNG\n"
           "                     file, as --frames FRAME --screenshot FILE would; may be repeated;\n"
           "                     FILE@MOMENT writes it at a moment of the game (see --until)\n"
           "  --resources DIR    resource root (default: " + resourceRoot + ")\n" +
           "  --data-dir DIR     folder for saved data (default: ~/.local/share/runner)\n"
           "  --demo NAME        an engine demo in place of the game: screen, engine or layers\n"
           "  --demo-url URL     where the screen demo fetches its rows\n"
           "                     (default http://127.0.0.1:8765/demo-rows.txt)\n"
           "  --start-screen ID  show the screen of that id first (developer screens: 1 starts\n"
           "                     the test chain)\n"
           "  --screen-tour DIR  headless: show every screen in turn as --start-screen does,\n"
           "                     each for --frames frames, writing DIR/screen-ID.png\n"
           "  --click X,Y@FRAME  touch X,Y (design points from the bottom left) before\n"
           "                     frame FRAME (from 0) is drawn; may be repeated; X,Y@MOMENT\n"
           "                     touches before the frame after a moment of the game, and\n"
           "                     X,Y@MOMENT/N again every N frames until the next moment\n"
           "  --until MOMENT     end the run at a moment of the game; --frames bounds the wait\n"
           "                     (the run fails when it ends before a moment came). MOMENT is\n"
           "                     top:ID (that screen on top), shown:ID (that screen shown) or\n"
           "                     idle (no answer awaited from the network), then +N to wait N\n"
           "                     frames more; the moments come in the order given, each once\n"
           "                     every touch and picture before it came\n"
           "  --seed N           seed the course's random draws, for a repeatable scripted run\n"
           "  --clock SECONDS    headless: the game's clock starts at this Unix time and moves with the frames\n"
           "  --help             show this text\n"
           "Environment:\n"
           "  RUNNER_RESOURCES   resource root when --resources is not given\n"
           "  RUNNER_DATA_DIR    folder for saved data when --data-dir is not given\n"
           "  RUNNER_DEBUG_LOG   1: also log lines meant for developers\n"
           "  SDL_VIDEODRIVER    SDL's video driver for the window (needed without DISPLAY\n"
           "                     or WAYLAND_DISPLAY; else use --headless or xvfb-run)\n"
           "  SDL_AUDIODRIVER    SDL's audio driver (headless runs default to \"dummy\")\n"
           "  LP_NUM_THREADS     threads of Mesa's software GL driver (unless set: none for a\n"
           "                     view of at most 512x512 pixels, which the drawing thread\n"
           "                     shades, and a thread per 512x512 pixels of a larger one)\n";
}
