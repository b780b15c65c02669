#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GEScheduler.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/render/GELayerColor.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/PopupScreen.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKSimpleSoundManager.h"
#include "tests/engine/render/RenderTestFixture.h"
#include "tests/game/foundation/RecordingSoundBackEnd.h"
#include "tests/game/foundation/ScreenTestSupport.h"
#include "tests/support/GameState.h"
#include "tests/support/TestSupport.h"

using gametest::Log;
using VRKLibrary::BlankET;
using VRKLibrary::PopupScreen;
using VRKLibrary::TWLSimpleSoundManager;
using VRKLibrary::VRKEventTarget;

namespace {

// A tenth of a second: the spring and the shrink take a little over one.
constexpr long kShrinkStep = 100000;

// A popup whose closes the test makes as its buttons would; its root is a
// panel on the world layer. It pops itself through the game's screen manager.
class AnswerPopup : public PopupScreen {
public:
    void buildUI() override {
        root = engine::GELayerColor::create(engine::Color4B{0, 0, 255, 255}, 32, 24);
        getLayer(kWorldLayer)->addChild(root);
        beginShowing(springs ? root : nullptr);
    }
    void releaseUI() override {
        root = nullptr;
        releaseAllObjects();
    }

    bool press() { return closeOnPress(); }
    bool shrinkAway() { return closeOnce(root); }
    bool closeInstead() { return closeOnce(nullptr, engine::callfunc_selector(&AnswerPopup::endStep)); }
    bool closing() const { return isClosing(); }
    void endStep() { ++endSteps; }

    engine::GENode* root = nullptr;
    bool springs = false;
    int endSteps = 0;
};

// The screen below, which hears of every screen that leaves the stack.
class ScreenBelow : public BlankET {
public:
    explicit ScreenBelow(Log* log) : m_log(log) {}
    void onTargetPopped(VRKEventTarget* popped) override {
        m_log->push_back("saw " + std::to_string(popped->targetId) + " go");
    }

private:
    Log* m_log;
};

class PopupScreenTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        stepped = std::make_unique<gametest::SteppedDirector>();
        stepped->drawIntoHeadlessView();
        // The sound manager reads the setting switches, which a first start writes.
        engine::PlatformDirectories::setDataHome(data.path());
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(&sound);
        TWLSimpleSoundManager::getInstance()->ensureSoundTable(false);
        buttonSound = "playEffect " + TWLSimpleSoundManager::getInstance()->getFullPath(PopupScreen::kButtonSound);
        // The game's screen manager, which the popup pops itself from: the
        // screen below is 0, the popup 1.
        screens = TWLEventTargetManager::getInstance();
        screens->registerTarget(below, 0);
        screens->registerTarget(popup, 1);
        screens->pushTarget(0);
        screens->runTargets(true);
        stepped->frame(kShrinkStep / 6);
    }
    void TearDown() override {
        testsupport::forgetScreens();
        stepped.reset();
        TWLSimpleSoundManager* sounds = TWLSimpleSoundManager::getInstance();
        engine::GEDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(sounds);
        sounds->release();
        // The switches go with it: a later test in a data home of its own sees a first start.
        testsupport::forgetSingletons<VRKLibrary::TWLSettingDataManager, VRKLibrary::TWLTutorialManager>();
        VRKLibrary::VRKSimpleSoundManager::setSoundBackEnd(nullptr);
        testsupport::forgetFilesAndStores();
        RenderTest::TearDown();
    }

    void show() {
        screens->pushTarget(1);
        screens->runTargets(false);
        sound.calls.clear();
        log.clear();
    }
    bool popupShown() const { return popup->getParent() != nullptr; }
    int buttonSounds() const {
        int count = 0;
        for (const std::string& call : sound.calls) {
            count += call == buttonSound ? 1 : 0;
        }
        return count;
    }

    testsupport::TemporaryFolder data;
    Log log;
    foundationtest::RecordingSoundBackEnd sound;
    std::string buttonSound;
    std::unique_ptr<gametest::SteppedDirector> stepped;
    TWLEventTargetManager* screens = nullptr;
    ScreenBelow* below = new ScreenBelow(&log);
    AnswerPopup* popup = new AnswerPopup();
};

TEST_F(PopupScreenTest, APressClosesTheShowingOnceWithOneSound) {
    show();
    EXPECT_TRUE(popup->blocksInputBelow());
    EXPECT_TRUE(below->isTouchSuspended()) << "the screen below takes no touches while the popup is up";

    EXPECT_TRUE(popup->press());
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(log, (Log{"saw 1 go"}));
    EXPECT_FALSE(below->isTouchSuspended());

    // A second press of the same showing: no sound, and the screen below is not told again.
    EXPECT_FALSE(popup->press());
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(log.size(), 1u);

    // The next showing closes again.
    show();
    EXPECT_FALSE(popup->closing());
    EXPECT_TRUE(popup->press());
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(buttonSounds(), 1);
}

TEST_F(PopupScreenTest, AShrinkingCloseTakesNoMoreInputAndPopsWhenTheShrinkEnds) {
    popup->springs = true;
    show();
    EXPECT_FLOAT_EQ(popup->root->getScale(), VRKLibrary::VRKPopupAnimator::kClosedScale) << "it springs open";
    for (int i = 0; i < 3; ++i) {
        stepped->frame(kShrinkStep);
    }
    EXPECT_TRUE(popup->shrinkAway());
    EXPECT_TRUE(popup->closing());
    EXPECT_TRUE(popup->isTouchSuspended());
    EXPECT_FALSE(popup->press()) << "a press while it shrinks closes nothing";
    EXPECT_EQ(buttonSounds(), 0);
    stepped->frame(kShrinkStep / 6);
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(log.empty()) << "the screen below hears of it only when the popup goes";
    for (int i = 0; i < 3; ++i) {
        stepped->frame(kShrinkStep);
    }
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PopupScreenTest, AnEndStepOfItsOwnRunsInPlaceOfThePop) {
    show();
    EXPECT_TRUE(popup->closeInstead());
    EXPECT_EQ(popup->endSteps, 1);
    EXPECT_TRUE(popupShown()) << "the end step decides when the popup goes";
    EXPECT_FALSE(popup->closeInstead());
    EXPECT_FALSE(popup->press());
    EXPECT_EQ(popup->endSteps, 1);
    EXPECT_EQ(buttonSounds(), 0);
}

}  // namespace
