#include <GLES2/gl2.h>

#include <cstdio>
#include <memory>
#include <string>

#include "CommandLineOptions.h"
#include "EAGLView.h"
#include "EngineDemoScene.h"
#include "GEDirector.h"
#include "GEEGLView.h"
#include "PlatformDirectories.h"

using namespace engine;

namespace {

// Headless frames take no real time: each one advances the clock by exactly
// one frame interval, so a run and its screenshot come out the same every time.
class SteppedClock {
public:
    void advance(double seconds) {
        m_microseconds += static_cast<long long>(seconds * 1000000.0 + 0.5);
    }
    void read(GETimeValue* value) const {
        value->tv_sec = static_cast<long>(m_microseconds / 1000000);
        value->tv_usec = static_cast<long>(m_microseconds % 1000000);
    }

private:
    long long m_microseconds = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CommandLineOptions options;
    std::string error;
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), CommandLineOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLineOptions::usage(), stdout);
        return 0;
    }
    if (!options.headless) {
        std::printf("Engine: no window yet; running headless\n");
    }
    if (!options.resources.empty()) {
        PlatformDirectories::setResourceRoot(options.resources);
    }
    if (!options.dataDir.empty()) {
        PlatformDirectories::setDataHome(options.dataDir);
    }

    std::unique_ptr<EAGLView> view =
        EAGLView::viewWithFrame(GERect(0.0f, 0.0f, static_cast<float>(options.width), static_cast<float>(options.height)),
                                kEAGLColorFormatRGBA8, GL_DEPTH_COMPONENT16);
    if (!view) {
        std::printf("Engine: no GL view could be made\n");
        return 1;
    }

    GEDirector* director = GEDirector::sharedDirector();
    SteppedClock clock;
    director->setTimeSource([&clock](GETimeValue* value) { clock.read(value); });
    director->setOpenGLView(GEEGLView::sharedOpenGLView());
    director->runWithScene(EngineDemoScene::create());

    const int frames = options.frames >= 0 ? options.frames : CommandLineOptions::kDefaultHeadlessFrames;
    for (int frame = 0; frame < frames; ++frame) {
        clock.advance(director->getAnimationInterval());
        director->mainLoop();
    }

    int status = 0;
    if (!options.screenshot.empty()) {
        if (view->saveFrameToPNG(options.screenshot)) {
            std::printf("Engine: wrote %s\n", options.screenshot.c_str());
        } else {
            std::printf("Engine: could not write the screenshot %s\n", options.screenshot.c_str());
            status = 1;
        }
    }

    // GL objects go while the context still exists.
    director->purgeDirector();
    director->setTimeSource(nullptr);
    return status;
}
