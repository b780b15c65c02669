#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "app/linux/LaunchFolders.h"
#include "app/linux/LinuxAppServices.h"
#include "app/linux/LinuxDevicePlatform.h"
#include "app/linux/ScriptedPlay.h"
#include "app/linux/SteppedClock.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GETransitionScene.h"
#include "engine/extensions/GEHttpClient.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GELogDebug.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/TerminationRequest.h"
#include "engine/platform/linux/CADisplayLink.h"
#include "engine/platform/linux/HeadlessEGLBackend.h"
#include "game/devscreens/DevScreenStart.h"
#include "game/foundation/AppDelegate.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/net/FakeServer.h"
#include "game/net/TWLTimeManager.h"
#include "engine/platform/linux/RefreshPacer.h"
#include "engine/platform/linux/SDLEventTranslator.h"
#include "engine/platform/linux/SDLWindowBackend.h"
#include "game/app/installEventTargetFactories.h"
#include "game/app/installGameHooks.h"

using namespace engine;

namespace {

// The game's application object exists before main runs, as the engine expects.
AppDelegate s_application;

// Injected touches take an identity no real finger gets.
constexpr int kInjectedTouchId = 0x7fff0001;
// Headless frames take no real time, so an HTTP answer (or the offline
// server's, which comes at its own pace) could miss every one of them: while
// one is awaited, each frame waits a little, never more than the budget in all.
constexpr auto kNetworkWaitPerFrame = std::chrono::milliseconds(5);
constexpr auto kNetworkWaitBudget = std::chrono::seconds(10);
// The offline server answers one request a tick; no single wait runs longer.
constexpr auto kOfflineAnswerHold = std::chrono::seconds(5);
// The offline server's tick when no frame can pass during it.
constexpr auto kHeadlessOfflineTick = std::chrono::milliseconds(1);

// The script's touches before this frame, from design points (bottom left) to
// the view points a window reports, through the inverse of the view's touch mapping.
void injectClicks(ScriptedPlay& script, int refresh, AppEventRouter& router) {
    for (const ScriptedPlay::Touch& click : script.touchesBefore(refresh)) {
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

using StartTime = std::chrono::steady_clock::time_point;

// A refresh of the display; the first one also says, for developers and the
// benchmarks, how long the start-up took.
void refreshDisplay(int index, StartTime started) {
    DisplayRunLoop::mainRunLoop().refresh();
    if (index == 0) {
        const auto spent = std::chrono::steady_clock::now() - started;
        GELogDebug("the first frame is drawn, %lld ms after main began",
                   static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count()));
    }
}

// The game's clock from a fixed start, moved by the stepped frames only.
void pinDeviceClock(int start, const SteppedClock& clock) {
    TWLTimeManager* time = TWLTimeManager::getInstance();
    time->setDeviceClock([start, &clock] {
        GETimeValue now{};
        clock.read(&now);
        return static_cast<double>(start) + static_cast<double>(now.tv_sec);
    });
    time->onEnterForeground();
}

bool writeScreenshot(EAGLView& view, const std::string& path) {
    if (view.saveFrameToPNG(path)) {
        GELog("wrote %s", path.c_str());
        return true;
    }
    GELog("could not write the screenshot %s", path.c_str());
    return false;
}

// What the game shows and awaits, for the script's moments. While one scene
// fades into the next, no screen counts as shown: its picture is not yet its own.
ScriptedPlay::GameState gameState() {
    ScriptedPlay::GameState state;
    auto* screens = TWLEventTargetManager::existingInstance();
    const bool fading = dynamic_cast<GETransitionScene*>(GEDirector::sharedDirector()->getRunningScene()) != nullptr;
    if (screens != nullptr && !fading) {
        for (const VRKLibrary::VRKEventTarget* target : screens->getShownTargets()) {
            state.shownScreens.push_back(target->targetId);
        }
    }
    state.awaitingAnswer = awaitingNetworkAnswer();
    return state;
}

// One frame of a scripted play, and the pictures the script takes of it;
// false when one could not be written.
bool playFrame(int refresh, ScriptedPlay& script, StartTime started, EAGLView& view) {
    refreshDisplay(refresh, started);
    bool written = true;
    for (const std::string& file : script.afterFrame(refresh + 1, gameState())) {
        written = writeScreenshot(view, file) && written;
    }
    return written;
}

// A moment of the script that never came fails the run, saying which.
bool everyMomentCame(const ScriptedPlay& script, int framesDrawn) {
    const std::vector<std::string> missed = script.missedMoments();
    for (const std::string& moment : missed) {
        GELog("the run ended after frame %d before %s", framesDrawn, moment.c_str());
    }
    return missed.empty();
}

// With a backend given, the frames nobody reads go to its one-pixel target:
// only the last frame and those the script reads are shaded. False when a
// picture could not be written or a moment of the script never came.
bool runHeadless(int refreshes, SteppedClock& clock, ScriptedPlay& script, AppEventRouter& router,
                 StartTime started, HeadlessEGLBackend* unreadFrames, EAGLView& view) {
    bool written = true;
    auto networkWait = std::chrono::steady_clock::duration::zero();
    int refresh = 0;
    for (; refresh < refreshes && !script.hasEnded() && !TerminationRequest::isRequested(); ++refresh) {
        injectClicks(script, refresh, router);
        // The offline server answers on its own thread, a tick apart: the frame
        // waits for its answer, so scripted clicks meet the same screens however
        // busy the machine is.
        holdForOfflineAnswers();
        if (networkWait < kNetworkWaitBudget && awaitingNetworkAnswer()) {
            std::this_thread::sleep_for(kNetworkWaitPerFrame);
            networkWait += kNetworkWaitPerFrame;
        }
        clock.advance(RefreshPacer::kRefreshPeriod);
        const bool read = refresh + 1 == refreshes || script.mayReadFrame(refresh);
        if (read) {
            resetNumberOfDraws();
        }
        // Where the one-pixel target cannot be had, every frame is shaded.
        if (unreadFrames != nullptr && !unreadFrames->setFramesUnread(!read)) {
            unreadFrames = nullptr;
        }
        written = playFrame(refresh, script, started, view) && written;
    }
    if (unreadFrames != nullptr) {
        unreadFrames->setFramesUnread(false);
    }
    // For developers and the benchmarks: what the frame last shown cost GL.
    GELogDebug("the last frame made %lu draw calls", getNumberOfDraws());
    return everyMomentCame(script, refresh) && written;
}

// Every screen in turn, as a direct start shows it, its last frame saved.
bool runScreenTour(const std::string& folder, int refreshes, EAGLView& view, SteppedClock& clock,
                   AppEventRouter& router, StartTime started, HeadlessEGLBackend* unreadFrames) {
    for (int id = 0; id < VRKLibrary::ScreenId::kCount; ++id) {
        // Everything logged up to the next such line belongs to this screen.
        GELog("screen tour: screen %d", id);
        if (id > 0) {
            VRKLibrary::showDirectStart(id);
        }
        ScriptedPlay nothingScripted;
        runHeadless(refreshes, clock, nothingScripted, router, started, unreadFrames, view);
        const std::string path = folder + "/screen-" + std::to_string(id) + ".png";
        if (!view.saveFrameToPNG(path)) {
            GELog("could not write the screenshot %s", path.c_str());
            return false;
        }
    }
    return true;
}

// Until the player closes the window, the script ends, or for the given
// number of refreshes. False when a moment of the script never came.
bool runWindowed(int refreshes, EAGLView& view, SDLEventTranslator& translator, ScriptedPlay& script,
                 AppEventRouter& router, StartTime started) {
    auto* window = dynamic_cast<SDLWindowBackend*>(view.backend());
    RefreshPacer pacer(window != nullptr && window->hasVsync());
    int refresh = 0;
    for (; (refreshes < 0 || refresh < refreshes) && !script.hasEnded() && !TerminationRequest::isRequested();
         ++refresh) {
        injectClicks(script, refresh, router);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            translator.setMultipleTouchEnabled(view.isMultipleTouchEnabled());
            translator.translate(event);
        }
        if (translator.quitRequested()) {
            return true;
        }
        const unsigned long presentsBefore = window != nullptr ? window->presentCount() : 0;
        playFrame(refresh, script, started, view);
        pacer.endRefresh(window != nullptr && window->presentCount() != presentsBefore);
    }
    return everyMomentCame(script, refresh);
}

}  // namespace

int main(int argc, char** argv) {
    const StartTime started = std::chrono::steady_clock::now();
    // SIGTERM and SIGINT end the game at the next frame, as a quit does; SDL
    // must not put handlers of its own over these.
    TerminationRequest::install();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    CommandLineOptions options;
    std::string error;
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(),
                     CommandLineOptions::usage(PlatformDirectories::resourceRoot()).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLineOptions::usage(PlatformDirectories::resourceRoot()).c_str(), stdout);
        return 0;
    }
    const LaunchEnvironment environment = LaunchEnvironment::current();
    if (!options.headless) {
        const std::string problem = environment.windowProblem();
        if (!problem.empty()) {
            std::fprintf(stderr, "game: %s\n", problem.c_str());
            return 1;
        }
    } else if (const std::string failure = HeadlessEGLBackend::driverProblem(options.width, options.height);
               !failure.empty()) {
        std::fprintf(stderr, "game: %s\n", environment.headlessGLProblem(failure).c_str());
        return 1;
    }
    std::ifstream alsaCardList("/proc/asound/cards");
    const std::string alsaCards((std::istreambuf_iterator<char>(alsaCardList)), std::istreambuf_iterator<char>());
    const bool soundOutput = options.headless || environment.hasSoundOutput(alsaCards, [](const std::string& path) {
        std::error_code error;
        return std::filesystem::exists(path, error);
    });
    if (const std::string driver = environment.audioDriverFor(options.headless, soundOutput); !driver.empty()) {
        if (!soundOutput) {
            std::fprintf(stderr, "game: no sound card or sound server was found; sound is off\n");
        }
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    }
    if (!options.resources.empty()) {
        PlatformDirectories::setResourceRoot(options.resources);
    }
    if (!options.dataDir.empty()) {
        PlatformDirectories::setDataHome(options.dataDir);
    }
    // Said once, before a window opens: empty screens or progress lost in silence tell a player nothing.
    std::string folderProblem = LaunchFolders::resourceRootProblem(PlatformDirectories::resourceRoot());
    if (folderProblem.empty()) {
        folderProblem = LaunchFolders::dataHomeProblem(PlatformDirectories::dataHome());
    }
    if (!folderProblem.empty()) {
        std::fprintf(stderr, "game: %s\n", folderProblem.c_str());
        return 1;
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
        if (!options.screenTour.empty()) {
            options.startScreen = 0;
        }
        std::vector<int> stack = VRKLibrary::directStartScreens(options.startScreen);
        stack.pop_back();
        AppDelegate::setStartTargetId(options.startScreen, std::move(stack));
        AppDelegate::setStartPreparation(&VRKLibrary::prepareDirectStart);
    }

    GEDirector* director = GEDirector::sharedDirector();
    SteppedClock clock;
    if (options.headless) {
        director->setTimeSource([&clock](GETimeValue* value) { clock.read(value); });
        // Headless frames stand still while the offline server holds an
        // answer, so the second it takes for each request is no game time:
        // waiting it out in real time would only idle the processor.
        VRKLibrary::FakeServer::setTickInterval(kHeadlessOfflineTick);
    }

    LinuxAppServices services(options.headless ? EAGLView::Backend::Headless : EAGLView::Backend::Window,
                              options.width, options.height);
    AppController controller(services);
    controller.applicationDidFinishLaunchingWithOptions(nullptr);
    if (options.seed >= 0) {
        std::srand(static_cast<unsigned int>(options.seed));
    }
    if (options.headless && options.clockStart >= 0) {
        pinDeviceClock(options.clockStart, clock);
    }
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

    HeadlessEGLBackend* unreadFrames =
        options.headless && !options.drawEveryFrame ? dynamic_cast<HeadlessEGLBackend*>(view->backend()) : nullptr;
    int status = 0;
    ScriptedPlay script(options);
    if (!options.screenTour.empty()) {
        status = runScreenTour(options.screenTour,
                               options.frames >= 0 ? options.frames : CommandLineOptions::kDefaultHeadlessFrames,
                               *view, clock, router, started, unreadFrames)
                     ? 0
                     : 1;
    } else if (options.headless) {
        if (!runHeadless(options.frames >= 0 ? options.frames : CommandLineOptions::kDefaultHeadlessFrames, clock,
                         script, router, started, unreadFrames, *view)) {
            status = 1;
        }
    } else if (!runWindowed(options.frames, *view, translator, script, router, started)) {
        status = 1;
    }

    if (TerminationRequest::isRequested()) {
        GELog("game: ended by %s", strsignal(TerminationRequest::signalNumber()));
    } else if (!options.screenshot.empty() && !writeScreenshot(*view, options.screenshot)) {
        status = 1;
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
