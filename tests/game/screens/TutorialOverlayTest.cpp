#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/screens/ScreenInk.h"
#include "tests/game/shop/ShopScreenFixture.h"
#include "tests/engine/platform/linux/ScopedViewSize.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GERenderHooks.h"
#include "engine/core/GEOccluders.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/course/PlatformLargeSpike.h"
#include "game/course/PlatformSlide.h"
#include "game/course/PlatformSmallSpike.h"
#include "game/course/TWLJellyObject.h"
#include "game/course/TWLJellyStatData.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLPlatformManager.h"
#include "game/course/TWLPlatformTuning.h"
#include "game/course/TWLThemeData.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/foundation/VRKAnimationManager.h"
#include "game/foundation/VRKBaseObject.h"
#include "game/foundation/VRKCamera.h"
#include "game/foundation/VRKCameraManager.h"
#include "game/foundation/VRKGESprite.h"
#include "game/foundation/VRKUtils.h"
#include "game/run/GameEventTarget.h"
#include "game/run/MainGameHudEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/runner/TWLCharAniNameContainerManager.h"
#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLRunnerServices.h"
#include "game/screens/TWLTutorialScreenHooks.h"
#include "game/screens/TutorialEventTarget.h"
#include "game/screens/TutorialTouchEventTarget.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;

namespace {

// An obstacle of the course: a node and nothing to step.
class Obstacle : public VRKBaseObject {
public:
    void fixedUpdate(float) override {}
    void frameUpdate(float) override {}
};

// The run's stack (the run and its HUD, then the overlay) over a course
// node holding an obstacle between two neighbours.
class TutorialOverlayTest : public shoptest::ShopScreenFixture {
protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        TWLTutorialManager::getInstance()->setHooks(&tutorialHooks);
        show({ScreenId::kRun, ScreenId::kRunHud, ScreenId::kTutorial});
        overlay = screen<TutorialEventTarget>(ScreenId::kTutorial);
        ASSERT_NE(overlay, nullptr);
        course = screen<VRKEventTarget>(ScreenId::kRun)->getLayer(VRKEventTarget::kWorldLayer);
        obstacle = std::make_unique<Obstacle>();
        obstacle->setNode(engine::GESprite::create("main_setting_switch_thumb.png"));
        ASSERT_NE(obstacle->getNode(), nullptr);
        course->addChild(engine::GENode::create(), 1);
        course->addChild(obstacle->getNode(), 5);
        course->addChild(engine::GENode::create(), 9);
        obstacle->getNode()->setPosition(engine::GEPoint(300, 80));
        TWLTutorialManager::getInstance()->beginRun();
    }
    void TearDown() override {
        show({ScreenId::kBlank});
        obstacle.reset();
        TWLTutorialManager::getInstance()->setHooks(nullptr);
        testsupport::forgetSingletons<TWLTutorialManager, TWLSettingDataManager, TWLJellyStatDataManager,
                                      TWLCharAniNameContainerManager, TWLMainGamePlayDataManager, TWLRunnerServices,
                                      VRKAnimationManager>();
        // The frame caches are purged below: no sheet counts as loaded afterwards.
        testsupport::forgetSingletons<VRKUtils>();
        ShopScreenFixture::TearDown();
    }

    bool showJumpTip() { return TWLTutorialManager::getInstance()->showTip(1, 1, 1, obstacle.get()); }
    // Frames of the fixed step until that many seconds have passed.
    void seconds(float value) { frames(static_cast<int>(value * 60.0f + 0.5f)); }
    static std::string at(const engine::GEPoint& point) {
        return std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y));
    }
    static bool shown(engine::GENode* node) { return node != nullptr && node->isVisible(); }

    // The run under the overlay: "running", "paused", or "resuming" while the
    // countdown of a resume runs.
    std::string runState() {
        auto* run = screen<GameEventTarget>(ScreenId::kRun);
        if (run->isPaused()) {
            return "paused";
        }
        return run->isResumeCountingDown() ? "resuming" : "running";
    }
    bool hudDimmed() { return screen<MainGameHudEventTarget>(ScreenId::kRunHud)->isTutorialDimLayerVisible(); }
    // A frame of the clock through the director, into `pixels`; its draw calls.
    unsigned long drawnFrame(std::vector<unsigned char>* pixels) {
        engine::resetNumberOfDraws();
        frame();
        const unsigned long draws = engine::getNumberOfDraws();
        int width = 0;
        int height = 0;
        EXPECT_TRUE(view->readPixels(pixels, &width, &height));
        return draws;
    }
    // The same moment drawn whole, into `pixels`: no step of the clock, the
    // scheduler or the screens, only the scene's walk; its draw calls.
    unsigned long drawnWhole(std::vector<unsigned char>* pixels) {
        engine::GERenderHooks* hooks = engine::GERenderHooks::installed();
        EXPECT_NE(hooks, nullptr);
        if (hooks == nullptr) {
            return 0;
        }
        engine::GENode* scene = director->getRunningScene();
        engine::resetNumberOfDraws();
        hooks->clearBuffers();
        engine::matrixPush();
        hooks->findOccluders(scene);
        scene->visit();
        engine::matrixPop();
        engine::GEOccluders::shared().clear();
        const unsigned long draws = engine::getNumberOfDraws();
        int width = 0;
        int height = 0;
        EXPECT_TRUE(view->readPixels(pixels, &width, &height));
        return draws;
    }
    static void moveRunCamera(const engine::GEPoint& to) {
        VRKCamera* camera = VRKCameraManager::getInstance()->getCurrentCamera();
        ASSERT_NE(camera, nullptr);
        camera->position = to;
    }

    TWLTutorialScreenHooks tutorialHooks;
    TutorialEventTarget* overlay = nullptr;
    engine::GENode* course = nullptr;
    std::unique_ptr<Obstacle> obstacle;
};

TEST_F(TutorialOverlayTest, AJumpTipPausesTheRunLiftsTheObstacleAndEndsAtATouchAfterASecond) {
    EXPECT_FALSE(overlay->blocksInputBelow());
    ASSERT_TRUE(showJumpTip());
    frame();
    EXPECT_EQ(stack(),
              (std::vector<int>{ScreenId::kRun, ScreenId::kRunHud, ScreenId::kTutorial, ScreenId::kTutorialTouch}));
    EXPECT_EQ(runState(), "paused");
    EXPECT_TRUE(hudDimmed());
    EXPECT_TRUE(overlay->isShowingTip());
    EXPECT_TRUE(screen<TutorialTouchEventTarget>(ScreenId::kTutorialTouch)->isShown());
    EXPECT_TRUE(shown(overlay->m_pGENodeBasic));
    EXPECT_TRUE(shown(overlay->m_pGENodeAniJump));
    EXPECT_FALSE(shown(overlay->m_pGENodeAniSlide));
    EXPECT_FALSE(shown(overlay->m_pGENodeItemJelly));
    EXPECT_EQ(overlay->m_pGELabelBasicName->getString(), std::string("Jump"));
    EXPECT_EQ(overlay->m_pGELabelBasicDescription->getString(),
              std::string("Tap Jump once\nand jump over shorter obstacles."));

    // Lifted above the dimming where it was, one ghost where to jump.
    engine::GENode* node = obstacle->getNode();
    EXPECT_EQ(node->getParent(), overlay->getWorldLayer());
    EXPECT_EQ(at(node->getPosition()), at(engine::GEPoint(300, 80)));
    ASSERT_TRUE(shown(overlay->getGhost(0)));
    EXPECT_EQ(at(overlay->getGhost(0)->getPosition()), at(engine::GEPoint(240, 140)));
    EXPECT_EQ(overlay->getGhost(0)->getOpacity(), TutorialEventTarget::kGhostOpacity);
    EXPECT_FALSE(shown(overlay->getGhost(1)));

    // The lifted obstacle follows the camera.
    moveRunCamera(engine::GEPoint(120, 10));
    frame();
    EXPECT_EQ(at(overlay->getWorldLayer()->getPosition()), at(engine::GEPoint(-120, -10)));

    // Within the first second touches do nothing, and the prompt is not up yet.
    seconds(0.5f);
    EXPECT_FALSE(shown(overlay->getTouchInfoRoot()));
    tapAt(engine::GEPoint(240, 160));
    frame();
    EXPECT_EQ(stack().size(), 4u);
    // A touch that began early does not count even when it ends late.
    enginetest::Finger early;
    early.down(100, 100);
    seconds(0.6f);
    EXPECT_TRUE(shown(overlay->getTouchInfoRoot()));
    early.up();
    frame();
    EXPECT_EQ(stack().size(), 4u);
    EXPECT_EQ(runState(), "paused");

    // The next touch ends the tip and puts the obstacle back.
    effectsPlayed();
    tapAt(engine::GEPoint(240, 160));
    frame();
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kRun, ScreenId::kRunHud, ScreenId::kTutorial}));
    EXPECT_EQ(effectsPlayed(), 1);
    EXPECT_EQ(runState(), "resuming");
    EXPECT_FALSE(hudDimmed());
    EXPECT_FALSE(overlay->isShowingTip());
    EXPECT_FALSE(screen<TutorialTouchEventTarget>(ScreenId::kTutorialTouch)->isShown());
    EXPECT_EQ(node->getParent(), course);
    EXPECT_EQ(node->getZOrder(), 5);
    EXPECT_EQ(at(node->getPosition()), at(engine::GEPoint(300, 80)));
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(shown(overlay->m_pGENodeBasic));
    EXPECT_FALSE(shown(overlay->getGhost(0)));
    EXPECT_FALSE(shown(overlay->getTouchInfoRoot()));

    // Learned: the same obstacle kind again shows nothing.
    EXPECT_FALSE(showJumpTip());
    EXPECT_EQ(stack().size(), 3u);
}

TEST_F(TutorialOverlayTest, TheGhostsOfEachBasicTipStandAtTheirOffsetsFromTheObstacle) {
    const float slide = TWLPlatformTuning::getInstance()->slideY();
    struct Case {
        int id;
        const char* title;
        engine::GEPoint first;
        bool second;
        engine::GEPoint secondAt;
    };
    for (const Case& tip : {Case{2, "Double Jump", {210, 140}, true, {290, 200}},
                            Case{3, "Slide", {270, 80 - slide}, false, {}}}) {
        SCOPED_TRACE(tip.title);
        overlay->showTip(1, tip.id, 0, obstacle.get());
        EXPECT_EQ(overlay->m_pGELabelBasicName->getString(), std::string(tip.title));
        ASSERT_TRUE(shown(overlay->getGhost(0)));
        EXPECT_EQ(at(overlay->getGhost(0)->getPosition()), at(tip.first));
        EXPECT_EQ(shown(overlay->getGhost(1)), tip.second);
        if (tip.second) {
            EXPECT_EQ(at(overlay->getGhost(1)->getPosition()), at(tip.secondAt));
        }
        EXPECT_EQ(shown(overlay->m_pGENodeAniDoubleJump), tip.id == 2);
        EXPECT_EQ(shown(overlay->m_pGENodeAniSlide), tip.id == 3);
        overlay->hideAll();
        EXPECT_EQ(obstacle->getNode()->getParent(), course);
    }
    // Without the touch screen nothing is pushed or paused.
    EXPECT_EQ(stack().size(), 3u);
    EXPECT_EQ(runState(), "running");
}

TEST_F(TutorialOverlayTest, AnItemTipShowsTheJellysPictureAndTextsAndHidesTheCollectedJellyAfterwards) {
    TWLJellyStatDataManager::getInstance()->loadData(0);
    TWLJellyStatData* data = TWLJellyStatDataManager::getInstance()->find(403);
    ASSERT_NE(data, nullptr);
    std::unique_ptr<TWLJellyObject> jelly(TWLJellyObject::create(403, 0, 200, 60));
    ASSERT_NE(jelly, nullptr);
    course->addChild(jelly->getNode(), 3);
    jelly->getNode()->setPosition(engine::GEPoint(200, 60));

    ASSERT_TRUE(TWLTutorialManager::getInstance()->showTip(3, 403, 1, jelly.get()));
    frame();
    EXPECT_EQ(stack().size(), 4u);
    EXPECT_TRUE(hudDimmed());
    EXPECT_TRUE(shown(overlay->m_pGENodeItemJelly));
    EXPECT_FALSE(shown(overlay->m_pGENodeBasic));
    EXPECT_EQ(overlay->m_pGELabelItemName->getString(), data->jellyName);
    EXPECT_EQ(overlay->m_pGELabelItemDescription->getString(), data->upgradeDescription);
    ASSERT_NE(overlay->getItemPicture(), nullptr);
    engine::GESpriteFrame* expected =
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("game_tip14.png");
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(overlay->getItemPicture()->isFrameDisplayed(expected));
    EXPECT_EQ(at(overlay->getItemPicture()->getPosition()), at(overlay->m_pGESpriteItemIconGuide->getPosition()));
    EXPECT_EQ(jelly->getNode()->getParent(), overlay->getWorldLayer());

    seconds(1.1f);
    tapAt(engine::GEPoint(240, 160));
    frame();
    EXPECT_EQ(stack().size(), 3u);
    EXPECT_EQ(jelly->getNode()->getParent(), course);
    EXPECT_EQ(jelly->getNode()->getZOrder(), 3);
    EXPECT_FALSE(jelly->getNode()->isVisible()) << "the collected jelly goes back hidden";
    EXPECT_EQ(overlay->getItemPicture(), nullptr);
}

TEST_F(TutorialOverlayTest, ObstacleHitsAndASecondTipWhileOneIsUpShowNothing) {
    EXPECT_FALSE(TWLTutorialManager::getInstance()->showTip(2, 1, 1, obstacle.get()));
    ASSERT_TRUE(showJumpTip());
    EXPECT_FALSE(TWLTutorialManager::getInstance()->showTip(1, 3, 1, obstacle.get()));
    frame();
    EXPECT_EQ(stack().size(), 4u);
    EXPECT_EQ(overlay->m_pGELabelBasicName->getString(), std::string("Jump"));
    EXPECT_EQ(TWLTutorialManager::getInstance()->getLearnedTips(), (std::set<int>{1}));
}

// While a tip holds the run, the run and its HUD stand still under the tip's
// tapping hand, which keeps moving: frame after frame each draws again only
// the box that moved, into the picture it keeps of the frame before, and
// shows what a frame drawn whole would, and the pictures change.
TEST_F(TutorialOverlayTest, ATipStandingStillRedrawsOnlyWhatMovesAndShowsWhatAWholeFrameShows) {
    const enginetest::ScopedViewSize phone(view, 568, 320);
    ASSERT_TRUE(phone.laidOut());
    show({ScreenId::kRun, ScreenId::kRunHud, ScreenId::kTutorial});
    TWLTutorialManager::getInstance()->beginRun();
    ASSERT_TRUE(showJumpTip());
    // The tip holds the real run.
    ASSERT_EQ(runState(), "paused");
    seconds(1.5f);
    ASSERT_TRUE(shown(overlay->getTouchInfoRoot()));
    frames(3);
    std::vector<unsigned char> first;
    drawnFrame(&first);
    int changedFrames = 0;
    std::vector<unsigned char> throughPicture;
    std::vector<unsigned char> whole;
    for (int i = 0; i < 20 && !HasFailure(); ++i) {
        const unsigned long mended = drawnFrame(&throughPicture);
        const unsigned long wholeDraws = drawnWhole(&whole);
        EXPECT_LT(mended, wholeDraws) << "frame " << i;
        EXPECT_TRUE(throughPicture == whole) << "frame " << i << " differs from the same moment drawn whole";
        changedFrames += throughPicture != first ? 1 : 0;
    }
    EXPECT_GT(changedFrames, 0);
}

// The Jump tip over a course as a 568 x 320 screen draws it, kept for a look by eye.
TEST_F(TutorialOverlayTest, AScreenshotOfTheJumpTip) {
    constexpr float kWidth = 568;
    constexpr float kHeight = 320;
    const enginetest::ScopedViewSize phone(view, kWidth, kHeight);
    ASSERT_TRUE(phone.laidOut());
    show({ScreenId::kRun, ScreenId::kRunHud, ScreenId::kTutorial});
    course = screen<VRKEventTarget>(ScreenId::kRun)->getLayer(VRKEventTarget::kWorldLayer);
    // Clear of the touch prompt.
    obstacle->getNode()->setPosition(engine::GEPoint(380, 70));
    TWLTutorialManager::getInstance()->beginRun();
    ASSERT_TRUE(showJumpTip());
    seconds(1.5f);
    ASSERT_TRUE(shown(overlay->getTouchInfoRoot()));

    // The tip's panel, the lifted obstacle and the ghost runner are drawn:
    // none of them is the clear colour.
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(view->readPixels(&rgba, &width, &height));
    ASSERT_EQ(width, static_cast<int>(kWidth));
    auto brightness = [&](const engine::GEPoint& point) {
        const std::size_t offset =
            (static_cast<std::size_t>(height - 1 - static_cast<int>(point.y)) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(point.x)) *
            4;
        return static_cast<int>(rgba[offset]) + rgba[offset + 1] + rgba[offset + 2];
    };
    ASSERT_NE(overlay->getGhost(0), nullptr);
    const engine::GESize ghost = overlay->getGhost(0)->getContentSize();
    EXPECT_GT(brightness(overlay->m_pGENodeBasic->convertToWorldSpace(engine::GEPoint(0, 0))), 60);
    EXPECT_GT(brightness(engine::GEPoint(380, 70)), 60);
    EXPECT_GT(brightness(overlay->getGhost(0)->convertToWorldSpace(engine::GEPoint(ghost.width / 2, ghost.height / 2))),
              60);
    std::filesystem::create_directories(RESULT_SCREENSHOT_DIR);
    EXPECT_TRUE(view->saveFrameToPNG(std::string(RESULT_SCREENSHOT_DIR) + "/tutorial_jump_tip_568.png"));
}

// The run's stack on a player's screen, read by its pixels.
class TutorialOverlayOnAPlayersScreenTest : public TutorialOverlayTest,
                                            public ::testing::WithParamInterface<const shoptest::PlayerScreen*> {
protected:
    void SetUp() override {
        playerScreen = GetParam();
        TutorialOverlayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ink = std::make_unique<looktest::ScreenInk>(view, playerScreen->pixelHeight, playerScreen->pixelsPerPoint,
                                                    [this] { director->mainLoop(); });
    }

    std::unique_ptr<looktest::ScreenInk> ink;
};

// The prompt to touch the screen leaves in view what a basic tip shows:
// its obstacle, wherever it stands in the band ahead of the runner that
// brings the tip up, the ghost runners posed by it, the hand over the
// button and the tip's panel.
TEST_P(TutorialOverlayOnAPlayersScreenTest, ThePromptLeavesWhatATipShowsInView) {
    auto* run = screen<GameEventTarget>(ScreenId::kRun);
    TWLPlatformManager* platforms = run->getPlatformManager();
    TWLCharacter* runner = run->getCharacter();
    ASSERT_TRUE(platforms != nullptr && platforms->theme != nullptr);
    ASSERT_TRUE(runner != nullptr && runner->position != nullptr);
    // Standing still, as a tip holds the run.
    run->pauseWithoutMenu();
    struct Tip {
        int id;
        engine::GENode* hand;
        std::function<TWLPlatform*(float)> obstacleAt;
    };
    const Tip tips[] = {
        {1, overlay->m_pGENodeAniJump,
         [platforms](float x) {
             return new PlatformSmallSpike(platforms->theme->getFrame(TWLPlatformManager::kFrameSmallSpike), x);
         }},
        {2, overlay->m_pGENodeAniDoubleJump,
         [platforms](float x) {
             return new PlatformLargeSpike(platforms->theme->getFrame(TWLPlatformManager::kFrameLargeSpike), x);
         }},
        {3, overlay->m_pGENodeAniSlide,
         [platforms](float x) {
             return new PlatformSlide(platforms->theme->getFrame(TWLPlatformManager::kFrameSlide), x);
         }},
    };
    // The prompt stands in one place whatever the tip: its ink over a pulse
    // of its rings, read under the first tip.
    looktest::PixelBox prompt{ink->shot().width(), ink->shot().height(), 0, 0};
    for (const Tip& tip : tips) {
        // The nearest and the farthest an obstacle stands when its tip comes up.
        for (const float ahead : {150.0f, 210.0f}) {
            SCOPED_TRACE(std::to_string(tip.id) + " at " + std::to_string(static_cast<int>(ahead)));
            const std::unique_ptr<TWLPlatform> obstacle(tip.obstacleAt(runner->position->point.x + ahead));
            platforms->getNode()->addChild(obstacle->getNode());
            overlay->showTip(1, tip.id, 0, obstacle.get());
            frame();
            if (prompt.empty()) {
                seconds(1.1f);  // the prompt comes a second after the tip
                ASSERT_TRUE(shown(overlay->getTouchInfoRoot()));
                for (int moment = 0; moment < 4; ++moment) {
                    const looktest::PixelBox now = ink->inkOf(overlay->getTouchInfoRoot());
                    prompt = looktest::PixelBox{std::min(prompt.left, now.left), std::min(prompt.top, now.top),
                                                std::max(prompt.right, now.right),
                                                std::max(prompt.bottom, now.bottom)};
                    seconds(0.25f);
                }
                ASSERT_FALSE(prompt.empty());
            }
            const std::pair<const char*, engine::GENode*> parts[] = {{"the obstacle", obstacle->getNode()},
                                                                     {"a ghost", overlay->getGhost(0)},
                                                                     {"the other ghost", overlay->getGhost(1)},
                                                                     {"the hand", tip.hand},
                                                                     {"the panel", overlay->m_pGENodeBasic}};
            for (const auto& [name, part] : parts) {
                if (shown(part)) {
                    const looktest::PixelBox partInk = ink->inkOf(part);
                    EXPECT_FALSE(partInk.intersects(prompt)) << "the prompt " << prompt << " over " << name << " "
                                                             << partInk;
                }
            }
            overlay->hideAll();
            obstacle->getNode()->removeFromParent(true);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialOverlayOnAPlayersScreenTest, shoptest::playerScreens(),
                         shoptest::playerScreenName);

}  // namespace
