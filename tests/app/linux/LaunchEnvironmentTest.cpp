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

}  // namespace
