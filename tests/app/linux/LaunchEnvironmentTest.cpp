#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/linux/LaunchEnvironment.h"

namespace {

LaunchEnvironment with(const std::map<std::string, std::string>& variables) {
    return LaunchEnvironment([variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found != variables.end() ? found->second.c_str() : nullptr;
    });
}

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
        if (!c.canShowWindow) {
            for (const char* advice : {"--headless", "xvfb-run", "SDL_VIDEODRIVER"}) {
                EXPECT_NE(problem.find(advice), std::string::npos) << advice;
            }
        }
    }
}

TEST(LaunchEnvironmentTest, HeadlessRunsTakeTheSilentAudioDriverUnlessOneIsSet) {
    EXPECT_EQ(with({}).audioDriverFor(true), "dummy");
    EXPECT_EQ(with({{"SDL_AUDIODRIVER", ""}}).audioDriverFor(true), "dummy");
    EXPECT_EQ(with({{"SDL_AUDIODRIVER", "pulseaudio"}}).audioDriverFor(true), "");
    EXPECT_EQ(with({}).audioDriverFor(false), "");
}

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
        const auto exists = [&socket](const std::string& path) { return path == socket; };
        EXPECT_EQ(with(c.variables).hasSoundOutput(c.cards, exists), c.output) << c.what;
    }
}

}  // namespace
