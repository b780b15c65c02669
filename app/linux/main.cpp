#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "AppController.h"
#include "GELog.h"
#include "AppEventRouter.h"
#include "CADisplayLink.h"
#include "CommandLineOptions.h"
#include "DemoAppDelegate.h"
#include "GEDirector.h"
#include "LinuxAppServices.h"
#include "PlatformDirectories.h"
#include "RefreshPacer.h"
#include "SDLEventTranslator.h"
#include "SDLWindowBackend.h"

using namespace engine;

namespace {

// The application object exists before main runs, as the engine expects.
DemoAppDelegate s_application;

// Headless frames take no real time: each refresh advances the clock by
// exactly one refresh, so a run and its screenshot come out the same every time.
class SteppedClock {
public:
    void advance(double seconds) { m_microseconds += static_cast<long long>(seconds * 1000000.0 + 0.5); }
    void read(GETimeValue* value) const {
        value->tv_sec = static_cast<long>(m_microseconds / 1000000);
        value->tv_usec = static_cast<long>(m_microseconds % 1000000);
    }

private:
    long long m_microseconds = 0;
};

void runHeadless(int refreshes, SteppedClock& clock) {
    for (int refresh = 0; refresh < refreshes; ++refresh) {
        clock.advance(RefreshPacer::kRefreshPeriod);
        DisplayRunLoop::mainRunLoop().refresh();
    }
}

// Until the player closes the window, or for the given number of refreshes.
void runWindowed(int refreshes, EAGLView& view, SDLEventTranslator& translator) {
    auto* window = dynamic_cast<SDLWindowBackend*>(view.backend());
    RefreshPacer pacer(window != nullptr && window->hasVsync());
    for (int refresh = 0; refreshes < 0 || refresh < refreshes; ++refresh) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            translator.setMultipleTouchEnabled(view.isMultipleTouchEnabled());
            translator.translate(event);
        }
        if (translator.quitRequested()) {
            return;
        }
        const unsigned long presentsBefore = window != nullptr ? window->presentCount() : 0;
        DisplayRunLoop::mainRunLoop().refresh();
        pacer.endRefresh(window != nullptr && window->presentCount() != presentsBefore);
    }
}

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
    if (!options.resources.empty()) {
        PlatformDirectories::setResourceRoot(options.resources);
    }
    if (!options.dataDir.empty()) {
        PlatformDirectories::setDataHome(options.dataDir);
    }
    if (!options.headless) {
        // Fingers and the mouse each arrive once, as themselves.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDLWindowBackend::setKeepsPresentedFrames(!options.screenshot.empty());
    }
    s_application.setDemo(options.demo);

    GEDirector* director = GEDirector::sharedDirector();
    SteppedClock clock;
    if (options.headless) {
        director->setTimeSource([&clock](GETimeValue* value) { clock.read(value); });
    }

    LinuxAppServices services(options.headless ? EAGLView::Backend::Headless : EAGLView::Backend::Window,
                              options.width, options.height);
    AppController controller(services);
    controller.applicationDidFinishLaunchingWithOptions(nullptr);
    EAGLView* view = services.glView();
    if (view == nullptr) {
        GELog("no GL view could be made");
        director->purgeDirector();
        return 1;
    }
    if (services.takePushRegistrationRequest()) {
        controller.didFailToRegisterForRemoteNotificationsWithError("no push notification service on this platform");
    }

    AppEventRouter router(controller);
    SDLEventTranslator translator(router, static_cast<float>(view->getWidth()), static_cast<float>(view->getHeight()));
    translator.applicationLaunched();

    if (options.headless) {
        runHeadless(options.frames >= 0 ? options.frames : CommandLineOptions::kDefaultHeadlessFrames, clock);
    } else {
        runWindowed(options.frames, *view, translator);
    }

    int status = 0;
    if (!options.screenshot.empty()) {
        if (view->saveFrameToPNG(options.screenshot)) {
            GELog("wrote %s", options.screenshot.c_str());
        } else {
            GELog("could not write the screenshot %s", options.screenshot.c_str());
            status = 1;
        }
    }
    if (!translator.quitRequested()) {
        controller.applicationWillTerminate();
    }

    // GL objects go while the context still exists.
    director->purgeDirector();
    director->setTimeSource(nullptr);
    services.destroyGLView();
    if (!options.headless) {
        SDL_Quit();
    }
    return status;
}
