#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/linux/AppController.h"
#include "app/linux/AppEventRouter.h"
#include "app/linux/CommandLineOptions.h"
#include "app/linux/DemoAppDelegate.h"
#include "app/linux/LaunchEnvironment.h"
#include "app/linux/LinuxAppServices.h"
#include "app/linux/LinuxDevicePlatform.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "engine/extensions/GEHttpClient.h"
#include "engine/platform/GEEGLView.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/TerminationRequest.h"
#include "engine/platform/linux/CADisplayLink.h"
#include "game/devscreens/installEventTargetFactories.h"
#include "game/devscreens/installGameHooks.h"
#include "game/foundation/AppDelegate.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/net/FakeServer.h"
#include "engine/platform/linux/RefreshPacer.h"
#include "engine/platform/linux/SDLEventTranslator.h"
#include "engine/platform/linux/SDLWindowBackend.h"

using namespace engine;

namespace {

// The game's application object exists before main runs, as the engine expects.
AppDelegate s_application;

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

using Clicks = std::vector<CommandLineOptions::Click>;

// Injected touches take an identity no real finger gets.
constexpr int kInjectedTouchId = 0x7fff0001;
// Headless frames take no real time, so an HTTP answer (or the offline
// server's, which comes at its own pace) could miss every one of them: while
// one is awaited, each frame waits a little, never more than the budget in all.
constexpr auto kNetworkWaitPerFrame = std::chrono::milliseconds(5);
constexpr auto kNetworkWaitBudget = std::chrono::seconds(10);
// The offline server answers one request a tick; no single wait runs longer.
constexpr auto kOfflineAnswerHold = std::chrono::seconds(5);

// The clicks of this frame, from design points (bottom left) to the view
// points a window reports, through the inverse of the view's touch mapping.
void injectClicks(const Clicks& clicks, int refresh, AppEventRouter& router) {
    for (const CommandLineOptions::Click& click : clicks) {
        if (click.frame != refresh) {
            continue;
        }
        GEEGLView* view = GEEGLView::sharedOpenGLView();
        float x = click.x;
        float y = GEDirector::sharedDirector()->getWinSize().height - click.y;
        if (!view->isRetinaEnabled()) {
            x *= view->getScaleX();
            y *= view->getScaleY();
        }
        x += view->getViewPortRect().origin.x;
        y += view->getViewPortRect().origin.y;
        GELog("click at %g,%g before frame %d", static_cast<double>(click.x), static_cast<double>(click.y), refresh);
        router.touchesBegan(1, &kInjectedTouchId, &x, &y);
        router.touchesEnded(1, &kInjectedTouchId, &x, &y);
    }
}

// True while the HTTP client or the offline server has an answer to hand on.
bool awaitingNetworkAnswer() {
    auto* client = extension::GEHttpClient::getInstance();
    return !GEDirector::sharedDirector()->getScheduler()->isTargetPaused(client) ||
           VRKLibrary::FakeServer::getQueuedCount() > 0;
}

void holdForOfflineAnswers() {
    auto held = std::chrono::steady_clock::duration::zero();
    while (held < kOfflineAnswerHold && VRKLibrary::FakeServer::getUnansweredCount() > 0 &&
           !TerminationRequest::isRequested()) {
        std::this_thread::sleep_for(kNetworkWaitPerFrame);
        held += kNetworkWaitPerFrame;
    }
}

void runHeadless(int refreshes, SteppedClock& clock, const Clicks& clicks, AppEventRouter& router) {
    auto networkWait = std::chrono::steady_clock::duration::zero();
    for (int refresh = 0; refresh < refreshes && !TerminationRequest::isRequested(); ++refresh) {
        injectClicks(clicks, refresh, router);
        // The offline server answers on its own thread, a tick apart: the frame
        // waits for its answer, so scripted clicks meet the same screens however
        // busy the machine is.
        holdForOfflineAnswers();
        if (networkWait < kNetworkWaitBudget && awaitingNetworkAnswer()) {
            std::this_thread::sleep_for(kNetworkWaitPerFrame);
            networkWait += kNetworkWaitPerFrame;
        }
        clock.advance(RefreshPacer::kRefreshPeriod);
        DisplayRunLoop::mainRunLoop().refresh();
    }
}

// Until the player closes the window, or for the given number of refreshes.
void runWindowed(int refreshes, EAGLView& view, SDLEventTranslator& translator, const Clicks& clicks,
                 AppEventRouter& router) {
    auto* window = dynamic_cast<SDLWindowBackend*>(view.backend());
    RefreshPacer pacer(window != nullptr && window->hasVsync());
    for (int refresh = 0; (refreshes < 0 || refresh < refreshes) && !TerminationRequest::isRequested(); ++refresh) {
        injectClicks(clicks, refresh, router);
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
    // SIGTERM and SIGINT end the game at the next frame, as a quit does; SDL
    // must not put handlers of its own over these.
    TerminationRequest::install();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    const LaunchEnvironment environment = LaunchEnvironment::current();
    if (!options.headless) {
        const std::string problem = environment.windowProblem();
        if (!problem.empty()) {
            std::fprintf(stderr, "game: %s\n", problem.c_str());
            return 1;
        }
    }
    if (const std::string driver = environment.audioDriverFor(options.headless); !driver.empty()) {
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    }
    if (!options.resources.empty()) {
        PlatformDirectories::setResourceRoot(options.resources);
    }
    if (!options.dataDir.empty()) {
        PlatformDirectories::setDataHome(options.dataDir);
    }
    // What the game learns of the device; its identifier is kept under the data home chosen above.
    static LinuxDevicePlatform s_devicePlatform;
    VRKLibrary::VRKDevicePlatform::install(&s_devicePlatform);
    if (!options.headless) {
        // Fingers and the mouse each arrive once, as themselves.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDLWindowBackend::setKeepsPresentedFrames(!options.screenshot.empty());
    }
    // A demo's application object, made after the game's, becomes the shared application.
    std::optional<DemoAppDelegate> demo;
    if (!options.demo.empty()) {
        demo.emplace();
        demo->setDemo(options.demo);
        demo->setDemoUrl(options.demoUrl);
    } else {
        // The screens' classes live above the foundation, which registers them at launch.
        VRKLibrary::installEventTargetFactories();
        // So do the player, the run and the account that the layers below reach through hooks.
        VRKLibrary::installGameHooks();
        AppDelegate::setStartTargetId(options.startScreen);
    }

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
        runHeadless(options.frames >= 0 ? options.frames : CommandLineOptions::kDefaultHeadlessFrames, clock,
                    options.clicks, router);
    } else {
        runWindowed(options.frames, *view, translator, options.clicks, router);
    }

    int status = 0;
    if (TerminationRequest::isRequested()) {
        GELog("game: ended by %s", strsignal(TerminationRequest::signalNumber()));
    } else if (!options.screenshot.empty()) {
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
    // What changed since the last write reaches the disk, however the game ended.
    NSUserDefaults::resetStandardUserDefaults();
    GEUserDefault::purgeSharedUserDefault();

    // GL objects go while the context still exists.
    director->purgeDirector();
    director->setTimeSource(nullptr);
    services.destroyGLView();
    if (!options.headless) {
        SDL_Quit();
    }
    return status;
}
