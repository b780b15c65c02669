/*
 * Tests LaunchEnvironment's launch advice against environments made up in each test rather than
 * read from the process. Each case builds an environment from a map and checks the text or choice
 * it gives: whether a window can open, what a failed headless GL start says, which audio driver a
 * run gets, and whether sound output exists. Sound output is judged from a card listing and a
 * path-exists check that the test supplies, so nothing on the machine running the tests is read.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/linux/LaunchEnvironment.h"
#include "tests/support/TestSupport.h"

namespace {

// The lambda holds its own copy of the map, so the pointers it returns point into that copy; a
// name that is not in the map reads as unset (nullptr).
LaunchEnvironment with(const std::map<std::string, std::string>& variables) {
    return LaunchEnvironment([variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found != variables.end() ? found->second.c_str() : nullptr;
    });
}

// The second case shows that a variable set to an empty string counts as unset.
TEST(LaunchEnvironmentTest, AWindowNeedsADisplayOrAChosenVideoDriver) {
    const struct {
        std::map<std::string, std::string> variables;
        bool canShowWindow;
    } cases[] = {
        {{}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, false},
        {{{"DISPLAY", ":99"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"SDL_VIDEODRIVER", "kmsdrm"}}, true},
    };
    for (const auto& c : cases) {
        const std::string problem = with(c.variables).windowProblem();
        EXPECT_EQ(problem.empty(), c.canShowWindow) << problem;
        // Every refusal must name all three ways out: headless, a virtual X server, or a chosen
        // driver.
        if (!c.canShowWindow) {
            for (const char* advice : {"--headless", "xvfb-run", "SDL_VIDEODRIVER"}) {
                EXPECT_NE(problem.find(advice), std::string::npos) << advice;
            }
        }
    }
}

TEST(LaunchEnvironmentTest, ABrokenGLDriverIsToldWithWhatToCheckAndTheVariablesThatPointElsewhere) {
    const char* pointers[] = {"__EGL_VENDOR_LIBRARY_FILENAMES", "__EGL_VENDOR_LIBRARY_DIRS", "LIBGL_DRIVERS_PATH",
                              "MESA_LOADER_DRIVER_OVERRIDE", "GALLIUM_DRIVER"};
    // Each named line starts with a newline and two spaces, so counting that indent counts the
    // variables the message names.
    const struct {
        std::map<std::string, std::string> variables;
        // The lines naming the variables that are set, each with its value.
        std::vector<std::string> named;
    } cases[] = {
        {{}, {}},
        {{{"__EGL_VENDOR_LIBRARY_FILENAMES", ""}, {"DISPLAY", ":1"}}, {}},
        {{{"__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent.json"}},
         {"\n  __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json"}},
        {{{"LIBGL_DRIVERS_PATH", "/opt/dri"}, {"GALLIUM_DRIVER", "zink"}, {"EGL_PLATFORM", "x11"}},
         {"\n  LIBGL_DRIVERS_PATH=/opt/dri", "\n  GALLIUM_DRIVER=zink"}},
    };
    for (const auto& c : cases) {
        const std::string problem = with(c.variables).headlessGLProblem("eglInitialize failed (EGL error 0x3001)");
        SCOPED_TRACE(problem);
        for (const char* advice : {"no GL driver could be opened", "(eglInitialize failed (EGL error 0x3001))",
                                   "libegl-mesa0", "libgl1-mesa-dri", "/usr/share/glvnd/egl_vendor.d/"}) {
            EXPECT_NE(problem.find(advice), std::string::npos) << advice;
        }
        for (const std::string& line : c.named) {
            EXPECT_NE(problem.find(line), std::string::npos) << line;
        }
        // EGL_PLATFORM, set in the last case, must add no line of its own, so the count stays at
        // two there.
        EXPECT_EQ(testsupport::occurrences(problem, "\n  "), c.named.size());
        EXPECT_EQ(problem.find("EGL_PLATFORM"), std::string::npos) << "not one that the surfaceless display reads";
        // With no pointer variable set, the message falls back to naming all five and says to
        // check whether one is set.
        if (c.named.empty()) {
            // With none set, the message names every one to look for.
            for (const char* name : pointers) {
                EXPECT_NE(problem.find(name), std::string::npos) << name;
            }
            EXPECT_NE(problem.find("is set)"), std::string::npos);
        }
    }
}

// An empty result comes back when SDL_AUDIODRIVER already holds a non-empty value, or when the run
// is windowed.
TEST(LaunchEnvironmentTest, HeadlessRunsTakeTheSilentAudioDriverUnlessOneIsSet) {
    EXPECT_EQ(with({}).audioDriverFor(true), "dummy");
    EXPECT_EQ(with({{"SDL_AUDIODRIVER", ""}}).audioDriverFor(true), "dummy");
    EXPECT_EQ(with({{"SDL_AUDIODRIVER", "pulseaudio"}}).audioDriverFor(true), "");
    EXPECT_EQ(with({}).audioDriverFor(false), "");
}

// The second argument says whether there is sound output; a windowed run without it gets dummy
// unless a driver is set.
TEST(LaunchEnvironmentTest, AWindowWithoutSoundOutputTakesTheSilentDriverUnlessOneIsSet) {
    EXPECT_EQ(with({}).audioDriverFor(false, false), "dummy");
    EXPECT_EQ(with({{"SDL_AUDIODRIVER", "alsa"}}).audioDriverFor(false, false), "");
    EXPECT_EQ(with({}).audioDriverFor(false, true), "");

    const std::string card = " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n";
    const struct {
        const char* what;
        std::map<std::string, std::string> variables;
        std::string cards;
        std::string socket;
        bool output;
    } cases[] = {
        {"no card, no server", {}, "", "", false},
        {"ALSA says it has none", {}, "--- no soundcards ---\n", "", false},
        {"a card", {}, card, "", true},
        {"a PulseAudio server", {{"XDG_RUNTIME_DIR", "/run/user/7"}}, "", "/run/user/7/pulse/native", true},
        {"a PipeWire server", {{"XDG_RUNTIME_DIR", "/run/user/7"}}, "", "/run/user/7/pipewire-0", true},
        {"a socket elsewhere", {{"XDG_RUNTIME_DIR", "/run/user/7"}}, "", "/run/user/8/pulse/native", false},
    };
    for (const auto& c : cases) {
        const std::string socket = c.socket;
        // Only the case's socket path counts as existing, so a PulseAudio or PipeWire socket must
        // lie under XDG_RUNTIME_DIR (/run/user/7) to count; the one under /run/user/8 does not.
        const auto exists = [&socket](const std::string& path) { return path == socket; };
        EXPECT_EQ(with(c.variables).hasSoundOutput(c.cards, exists), c.output) << c.what;
    }
}

}  // namespace
