/*
 * Drives VRKEventTargetManager over five registered ManagedScreens. It checks how the stack of
 * shown screens becomes scenes, how a screen that blocks input mutes those below it, and how
 * locks, fades, transitions and SharedOverlay holds change that. Every screen writes its builds,
 * releases, touches and the pops it sees into one shared Log, so each test compares the order of
 * events as strings. The SteppedDirector's clock moves only inside `frame()`, so a new scene or
 * transition appears only after a frame runs. `show()` goes to a fresh scene and `open()` pushes
 * onto the current one, which are the game's two ways to change screens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GELayer.h"
#include "engine/core/GEScene.h"
#include "engine/core/GESet.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDispatcher.h"
#include "engine/core/GETransitionScene.h"
#include "engine/render/GELayerColor.h"
#include "game/foundation/SharedOverlay.h"
#include "game/foundation/VRKEventTargetManager.h"
#include "tests/engine/render/RenderTestFixture.h"
#include "tests/game/foundation/ScreenTestSupport.h"

using engine::GELayer;
using engine::GENode;
using engine::GEScene;
using gametest::Log;
using VRKLibrary::SharedOverlay;
using VRKLibrary::VRKEventTarget;
using VRKLibrary::VRKEventTargetManager;

namespace {

// Length of one frame in microseconds, a tenth of a second. Fades and transitions below are
// measured in these steps.
constexpr long kTenth = 100000;

// A screen as the manager sees it: touchable, blocking the input below it or
// not, and writing its life, its touches and what it is told into a log.
class ManagedScreen : public VRKEventTarget {
public:
    // Touch is on from construction, so every shown screen can answer `touch()` unless the manager
    // mutes it.
    ManagedScreen(std::string name, bool blocks, Log* log)
        : VRKEventTarget(1.0f / 60), m_name(std::move(name)), m_blocks(blocks), m_log(log) {
        setTouchEnabled(true);
    }

    // Only P and Q return true, so only they can mute screens below them.
    bool blocksInputBelow() override { return m_blocks; }
    void buildUI() override {
        ++builds;
        m_log->push_back("build " + m_name);
    }
    // The log line comes before the objects are let go, so it records the order in which screens
    // leave.
    void releaseUI() override {
        m_log->push_back("release " + m_name);
        releaseAllObjects();
    }
    void onFixedUpdate(float) override { ++fixedSteps; }
    // The cast holds because only ManagedScreens are ever registered here.
    void onTargetPopped(VRKEventTarget* popped) override {
        m_log->push_back(m_name + " saw " + static_cast<ManagedScreen*>(popped)->m_name + " go");
    }
    // Only a touch's beginning is logged, because `touch()` sends nothing else.
    void touchesBegan(engine::GESet*, void*) override { m_log->push_back("touch " + m_name); }

    int builds = 0;
    int fixedSteps = 0;

private:
    std::string m_name;
    bool m_blocks;
    Log* m_log;
};

// The manager over a registry of named screens, with a director that draws
// into the headless view and whose clock moves only when a frame runs.
class ScreenManagerTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The director is created before the manager and reset after it in TearDown.
        stepped = std::make_unique<gametest::SteppedDirector>();
        stepped->drawIntoHeadlessView();
        manager = new VRKEventTargetManager();
        // Ids 0 to 4: two plain screens, two popups, another plain screen.
        for (const auto& [name, blocks] :
             std::vector<std::pair<std::string, bool>>{{"A", false}, {"B", false}, {"P", true}, {"Q", true}, {"C", false}}) {
            auto* screen = new ManagedScreen(name, blocks, &log);
            // Each id equals the screen's index in `screens`, which `screen(id)` relies on.
            manager->registerTarget(screen, static_cast<int>(screens.size()));
            screens.push_back(screen);
        }
    }
    void TearDown() override {
        // The screens were made with `new` here, so their own references are dropped only after
        // the manager and the director are gone.
        manager->release();
        stepped.reset();
        for (ManagedScreen* screen : screens) {
            screen->release();
        }
        RenderTest::TearDown();
    }

    ManagedScreen* screen(int id) { return screens[static_cast<std::size_t>(id)]; }
    GEScene* running() { return stepped->director->getRunningScene(); }
    void frame(long microseconds = kTenth) { stepped->frame(microseconds); }

    // Goes to the screens as the game does: a new scene of exactly these.
    void show(std::initializer_list<int> ids) {
        // Clearing first makes the stack exactly `ids`. `runTargets(true)` only enters at the next
        // frame, hence `frame()`. The log is then cleared so a test sees only what follows.
        manager->clearTargets();
        for (int id : ids) {
            manager->pushTarget(id);
        }
        manager->runTargets(true);
        frame();
        log.clear();
    }
    // Opens a popup or overlay over the display.
    void open(int id) {
        // Without a new scene the pushed screen joins the running one at once, as the "build B"
        // seen before any frame shows.
        manager->pushTarget(id);
        manager->runTargets(false);
    }

    // The screens a finger reaches, as their log lines in name order.
    Log touch() {
        log.clear();
        auto* touches = new engine::GESet();
        touches->autorelease();
        auto* finger = new engine::GETouch();
        // The same point and finger for every call, so only muting decides who answers.
        finger->setTouchInfo(0, 10.0f, 10.0f);
        touches->addObject(finger);
        finger->release();
        stepped->director->getTouchDispatcher()->touchesBegan(touches, nullptr);
        Log touched;
        // Swapping takes out what the handlers logged and leaves `log` empty. Sorting hides the
        // dispatcher's order.
        touched.swap(log);
        std::sort(touched.begin(), touched.end());
        return touched;
    }

    std::vector<VRKEventTarget*> stack() const {
        // A copy, bottom first, so it can be compared after the manager changes its stack.
        return std::vector<VRKEventTarget*>(manager->getShownTargets().begin(), manager->getShownTargets().end());
    }

    Log log;
    std::unique_ptr<gametest::SteppedDirector> stepped;
    VRKEventTargetManager* manager = nullptr;
    std::vector<ManagedScreen*> screens;
};

TEST_F(ScreenManagerTest, ANewSceneHoldsTheStackBottomFirstAndEntersAtTheNextFrame) {
    manager->pushTarget(0);
    manager->pushTarget(1);
    manager->runTargets(true);
    // Before a frame there is no scene and nothing is built.
    EXPECT_EQ(running(), nullptr);
    EXPECT_TRUE(log.empty());
    frame();
    ASSERT_NE(running(), nullptr);
    ASSERT_EQ(running()->getChildren()->count(), 2u);
    EXPECT_EQ(running()->getChildren()->objectAtIndex(0), screen(0));
    EXPECT_EQ(running()->getChildren()->objectAtIndex(1), screen(1));
    EXPECT_EQ(log, (Log{"build A", "build B"}));
    EXPECT_EQ(touch(), (Log{"touch A", "touch B"}));
}

TEST_F(ScreenManagerTest, APopupOverTwoScreensMutesBothUntilItIsPopped) {
    show({0});
    open(1);
    EXPECT_EQ(log, (Log{"build B"}));
    // -1 means no blocking screen is shown; B does not block.
    EXPECT_EQ(manager->getTopBlockingId(), -1);
    open(2);
    EXPECT_EQ(manager->getTopBlockingId(), 2);
    EXPECT_EQ(screen(2)->getParent(), running());
    EXPECT_EQ(touch(), (Log{"touch P"}));
    EXPECT_TRUE(screen(0)->isTouchSuspended());
    EXPECT_TRUE(screen(1)->isTouchSuspended());

    manager->popTarget(screen(2));
    // Each screen still shown hears of the pop before P's own release runs.
    EXPECT_EQ(log, (Log{"A saw P go", "B saw P go", "release P"}));
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(1)}));
    EXPECT_EQ(manager->getTopBlockingId(), -1);
    EXPECT_EQ(screen(2)->getParent(), nullptr);
    EXPECT_EQ(touch(), (Log{"touch A", "touch B"}));
}

TEST_F(ScreenManagerTest, PoppingTheTopPopupGivesInputBackDownToTheNextPopup) {
    show({0});
    open(3);  // Q mutes A
    open(1);
    // P is topmost and blocks, so every screen below it is muted, including the blocking Q.
    open(2);  // P mutes B, Q and A
    EXPECT_EQ(touch(), (Log{"touch P"}));

    // With P gone Q is the top blocker again: B, above Q, gets input back and A stays under Q.
    manager->popTarget(screen(2));
    EXPECT_EQ(manager->getTopBlockingId(), 3);
    // B and Q have input again; A stays muted by Q.
    EXPECT_EQ(touch(), (Log{"touch B", "touch Q"}));
    EXPECT_TRUE(screen(0)->isTouchSuspended());

    // B sits above Q, so removing it leaves the muting as it was.
    manager->popTarget(screen(1));  // not the blocking one: nothing changes
    EXPECT_EQ(manager->getTopBlockingId(), 3);
    EXPECT_EQ(touch(), (Log{"touch Q"}));

    manager->popTarget(screen(3));
    EXPECT_EQ(manager->getTopBlockingId(), -1);
    EXPECT_EQ(touch(), (Log{"touch A"}));
}

TEST_F(ScreenManagerTest, PoppingAScreenAboveThePopupRestoresNothing) {
    show({0});
    open(2);
    open(1);  // over the popup, which still mutes A
    EXPECT_EQ(manager->getTopBlockingId(), 2);
    EXPECT_EQ(touch(), (Log{"touch B", "touch P"}));

    // B was opened over P and never muted; popping it leaves P's muting of A in place.
    manager->popTarget(screen(1));
    EXPECT_EQ(manager->getTopBlockingId(), 2);
    EXPECT_TRUE(screen(0)->isTouchSuspended());
    EXPECT_EQ(touch(), (Log{"touch P"}));
}

TEST_F(ScreenManagerTest, RunningAStackThatIsAllShownOnlyRecomputesTheMuting) {
    show({0, 2});
    // A is unmuted by hand to show that running an already shown stack mutes it again, building
    // nothing.
    screen(0)->restoreInputWithChildren();
    EXPECT_EQ(touch(), (Log{"touch A", "touch P"}));
    manager->runTargets(false);
    EXPECT_EQ(running()->getChildren()->count(), 2u);
    EXPECT_TRUE(log.empty());  // nothing built again
    EXPECT_EQ(manager->getTopBlockingId(), 2);
    EXPECT_EQ(touch(), (Log{"touch P"}));
}

// Each way a new scene is made mutes the screens below a blocking one once
// they have entered, and what they build on entry with them.
TEST_F(ScreenManagerTest, ANewSceneMutesTheScreensBelowItsBlockingScreen) {
    struct Case {
        const char* name;
        std::function<void(VRKEventTargetManager*)> run;
    };
    const Case cases[] = {
        {"new scene", [](VRKEventTargetManager* m) { m->runTargets(true); }},
        {"transition", [](VRKEventTargetManager* m) { m->runTargetsWithTransition(0.2f); }},
        {"fade", [](VRKEventTargetManager* m) { m->runTargetsWithFade(0.2f, engine::Color3B{0, 0, 0}); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case starts from a running scene showing C, so the switch replaces a real display.
        show({4});
        manager->clearTargets();
        manager->pushTarget(0);
        manager->pushTarget(1);
        manager->pushTarget(2);
        each.run(manager);
        // Up to ten frames, until P runs and no transition scene is current, so a switch that
        // never ends fails at the assert rather than hanging.
        for (int i = 0; i < 10 && !(screen(2)->isRunning() && dynamic_cast<engine::GETransitionScene*>(running()) == nullptr); ++i) {
            frame();
        }
        ASSERT_TRUE(screen(2)->isRunning());
        EXPECT_EQ(manager->getTopBlockingId(), 2);
        EXPECT_EQ(touch(), (Log{"touch P"}));
        EXPECT_TRUE(screen(0)->isTouchSuspended());
        EXPECT_TRUE(screen(1)->isTouchSuspended());

        manager->popTarget(screen(2));
        EXPECT_EQ(manager->getTopBlockingId(), -1);
        EXPECT_EQ(touch(), (Log{"touch A", "touch B"}));
    }
}

TEST_F(ScreenManagerTest, ANewSceneOverAPopupKeepsItBlocking) {
    show({0});
    open(2);
    ASSERT_EQ(manager->getTopBlockingId(), 2);
    log.clear();
    // The stack is unchanged, yet a new scene releases both screens from the old one before
    // building them again.
    manager->runTargets(true);
    frame();
    EXPECT_EQ(manager->getTopBlockingId(), 2);
    // Both were built again in the new scene; only the popup takes touches.
    EXPECT_EQ(log, (Log{"release A", "release P", "build A", "build P"}));
    EXPECT_EQ(touch(), (Log{"touch P"}));
    manager->popTarget(screen(2));
    EXPECT_EQ(touch(), (Log{"touch A"}));
}

TEST_F(ScreenManagerTest, AMutingMeantForAStackReplacedBeforeItShowedIsDropped) {
    show({4});
    manager->clearTargets();
    manager->pushTarget(0);
    manager->pushTarget(2);
    // This first request is replaced before any frame, and the muting it would cause must not
    // reach A.
    manager->runTargets(true);
    // Replaced in the same frame by A alone, which must take touches.
    manager->clearTargets();
    manager->pushTarget(0);
    manager->runTargets(true);
    frame();
    EXPECT_EQ(manager->getTopBlockingId(), -1);
    EXPECT_EQ(touch(), (Log{"touch A"}));
}

TEST_F(ScreenManagerTest, EverythingIsInertWhileLockedAndTheStackIsKept) {
    show({0});
    open(2);
    GEScene* scene = running();
    const std::vector<VRKEventTarget*> before = stack();
    log.clear();

    // Locks nest: two locks and one unlock leave the manager locked.
    manager->lock();
    manager->lock();
    manager->unlock();
    ASSERT_TRUE(manager->isLocked());
    // Every call from here to `registerTarget` is ignored while locked, even a registration.
    manager->pushTarget(1);
    manager->runTargets(false);
    manager->popTarget(screen(2));
    manager->clearTargets();
    manager->pushTarget(4);
    manager->runTargets(true);
    manager->runTargetsWithFade(0.2f, engine::Color3B{255, 0, 0});
    manager->runTargetsWithTransition(0.2f);
    auto* late = new ManagedScreen("late", false, &log);
    manager->registerTarget(late, 5);
    frame();
    frame();

    EXPECT_EQ(stack(), before);
    EXPECT_EQ(manager->getTopBlockingId(), 2);
    EXPECT_EQ(manager->getRegistry().size(), 5u);
    // The refused registration leaves `late` with id -1.
    EXPECT_EQ(late->targetId, -1);
    EXPECT_EQ(manager->getFadeLayer(), nullptr);
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(screen(2)->getParent(), scene);
    EXPECT_TRUE(log.empty());

    // Unbalanced unlocks stop at 0.
    manager->unlock();
    manager->unlock();
    EXPECT_FALSE(manager->isLocked());
    manager->lock();
    EXPECT_TRUE(manager->isLocked());
    manager->unlock();
    EXPECT_EQ(stack(), before);
    // Once unlocked the kept stack works as before.
    manager->popTarget(screen(2));
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0)}));
    // `late` was never taken into the registry, so the test drops it.
    late->release();
}

TEST_F(ScreenManagerTest, ScreensCarriedOverKeepWorkingAfterTheOldSceneIsGone) {
    show({0, 1});
    GEScene* old = running();
    // The test's own reference lets the old scene's count be read after the switch.
    old->retain();
    manager->clearTargets();
    manager->pushTarget(1);
    manager->pushTarget(4);
    manager->runTargets(true);
    frame();
    // The old scene let its screens go in its exit; only the test holds it now.
    EXPECT_NE(running(), old);
    EXPECT_EQ(old->retainCount(), 1u);
    old->release();

    // The old scene releases all its screens before the new one builds, even B, which is in both.
    EXPECT_EQ(log, (Log{"release A", "release B", "build B", "build C"}));
    EXPECT_EQ(screen(1)->getParent(), running());
    EXPECT_EQ(screen(0)->getParent(), nullptr);
    EXPECT_EQ(running()->getChildren()->count(), 2u);
    // B's timers and input survived the discarded scene.
    const int steps = screen(1)->fixedSteps;
    // Two more frames must add fixed steps, proving B's schedule runs in the new scene.
    frame();
    frame();
    EXPECT_GT(screen(1)->fixedSteps, steps);
    EXPECT_EQ(touch(), (Log{"touch B", "touch C"}));
    // And it can still leave the new scene as a popup would.
    manager->popTarget(screen(1));
    EXPECT_EQ(screen(1)->getParent(), nullptr);
    EXPECT_EQ(running()->getChildren()->count(), 1u);
}

TEST_F(ScreenManagerTest, TwoNewScenesInOneFrameShowTheLastStack) {
    show({0});
    // A first request for a new scene, superseded before any frame runs.
    manager->pushTarget(1);
    manager->runTargets(true);
    manager->clearTargets();
    manager->pushTarget(1);
    manager->pushTarget(4);
    // Only this last stack is used by the scene that enters at the next frame; A, only in the
    // first request, gets no parent.
    manager->runTargets(true);
    frame();
    ASSERT_EQ(running()->getChildren()->count(), 2u);
    EXPECT_EQ(screen(1)->getParent(), running());
    EXPECT_EQ(screen(4)->getParent(), running());
    EXPECT_EQ(screen(0)->getParent(), nullptr);
    EXPECT_EQ(touch(), (Log{"touch B", "touch C"}));
}

// A popup opened in the frame that a new scene was asked for (an answer that
// came before the switch) shows in the new scene, built once, and alone takes
// the touches; in the old scene it left with it and the stack kept its id.
TEST_F(ScreenManagerTest, APopupOpenedBeforeANewSceneIsUpShowsInIt) {
    struct Case {
        const char* name;
        std::function<void(VRKEventTargetManager*)> run;
        // Frames run before the popup opens. Two frames of 0.1 s put the 0.6 s transition a third
        // of the way in; with 0 frames the switch is still waiting.
        int framesBefore;
    };
    const Case cases[] = {
        {"new scene waiting", [](VRKEventTargetManager* m) { m->runTargets(true); }, 0},
        {"transition waiting", [](VRKEventTargetManager* m) { m->runTargetsWithTransition(0.4f); }, 0},
        {"transition under way", [](VRKEventTargetManager* m) { m->runTargetsWithTransition(0.6f); }, 2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        show({4});
        manager->clearTargets();
        manager->pushTarget(0);
        manager->pushTarget(1);
        each.run(manager);
        for (int i = 0; i < each.framesBefore; ++i) {
            frame();
        }
        // Confirms the setup: a transition scene is current exactly when frames have run.
        ASSERT_EQ(dynamic_cast<engine::GETransitionScene*>(running()) != nullptr, each.framesBefore > 0);
        log.clear();
        open(2);
        // Until the new scene has replaced the transition, and a frame more.
        for (int i = 0; i < 20 && (running() == nullptr || screen(0)->getParent() != running()); ++i) {
            frame();
        }
        frame();
        ASSERT_EQ(dynamic_cast<engine::GETransitionScene*>(running()), nullptr);
        EXPECT_EQ(screen(2)->getParent(), running());
        EXPECT_TRUE(screen(2)->isRunning());
        // P is built once in the new scene and never released with the old one.
        EXPECT_EQ(std::count(log.begin(), log.end(), "build P"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "release P"), 0);
        EXPECT_EQ(manager->getTopBlockingId(), 2);
        EXPECT_EQ(touch(), (Log{"touch P"}));
        EXPECT_TRUE(screen(0)->isTouchSuspended());
        EXPECT_TRUE(screen(1)->isTouchSuspended());

        manager->popTarget(screen(2));
        EXPECT_EQ(touch(), (Log{"touch A", "touch B"}));
    }
}

// How far a fade has come: the layer's opacity, or -1 without a layer.
int fadeOpacity(VRKEventTargetManager* manager) {
    // -1 tells "no layer" apart from a layer faded to 0.
    return manager->getFadeLayer() != nullptr ? manager->getFadeLayer()->getOpacity() : -1;
}

TEST_F(ScreenManagerTest, AFadeCoversTheSwitchAndThenGoes) {
    show({0});
    manager->clearTargets();
    manager->pushTarget(1);
    // A 1.0 s fade switches at its midpoint, 0.5 s. After three 0.1 s frames it is partly opaque
    // and B is not yet shown.
    manager->runTargetsWithFade(1.0f, engine::Color3B{255, 0, 0});
    ASSERT_NE(manager->getFadeLayer(), nullptr);
    EXPECT_EQ(manager->getFadeLayer()->getParent(), running());
    EXPECT_EQ(manager->getFadeLayer()->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_FLOAT_EQ(manager->getFadeHalfDuration(), 0.5f);
    frame();
    frame();
    frame();
    EXPECT_GT(fadeOpacity(manager), 0);
    EXPECT_LT(fadeOpacity(manager), 255);
    EXPECT_EQ(screen(1)->getParent(), nullptr);  // the old display until the midpoint

    GEScene* old = running();
    // Up to ten frames, until B has a parent, which marks the midpoint.
    for (int i = 0; i < 10 && screen(1)->getParent() == nullptr; ++i) {
        frame();
    }
    // At the midpoint the layer went onto the new top screen, opaque.
    ASSERT_NE(manager->getFadeLayer(), nullptr);
    EXPECT_EQ(manager->getFadeLayer()->getParent(), screen(1));
    // At the midpoint the layer sits on B fully opaque, so the window's centre is pure red.
    EXPECT_EQ(pixelAt(32, 24), (enginetest::RGBA{255, 0, 0, 255}));
    frame();
    // The new scene replaces the old one a frame after the midpoint.
    EXPECT_NE(running(), old);
    EXPECT_EQ(screen(1)->getParent(), running());
    EXPECT_GT(fadeOpacity(manager), 0);

    for (int i = 0; i < 10 && manager->getFadeLayer() != nullptr; ++i) {
        frame();
    }
    EXPECT_EQ(manager->getFadeLayer(), nullptr);
    EXPECT_EQ(screen(1)->getChildren()->count(), 3u);  // its layers only
    frame();
    // With the layer gone B draws nothing there, so the pixel is black.
    EXPECT_EQ(pixelAt(32, 24), (enginetest::RGBA{0, 0, 0, 255}));
    EXPECT_EQ(touch(), (Log{"touch B"}));
}

TEST_F(ScreenManagerTest, AFadeBackToTheScreenShownEndsToo) {
    show({0});
    // The stack is unchanged, yet the fade still switches: A is built a second time and the layer
    // still goes.
    manager->runTargetsWithFade(0.4f, engine::Color3B{0, 0, 0});
    for (int i = 0; i < 20 && manager->getFadeLayer() != nullptr; ++i) {
        frame();
    }
    EXPECT_EQ(manager->getFadeLayer(), nullptr);
    EXPECT_EQ(screen(0)->getParent(), running());
    EXPECT_EQ(screen(0)->builds, 2);
    EXPECT_EQ(screen(0)->getChildren()->count(), 3u);
}

TEST_F(ScreenManagerTest, AFadeWhoseMidpointFallsWhileLockedFadesBackOverTheOldDisplay) {
    for (const bool unlockBeforeTheEnd : {true, false}) {
        SCOPED_TRACE(unlockBeforeTheEnd ? "unlocked before the end" : "still locked at the end");
        show({0});
        GEScene* scene = running();
        manager->clearTargets();
        manager->pushTarget(1);
        manager->runTargetsWithFade(1.0f, engine::Color3B{255, 255, 255});
        engine::GELayerColor* layer = manager->getFadeLayer();
        // The lock comes before the 0.5 s midpoint, so the switch there is skipped.
        manager->lock();
        int brightest = 0;
        // Eight 0.1 s frames reach 0.8 s, past the midpoint, while `brightest` records the peak
        // opacity.
        for (int i = 0; i < 8; ++i) {
            frame();
            brightest = std::max(brightest, fadeOpacity(manager));
        }
        // Past the midpoint: nothing switched and the colour is going again.
        EXPECT_EQ(running(), scene);
        EXPECT_EQ(screen(1)->getParent(), nullptr);
        EXPECT_EQ(layer->getParent(), scene);
        EXPECT_LT(fadeOpacity(manager), brightest);
        if (unlockBeforeTheEnd) {
            manager->unlock();
        }
        // Six more frames bring the total to 1.4 s, past the 1.0 s fade.
        for (int i = 0; i < 6; ++i) {
            frame();
        }
        EXPECT_EQ(running(), scene);
        if (unlockBeforeTheEnd) {
            EXPECT_EQ(manager->getFadeLayer(), nullptr);
            // Only A is left in the scene; the fade layer has been removed.
            EXPECT_EQ(scene->getChildren()->count(), 1u);
        } else {
            // The layer stays, invisible, until the next fade replaces it.
            EXPECT_EQ(manager->getFadeLayer(), layer);
            // Still locked at the end, the layer stays at opacity 0.
            EXPECT_EQ(fadeOpacity(manager), 0);
            manager->unlock();
            manager->runTargetsWithFade(0.2f, engine::Color3B{0, 0, 0});
            EXPECT_NE(manager->getFadeLayer(), nullptr);
            // The old layer was replaced: only A and the new fade are in the scene.
            EXPECT_EQ(scene->getChildren()->count(), 2u);  // A and the new fade
            for (int i = 0; i < 6; ++i) {
                frame();
            }
            EXPECT_EQ(manager->getFadeLayer(), nullptr);
        }
    }
}

TEST_F(ScreenManagerTest, AFadeWithNothingToShowCreatesNothing) {
    show({0});
    manager->clearTargets();
    // An empty stack gets no fade layer; the transition that follows leaves A shown too.
    manager->runTargetsWithFade(0.5f, engine::Color3B{255, 0, 0});
    EXPECT_EQ(manager->getFadeLayer(), nullptr);
    EXPECT_EQ(running()->getChildren()->count(), 1u);
    manager->runTargetsWithTransition(0.5f);
    frame();
    EXPECT_EQ(screen(0)->getParent(), running());
}

TEST_F(ScreenManagerTest, AFadeBeforeAnySceneRunsIsNeverShown) {
    manager->pushTarget(0);
    // With no running scene the layer is made but has no parent, and a frame still starts no
    // scene.
    manager->runTargetsWithFade(0.5f, engine::Color3B{255, 0, 0});
    ASSERT_NE(manager->getFadeLayer(), nullptr);
    EXPECT_EQ(manager->getFadeLayer()->getParent(), nullptr);
    frame();
    EXPECT_EQ(running(), nullptr);
}

TEST_F(ScreenManagerTest, ATransitionShowsTheStackAndAScreenKeptThroughItStaysAlive) {
    show({0, 1});
    manager->clearTargets();
    manager->pushTarget(0);
    manager->pushTarget(4);
    // A is in both stacks, so it leaves the old scene at once, as the log shows before any frame.
    manager->runTargetsWithTransition(0.4f);
    // A screen that stays leaves the old scene at once and enters the new one.
    EXPECT_EQ(log, (Log{"release A"}));
    frame();
    EXPECT_NE(dynamic_cast<engine::GETransitionScene*>(running()), nullptr);
    for (int i = 0; i < 10 && dynamic_cast<engine::GETransitionScene*>(running()) != nullptr; ++i) {
        frame();
    }
    ASSERT_EQ(dynamic_cast<engine::GETransitionScene*>(running()), nullptr);
    // A and C are built in the new scene. B is released only when the old scene goes at the end of
    // the transition.
    EXPECT_EQ(log, (Log{"release A", "build A", "build C", "release B"}));
    EXPECT_EQ(screen(0)->getParent(), running());
    EXPECT_TRUE(screen(0)->isRunning());
    // Carried through the transition, A is still scheduled and keeps stepping.
    EXPECT_TRUE(screen(0)->updatesScheduled);
    const int steps = screen(0)->fixedSteps;
    frame();
    frame();
    EXPECT_GT(screen(0)->fixedSteps, steps);
    EXPECT_EQ(touch(), (Log{"touch A", "touch C"}));
}

TEST_F(ScreenManagerTest, NodesAddedBelowABlockingPopupAreMutedOnlyWhileOneBlocks) {
    show({0});
    // A panel with a layer two levels down.
    auto* panel = GELayer::create();
    panel->setTouchEnabled(true);
    auto* inner = GELayer::create();
    inner->setTouchEnabled(true);
    GENode* holder = GENode::create();
    holder->addChild(inner);
    panel->addChild(holder);
    screen(0)->getLayer(1)->addChild(panel);

    // With no blocking screen this does nothing. Once P blocks, it mutes the panel and the layer
    // nested two levels down.
    manager->suspendInputOf(panel);
    EXPECT_FALSE(panel->isTouchSuspended());
    open(2);
    manager->suspendInputOf(panel);
    EXPECT_TRUE(panel->isTouchSuspended());
    EXPECT_TRUE(inner->isTouchSuspended());
}

TEST_F(ScreenManagerTest, TheRegistryKeepsIdsAndPositionsTogether) {
    // Each id gives back its screen, and the screen holds the same id.
    for (int id = 0; id < 5; ++id) {
        EXPECT_EQ(manager->getTarget(id), screen(id));
        EXPECT_EQ(screen(id)->targetId, id);
    }
    EXPECT_EQ(manager->getTarget(5), nullptr);
    EXPECT_EQ(manager->getTarget(-1), nullptr);
    // A wrong id or a second registration is refused.
    auto* extra = new ManagedScreen("extra", false, &log);
    // With five screens registered, 7 is refused, as are a screen registered a second time and
    // null; 5 is then taken.
    manager->registerTarget(extra, 7);
    manager->registerTarget(screen(1), 5);
    manager->registerTarget(nullptr, 5);
    EXPECT_EQ(manager->getRegistry().size(), 5u);
    EXPECT_EQ(extra->targetId, -1);
    manager->registerTarget(extra, 5);
    EXPECT_EQ(manager->getTarget(5), extra);
    EXPECT_EQ(extra->targetId, 5);
    // Pushing an id nobody has changes nothing.
    manager->pushTarget(9);
    EXPECT_TRUE(manager->getShownTargets().empty());
    extra->release();
}

// Q stands for the network wait, which whoever waits for an answer holds.
TEST_F(ScreenManagerTest, ASharedOverlayStaysWhileOneHolderIsLeftAndGoesWithTheLast) {
    // Holders are told apart by address: `first` and `second` hold the same value but are
    // different objects.
    SharedOverlay wait(*manager, 3);
    const int first = 0;
    const int second = 0;
    show({0});
    wait.hold(&first);
    wait.hold(&second);
    // A repeated hold by the same holder does not stack: one release below removes it.
    wait.hold(&second);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(3)})) << "shown once";
    frame();

    // Repeated releases and a release by a stranger leave Q up while `second` still holds it.
    wait.release(&first);
    wait.release(&first);
    const int stranger = 0;
    wait.release(&stranger);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(3)})) << "the second still waits";
    EXPECT_EQ(touch(), (Log{"touch Q"}));
    EXPECT_TRUE(wait.isHeldBy(&second));
    EXPECT_FALSE(wait.isHeldBy(&first));

    wait.release(&second);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0)}));
    EXPECT_EQ(touch(), (Log{"touch A"}));
    // Shown by nobody's hold, as a test screen may: the first release takes it.
    open(3);
    wait.release(&stranger);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0)}));
}

TEST_F(ScreenManagerTest, AHoldComesBackOnTopOfAPopupOpenedSinceAndKeepsItWaiting) {
    SharedOverlay wait(*manager, 3);
    const int first = 0;
    const int second = 0;
    show({0});
    wait.hold(&first);
    open(2);
    frame();
    ASSERT_EQ(touch(), (Log{"touch P"}));
    // A new hold moves Q back above P, which is opened since, so P waits as well.
    wait.hold(&second);
    frame();
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(2), screen(3)}));
    EXPECT_EQ(touch(), (Log{"touch Q"})) << "the popup waits too";
    // `second` still holds Q, so it stays on top.
    wait.release(&first);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(2), screen(3)}));
    wait.release(&second);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(2)}));
    EXPECT_EQ(touch(), (Log{"touch P"}));
}

TEST_F(ScreenManagerTest, ANewSceneThatDroppedASharedOverlayLeavesNoHoldBehind) {
    SharedOverlay wait(*manager, 3);
    const int lost = 0;
    const int next = 0;
    show({0});
    wait.hold(&lost);
    // The answer never comes: its call was withdrawn, and a new scene replaced the display.
    show({1});
    EXPECT_FALSE(wait.isHeldBy(&lost));
    wait.hold(&next);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(1), screen(3)}));
    wait.release(&next);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(1)})) << "the lost hold keeps nothing up";
    // Taken off by a pop of its own, the same.
    wait.hold(&lost);
    // Popping Q directly drops the hold too, so `next` alone decides whether Q stays.
    manager->popTarget(screen(3));
    wait.hold(&next);
    wait.release(&next);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(1)}));
}

TEST_F(ScreenManagerTest, ASharedOverlayChangesNothingWhileLocked) {
    SharedOverlay wait(*manager, 3);
    const int first = 0;
    const int second = 0;
    show({0});
    manager->lock();
    // While locked, a hold neither shows Q nor records a holder.
    wait.hold(&first);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0)}));
    EXPECT_FALSE(wait.isHeldBy(&first));
    manager->unlock();

    wait.hold(&first);
    open(2);
    manager->lock();
    // Locked, a hold and a release change nothing: the stack stays A, Q, P and Q is not moved
    // above P.
    wait.hold(&second);
    wait.release(&first);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(3), screen(2)}));
    wait.release(&second);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(3), screen(2)}));
    manager->unlock();
    // Nobody holds it now: the next end of a wait takes it down.
    wait.release(&second);
    EXPECT_EQ(stack(), (std::vector<VRKEventTarget*>{screen(0), screen(2)}));
}

}  // namespace
