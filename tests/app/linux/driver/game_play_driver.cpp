// The whole game, headless, played by a test one command at a time: the
// game starts as main starts it, and the test reads from standard output what
// the screens show and touches them through the app's own touch routing.
// Frames advance the game's clock by one refresh each; while an answer of the
// network or of the offline server is awaited no frame runs, so a wait ends
// on what the game does, however busy the machine is.
//
//     game_play_driver RESOURCES DATA_DIR WIDTH HEIGHT
//
// Commands, one a line; each is answered by one line of standard output
// beginning "@@ ok" or "@@ fail" (the game's own log shares the stream):
//   wait top ID | wait shown ID | wait label TEXT | wait gone TEXT | wait idle
//                      frames until that holds (at most kWaitFrames)
//   frames N           N frames
//   click X Y          a touch at X,Y (design points from the bottom left), then a frame
//   drag X Y DY        a finger down at X,Y, moved by DY points (up when positive) a
//                      frame a step, then lifted
//   tap TEXT           a touch at the middle of the topmost visible label that reads TEXT
//   labels             "ok" and the visible labels' texts as a JSON list
//   screens            "ok" and the shown screens' ids, bottom first
//   me                 "ok" and the player's account as JSON
//   shot FILE          the last frame as a PNG
//   quit               ends the game as the platform ends it

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/linux/AppController.h"
#include "app/linux/AppEventRouter.h"
#include "app/linux/LinuxAppServices.h"
#include "app/linux/LinuxDevicePlatform.h"
#include "app/linux/SteppedClock.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GENode.h"
#include "engine/core/GEScene.h"
#include "engine/extensions/GEHttpClient.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/linux/CADisplayLink.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/platform/linux/RefreshPacer.h"
#include "engine/render/GELabelProtocol.h"
#include "game/account/TWLSocialManager.h"
#include "game/app/installEventTargetFactories.h"
#include "game/app/installGameHooks.h"
#include "game/foundation/AppDelegate.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/net/FakeServer.h"

using namespace engine;

namespace {

AppDelegate s_application;

constexpr int kWaitFrames = 6000;
constexpr auto kAnswerCeiling = std::chrono::seconds(60);
constexpr int kInjectedTouchId = 0x7fff0002;
// Frames without anything awaited before the game counts as idle.
constexpr int kIdleFrames = 30;

bool awaitingAnswer() {
    return extension::GEHttpClient::getInstance()->pendingCount() > 0 ||
           VRKLibrary::FakeServer::getQueuedCount() > 0;
}

// Blocks until an awaited answer can be handed on in the next frame, or nothing is awaited.
void holdForAnswers() {
    auto* client = extension::GEHttpClient::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + kAnswerCeiling;
    while (std::chrono::steady_clock::now() < deadline) {
        const bool http = client->pendingCount() > 0 && !client->hasFinishedTransfer();
        if (!http && VRKLibrary::FakeServer::getUnansweredCount() == 0) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string jsonText(const std::string& text) {
    std::string quoted = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

bool shownOnScreen(GENode* node) {
    for (GENode* at = node; at != nullptr; at = at->getParent()) {
        if (!at->isVisible()) {
            return false;
        }
    }
    return node->isRunning();
}

struct VisibleLabel {
    std::string text;
    GEPoint middle;
};

void collectLabels(GENode* node, std::vector<VisibleLabel>& found) {
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    if (auto* label = dynamic_cast<GELabelProtocol*>(node)) {
        const char* text = label->getString();
        if (text != nullptr && *text != '\0' && shownOnScreen(node)) {
            const GESize& size = node->getContentSize();
            found.push_back({text, node->convertToWorldSpace(GEPoint(size.width / 2, size.height / 2))});
        }
    }
    if (GEArray* children = node->getChildren()) {
        for (GEObject* child : *children) {
            collectLabels(dynamic_cast<GENode*>(child), found);
        }
    }
}

std::vector<VisibleLabel> visibleLabels() {
    std::vector<VisibleLabel> found;
    collectLabels(GEDirector::sharedDirector()->getRunningScene(), found);
    return found;
}

std::vector<int> shownScreens() {
    std::vector<int> ids;
    if (auto* screens = TWLEventTargetManager::existingInstance()) {
        for (VRKLibrary::VRKEventTarget* target : screens->getShownTargets()) {
            ids.push_back(target->targetId);
        }
    }
    return ids;
}

class Driver {
public:
    Driver(SteppedClock& clock, AppEventRouter& router, EAGLView& view) : m_clock(clock), m_router(router), m_view(view) {}

    void frame() {
        holdForAnswers();
        m_clock.advance(RefreshPacer::kRefreshPeriod);
        DisplayRunLoop::mainRunLoop().refresh();
    }

    // Frames until the condition holds; false after kWaitFrames.
    bool until(const std::function<bool()>& done) {
        for (int count = 0; count < kWaitFrames; ++count) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }

    void touch(float x, float y) {
        float viewX = x;
        float viewY = y;
        toView(&viewX, &viewY);
        m_router.touchesBegan(1, &kInjectedTouchId, &viewX, &viewY);
        m_router.touchesEnded(1, &kInjectedTouchId, &viewX, &viewY);
        frame();
    }

    // A finger put down at x,y and moved by dy design points in small steps,
    // a frame each, then lifted: a list pulled down past its top.
    void drag(float x, float y, float dy) {
        float viewX = x;
        float viewY = y;
        toView(&viewX, &viewY);
        m_router.touchesBegan(1, &kInjectedTouchId, &viewX, &viewY);
        frame();
        const int steps = static_cast<int>(std::fabs(dy) / 2.0f) + 1;
        for (int step = 1; step <= steps; ++step) {
            float movedX = x;
            float movedY = y + dy * static_cast<float>(step) / static_cast<float>(steps);
            toView(&movedX, &movedY);
            m_router.touchesMoved(1, &kInjectedTouchId, &movedX, &movedY);
            frame();
            viewX = movedX;
            viewY = movedY;
        }
        m_router.touchesEnded(1, &kInjectedTouchId, &viewX, &viewY);
        frame();
    }

    // Design points from the bottom left to the view's points from the top left.
    static void toView(float* x, float* y) {
        GEEGLView* view = GEEGLView::sharedOpenGLView();
        *y = GEDirector::sharedDirector()->getWinSize().height - *y;
        if (!view->isRetinaEnabled()) {
            *x *= view->getScaleX();
            *y *= view->getScaleY();
        }
        *x += view->getViewPortRect().origin.x;
        *y += view->getViewPortRect().origin.y;
    }

    std::string run(const std::string& line);

private:
    SteppedClock& m_clock;
    AppEventRouter& m_router;
    EAGLView& m_view;
};

bool hasLabel(const std::string& text) {
    for (const VisibleLabel& label : visibleLabels()) {
        if (label.text == text) {
            return true;
        }
    }
    return false;
}

std::string describeState() {
    std::string ids;
    for (int id : shownScreens()) {
        ids += " " + std::to_string(id);
    }
    return "screens" + ids;
}

std::string Driver::run(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::string rest;
    std::getline(words >> std::ws, rest);
    if (command == "wait") {
        std::istringstream what(rest);
        std::string kind;
        what >> kind;
        std::string argument;
        std::getline(what >> std::ws, argument);
        std::function<bool()> done;
        int quiet = 0;
        if (kind == "top") {
            const int id = std::atoi(argument.c_str());
            done = [id] { return !shownScreens().empty() && shownScreens().back() == id; };
        } else if (kind == "shown") {
            const int id = std::atoi(argument.c_str());
            done = [id] {
                for (int shown : shownScreens()) {
                    if (shown == id) {
                        return true;
                    }
                }
                return false;
            };
        } else if (kind == "label") {
            done = [argument] { return hasLabel(argument); };
        } else if (kind == "gone") {
            done = [argument] { return !hasLabel(argument); };
        } else if (kind == "idle") {
            done = [&quiet] {
                quiet = awaitingAnswer() ? 0 : quiet + 1;
                return quiet > kIdleFrames;
            };
        } else {
            return "fail unknown wait " + kind;
        }
        return until(done) ? "ok" : "fail timed out waiting for " + rest + "; " + describeState();
    }
    if (command == "frames") {
        for (int count = std::atoi(rest.c_str()); count > 0; --count) {
            frame();
        }
        return "ok";
    }
    if (command == "click") {
        std::istringstream at(rest);
        float x = 0;
        float y = 0;
        if (!(at >> x >> y)) {
            return "fail click X Y";
        }
        touch(x, y);
        return "ok";
    }
    if (command == "drag") {
        std::istringstream at(rest);
        float x = 0;
        float y = 0;
        float dy = 0;
        if (!(at >> x >> y >> dy)) {
            return "fail drag X Y DY";
        }
        drag(x, y, dy);
        return "ok";
    }
    if (command == "tap") {
        const std::vector<VisibleLabel> labels = visibleLabels();
        for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
            if (label->text == rest) {
                touch(label->middle.x, label->middle.y);
                return "ok";
            }
        }
        return "fail no visible label reads " + rest + "; " + describeState();
    }
    if (command == "labels") {
        std::string list;
        for (const VisibleLabel& label : visibleLabels()) {
            list += (list.empty() ? "" : ", ") + jsonText(label.text);
        }
        return "ok [" + list + "]";
    }
    if (command == "screens") {
        std::string list;
        for (int id : shownScreens()) {
            list += (list.empty() ? "" : ", ") + std::to_string(id);
        }
        return "ok [" + list + "]";
    }
    if (command == "me") {
        VRKLibrary::TWLSocialUser* me = VRKLibrary::TWLSocialManager::getInstance()->getMe();
        if (me == nullptr) {
            return "ok null";
        }
        std::ostringstream json;
        json << "{\"memberSeq\": " << me->getMemberSeq() << ", \"loginType\": " << me->getLoginType()
             << ", \"level\": " << me->getLevel() << ", \"coins\": " << me->getCoins() << ", \"gems\": "
             << me->getGems() << ", \"lives\": " << me->getLifeCount() << ", \"mailBoxCount\": "
             << me->getMailBoxCount() << ", \"currentScore\": " << me->getCurrentScore()
             << ", \"character\": " << me->getLastUsedCharacterSeq() << ", \"pet\": " << me->getLastUsedPetSeq()
             << ", \"nickName\": " << jsonText(me->getNickName()) << "}";
        return "ok " + json.str();
    }
    if (command == "shot") {
        return m_view.saveFrameToPNG(rest) ? "ok" : "fail no screenshot";
    }
    return "fail unknown command " + command;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: game_play_driver RESOURCES DATA_DIR WIDTH HEIGHT\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    PlatformDirectories::setResourceRoot(argv[1]);
    PlatformDirectories::setDataHome(argv[2]);
    static LinuxDevicePlatform device;
    VRKLibrary::VRKDevicePlatform::install(&device);
    VRKLibrary::installEventTargetFactories();
    VRKLibrary::installGameHooks();

    GEDirector* director = GEDirector::sharedDirector();
    SteppedClock clock;
    director->setTimeSource([&clock](GETimeValue* value) { clock.read(value); });
    LinuxAppServices services(EAGLView::Backend::Headless, std::atoi(argv[3]), std::atoi(argv[4]));
    AppController controller(services);
    controller.applicationDidFinishLaunchingWithOptions(nullptr);
    EAGLView* view = services.glView();
    if (view == nullptr) {
        std::fprintf(stderr, "game_play_driver: no GL view could be made\n");
        return 1;
    }
    AppEventRouter router(controller);
    Driver driver(clock, router, *view);

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit") {
            break;
        }
        const std::string answer = driver.run(line);
        std::printf("@@ %s\n", answer.c_str());
        std::fflush(stdout);
    }
    controller.applicationWillTerminate();
    director->purgeDirector();
    director->setTimeSource(nullptr);
    services.destroyGLView();
    std::printf("@@ ok bye\n");
    std::fflush(stdout);
    return 0;
}
