#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "tests/engine/platform/linux/ScopedViewSize.h"
#include "engine/core/GEArray.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/loadAllDataManagers.h"
#include "game/course/TWLAbility.h"
#include "game/course/TWLBackgroundManager.h"
#include "game/course/TWLFeverPlatformGroupSetManager.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLJellyManager.h"
#include "game/course/TWLJellyObject.h"
#include "game/course/TWLPlatformManager.h"
#include "game/course/TWLStageDataManager.h"
#include "game/course/TWLThemeManager.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/foundation/VRKBasePosition.h"
#include "game/foundation/VRKCamera.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/foundation/VRKGESprite.h"
#include "game/foundation/VRKNumberAnimatedBMFontLabel.h"
#include "game/run/GameEventTarget.h"
#include "game/run/GameEventTargetStateFever.h"
#include "game/run/GameEventTargetStateFeverChange.h"
#include "game/run/GameEventTargetStateFeverEnd.h"
#include "game/run/GameEventTargetStateGame.h"
#include "game/run/GameEventTargetStateGameOver.h"
#include "game/run/GameEventTargetStateGameStart.h"
#include "game/run/MainGameDebugHudEventTarget.h"
#include "game/run/MainGameHudEventTarget.h"
#include "game/run/MainGameLoadingEventTarget.h"
#include "game/run/MainGamePauseEventTarget.h"
#include "game/run/MainGameQuitEventTarget.h"
#include "game/run/ResultEventTarget.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/runner/CharacterStateFeverCrash.h"
#include "game/runner/CharacterStateJump.h"
#include "game/runner/TWLCharacter.h"
#include "game/runner/TWLRunnerServices.h"
#include "game/screens/ConnectionFailPopupEventTarget.h"
#include "game/screens/TWLTutorialScreenHooks.h"
#include "game/screens/TutorialEventTarget.h"
#include "game/screens/TutorialTouchEventTarget.h"
#include "tests/support/GameState.h"
#include "tests/support/RunnerState.h"

using namespace VRKLibrary;

namespace {
constexpr int kFramesPerSecond = 60;

// The whole game's screens with the tables the start-up loads, a run started
// as the lobby starts it (without its server call) and played on a clock
// stepped by hand. The runner is immortal unless a test says otherwise, so
// a run lasts as long as the test wants it to.
class RunScreensTest : public shoptest::ShopScreenFixture {
protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        loadAllDataManagers();
        VRKDebugConfig::getInstance()->immortal = true;
        // These runs play without the tutorial's tips; the tutorial's own tests show them.
        TWLSettingDataManager::getInstance()->setTutorialEnabled(false, false);
    }

    void TearDown() override {
        VRKDebugConfig::getInstance()->immortal = false;
        if (screens != nullptr && !IsSkipped()) {
            // The run's screens let go of the shared effect managers as they
            // leave, while the resources the managers unload are still there.
            screens->unlock();
            show({ScreenId::kLobby});
            frame();
            testsupport::forgetEffectManagers();
        }
        ShopScreenFixture::TearDown();
        testsupport::forgetSingletons<TWLMainGamePlayDataManager, TWLThemeManager>();
    }

    static TWLMainGamePlayDataManager* play() { return TWLMainGamePlayDataManager::getInstance(); }
    GameEventTarget* run() { return screen<GameEventTarget>(ScreenId::kRun); }
    MainGameHudEventTarget* hud() { return screen<MainGameHudEventTarget>(ScreenId::kRunHud); }
    TWLCharacter* runner() { return run()->getCharacter(); }

    // The lobby's choices, then the loading overlay until the run and its HUD are shown.
    void startRun(int endRule = TWLMainGamePlayDataManager::kEndRuleEnergy) {
        play()->resetValues();
        play()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOffline);
        play()->setEndRule(endRule);
        show({ScreenId::kRunLoading});
        ASSERT_EQ(stack(), std::vector<int>({ScreenId::kRunLoading}));
        ASSERT_TRUE(framesUntil([this] { return stack() == runStack; }, 10))
            << "the loading overlay never handed over to the run";
        frame();
    }

    // Frames until the condition holds, at most the seconds of game time.
    bool framesUntil(const std::function<bool()>& done, int seconds) {
        for (int i = 0; i < seconds * kFramesPerSecond; ++i) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }
    void seconds(float span) { frames(static_cast<int>(span * kFramesPerSecond)); }

    float runnerX() { return runner()->position->point.x; }

    // The HUD's pause, then Quit on the pause and on the quit popup.
    void quitFromThePause() {
        hud()->onPauseButton();
        frame();
        screen<MainGamePauseEventTarget>(ScreenId::kPause)->onQuit();
        frame();
        screen<MainGameQuitEventTarget>(ScreenId::kQuitConfirm)->onQuit();
    }

    bool playedEffect(const std::string& key) {
        const std::string call = "playEffect " + TWLSimpleSoundManager::getInstance()->getFullPath(key);
        for (const std::string& made : sound.calls) {
            if (made == call) {
                return true;
            }
        }
        return false;
    }

    // The screens a started run shows.
    std::vector<int> runStack{ScreenId::kRun, ScreenId::kRunHud};
};

TEST_F(RunScreensTest, TheLoadingOverlayHandsOverToTheRunAndItsHudWhichStartsLocked) {
    play()->resetValues();
    show({ScreenId::kRunLoading});
    auto* loading = screen<MainGameLoadingEventTarget>(ScreenId::kRunLoading);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isFinished());
    EXPECT_TRUE(playedEffect("SoundEff_GameStart"));
    ASSERT_TRUE(framesUntil([this] { return stack() == std::vector<int>({ScreenId::kRun, ScreenId::kRunHud}); }, 10));
    // The start state comes at the first fixed step and locks the input for half a second.
    frames(2);
    EXPECT_EQ(run()->getRunStateId(), GameEventTargetStateGameStart::kStateId);
    EXPECT_TRUE(play()->isInputLocked());
    EXPECT_TRUE(run()->isRunning());
    seconds(0.4f);
    EXPECT_TRUE(play()->isInputLocked());
    seconds(0.2f);
    EXPECT_EQ(run()->getRunStateId(), GameEventTargetStateGame::kStateId);
    EXPECT_FALSE(play()->isInputLocked());
}

// The run screen hands the run's play data to the runner and the course as
// it builds the run, and takes it back when it lets the run go: the play data
// may be made at any time before.
TEST_F(RunScreensTest, TheRunnerAndTheCourseReadTheRunsPlayDataWhileTheRunIsShown) {
    EXPECT_EQ(TWLRunnerServices::getInstance()->getPlayDataSource(), nullptr) << "no run yet";
    EXPECT_EQ(TWLCourseServices::getInstance()->getPlayDataSource(), nullptr) << "no run yet";
    testsupport::forgetSingletons<TWLMainGamePlayDataManager>();
    startRun();
    EXPECT_EQ(TWLRunnerServices::getInstance()->getPlayDataSource(), static_cast<RunnerPlayDataSource*>(play()));
    EXPECT_EQ(TWLCourseServices::getInstance()->getPlayDataSource(), static_cast<RunPlayDataSource*>(play()));
    EXPECT_EQ(TWLCourseServices::getInstance()->getRunPlayerLevel(), play()->getPlayerLevel());
    play()->beginFever();
    EXPECT_TRUE(TWLCourseServices::getInstance()->isFeverMode());
    EXPECT_TRUE(TWLRunnerServices::getInstance()->getPlayData()->isFeverMode());
    play()->endFever();

    show({ScreenId::kLobby});
    frame();
    EXPECT_EQ(TWLRunnerServices::getInstance()->getPlayDataSource(), nullptr) << "between runs";
    EXPECT_EQ(TWLCourseServices::getInstance()->getPlayDataSource(), nullptr) << "between runs";
}

TEST_F(RunScreensTest, ARunScrollsCollectsJelliesAndTheHudShowsThePlayDataScore) {
    startRun();
    const float startX = runnerX();
    const float cameraStart = run()->camera->position.x;
    seconds(5.0f);
    // The course scrolled under a runner that ran on: the camera followed it.
    const float ran = runnerX() - startX;
    EXPECT_GT(ran, 500.0f);
    EXPECT_NEAR(run()->camera->position.x - cameraStart, ran, 60.0f);
    EXPECT_GT(run()->getPlatformManager()->objects.size(), 0u);
    // Jellies were laid and collected; the HUD shows the play data's values.
    const int score = play()->getScore();
    EXPECT_GT(score, 0);
    ASSERT_NE(hud()->getScoreLabel(), nullptr);
    EXPECT_EQ(std::string(hud()->getScoreLabel()->getString()),
              engine::VRKNumberAnimatedBMFontLabel::numberText(score, true));
    EXPECT_EQ(std::string(hud()->getCoinLabel()->getString()),
              engine::VRKNumberAnimatedBMFontLabel::numberText(play()->getCoins(), true));
    EXPECT_EQ(std::string(hud()->getComboLabel()->getString()), "x" + std::to_string(play()->getBonusComboCount()));
    // The run clock stands still while a fever change locks the input.
    EXPECT_GT(play()->getRunTime(), 2.5f);
}

TEST_F(RunScreensTest, TouchesOnTheLeftHalfJumpAndTheHudMirrorsTheButtons) {
    startRun();
    seconds(1.0f);
    engine::GESprite* pressedJump = hud()->getJumpPressedImage();
    ASSERT_NE(pressedJump, nullptr);
    EXPECT_FALSE(pressedJump->isVisible());

    enginetest::Finger finger;
    finger.down(60.0f, 100.0f);
    frame();
    EXPECT_TRUE(run()->isJumpPressed());
    EXPECT_TRUE(pressedJump->isVisible());
    frames(2);
    EXPECT_EQ(runner()->getCurrentState()->getStateId(), CharacterStateJump::kStateId);
    EXPECT_GT(runner()->position->point.y, 0.0f);
    finger.up();
    frame();
    EXPECT_FALSE(run()->isJumpPressed());
    EXPECT_FALSE(pressedJump->isVisible());

    // The right half slides: the slide button shows pressed while held.
    seconds(2.0f);
    enginetest::Finger slide(1);
    slide.down(kDesignWidth - 60.0f, 100.0f);
    frame();
    EXPECT_TRUE(run()->isSlidePressed());
    EXPECT_TRUE(hud()->getSlidePressedImage()->isVisible());
    slide.up();
    frame();
    EXPECT_FALSE(hud()->getSlidePressedImage()->isVisible());
}

TEST_F(RunScreensTest, PauseHoldsTheRunAndResumeCountsDownBeforeItGoesOn) {
    startRun();
    seconds(1.0f);
    hud()->onPauseButton();
    frame();
    EXPECT_EQ(stack(), std::vector<int>({ScreenId::kRun, ScreenId::kRunHud, ScreenId::kPause}));
    EXPECT_TRUE(run()->isPaused());
    const float pausedAt = runnerX();
    const float runTime = play()->getRunTime();
    seconds(1.0f);
    EXPECT_EQ(runnerX(), pausedAt);
    EXPECT_EQ(play()->getRunTime(), runTime);
    // A second press changes nothing but the button's sound.
    hud()->onPauseButton();
    frame();
    EXPECT_EQ(stack(), std::vector<int>({ScreenId::kRun, ScreenId::kRunHud, ScreenId::kPause}));

    screen<MainGamePauseEventTarget>(ScreenId::kPause)->onResume();
    frame();
    EXPECT_EQ(stack(), std::vector<int>({ScreenId::kRun, ScreenId::kRunHud}));
    EXPECT_FALSE(run()->isPaused());
    EXPECT_TRUE(run()->isResumeCountingDown());
    EXPECT_NE(hud()->getResumeCountEffect(), nullptr);
    seconds(1.3f);
    EXPECT_EQ(runnerX(), pausedAt) << "the run stands still while the countdown runs";
    seconds(0.4f);
    EXPECT_FALSE(run()->isResumeCountingDown());
    frames(10);
    EXPECT_GT(runnerX(), pausedAt);
}

TEST_F(RunScreensTest, QuitFromThePauseEndsTheRunOnTheResultPageWhoseOkGoesBack) {
    startRun();
    seconds(3.0f);
    hud()->onPauseButton();
    frame();
    auto* pause = screen<MainGamePauseEventTarget>(ScreenId::kPause);
    pause->onQuit();
    frame();
    EXPECT_EQ(stack(), std::vector<int>({ScreenId::kRun, ScreenId::kRunHud, ScreenId::kPause, ScreenId::kQuitConfirm}));
    EXPECT_FALSE(pause->isVisible());
    // Going back shows the pause again, the run still paused.
    screen<MainGameQuitEventTarget>(ScreenId::kQuitConfirm)->onGoBack();
    frame();
    EXPECT_EQ(stack(), std::vector<int>({ScreenId::kRun, ScreenId::kRunHud, ScreenId::kPause}));
    EXPECT_TRUE(pause->isVisible());
    EXPECT_TRUE(run()->isPaused());

    const int score = play()->getScore();
    EXPECT_GT(score, 0);
    pause->onQuit();
    frame();
    screen<MainGameQuitEventTarget>(ScreenId::kQuitConfirm)->onQuit();
    frames(2);
    EXPECT_EQ(stack(), std::vector<int>({ScreenId::kResult}));
    EXPECT_FALSE(run()->isRunning());
    // The quit run was scored like one that ended in play.
    EXPECT_GE(play()->getFinalScore(), score);
    EXPECT_GT(play()->getFinalExp(), 0);

    auto* result = screen<ResultEventTarget>(ScreenId::kResult);
    ASSERT_NE(result->getScoreCounter(), nullptr);
    seconds(2.0f);
    EXPECT_EQ(static_cast<int>(result->getScoreCounter()->currentValue), play()->getFinalScore());
    EXPECT_EQ(static_cast<int>(result->getExpCounter()->currentValue), play()->getFinalExp());
    EXPECT_EQ(std::string(result->getComboCountLabel()->getString()),
              "x" + std::to_string(play()->getBonusComboCount()));
    // An offline run's coins and experience stay off the offline record: the
    // page says what is kept.
    engine::GELayerColor* notice = result->getOfflineNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    ASSERT_NE(notice->getChildren(), nullptr);
    auto* words = dynamic_cast<engine::GELabelTTF*>(notice->getChildren()->objectAtIndex(0));
    ASSERT_NE(words, nullptr);
    EXPECT_STREQ(words->getString(), "Offline run: only the score is kept");
    // OK plays the screen change, then the sequence goes on to the lobby.
    result->onOkButton();
    if (stack() == std::vector<int>({ScreenId::kResult})) {
        result->onOkButton();
    }
    EXPECT_TRUE(framesUntil([this] { return stack() == std::vector<int>({ScreenId::kLobby}); }, 5));
}

TEST_F(RunScreensTest, ACharactersScoreBonusOnTensOfMillionsCountsWithoutOverflow) {
    startRun();
    seconds(1.0f);
    quitFromThePause();
    ASSERT_TRUE(framesUntil([this] { return stack() == std::vector<int>({ScreenId::kResult}); }, 2));
    auto* result = screen<ResultEventTarget>(ScreenId::kResult);
    ASSERT_TRUE(framesUntil([result] { return result->getScoreCounter() != nullptr; }, 3));
    seconds(2.0f);

    // Sprout scores 10% more: 25 million gains 2.5 million, which thirty-two
    // bits cannot hold on the way (25 million times 100).
    play()->setInt(MGPD_FINAL_SCORE, 30000000);
    result->setScoreTarget(25000000, false);
    ASSERT_TRUE(result->applyCharacterBonus(2));
    EXPECT_EQ(result->getScoreCounter()->targetValue, 27500000.0);
    // Never past the final score.
    play()->setInt(MGPD_FINAL_SCORE, 26000000);
    result->setScoreTarget(25000000, false);
    ASSERT_TRUE(result->applyCharacterBonus(2));
    EXPECT_EQ(result->getScoreCounter()->targetValue, 26000000.0);
}

TEST_F(RunScreensTest, TheEndOfARunWaitsBehindTheNetworkWaitUntilTheBeforePlayAnswerHasCome) {
    peer->setScript(R"({"routes": {"/game/beforePlay.vq": {"hold": "before-play", "data": {"lifeKey": "life-1"}}}})");
    startRun();
    play()->requestBeforePlay();
    ASSERT_TRUE(play()->isRequestPending());
    seconds(0.5f);
    quitFromThePause();
    frame();
    EXPECT_TRUE(run()->isRunEnded());
    EXPECT_EQ(stack().back(), 39);
    EXPECT_TRUE(screens->getTarget(ScreenId::kNetworkWait)->blocksInputBelow());
    peer->release("before-play");
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>({ScreenId::kResult}); }));
    EXPECT_FALSE(play()->isRequestPending());
    EXPECT_EQ(play()->getLifeKey(), "life-1");
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    EXPECT_EQ(peer->requestsTo("game/beforePlay.vq").size(), 1u);
}

TEST_F(RunScreensTest, TheEndOfARunWaitsForItsOwnBeforePlayAnswerNotForTheReportOfTheRunBefore) {
    peer->setScript(R"({"routes": {"/game/afterPlay.vq": {"hold": "after-play"},
        "/game/beforePlay.vq": {"hold": "before-play", "data": {"lifeKey": "life-2"}}}})");
    startRun();
    // The run before is still being reported when this run's call goes out.
    play()->requestAfterPlay(nullptr, false);
    play()->requestBeforePlay();
    peer->release("after-play");
    ASSERT_TRUE(waitUntil([] { return !play()->isRequestPending(); }));
    quitFromThePause();
    frame();
    EXPECT_TRUE(run()->isRunEnded());
    EXPECT_EQ(stack().back(), ScreenId::kNetworkWait) << "no result without the run's life key";

    peer->release("before-play");
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>({ScreenId::kResult}); }));
    EXPECT_EQ(play()->getLifeKey(), "life-2");
}

TEST_F(RunScreensTest, ARunEndedBehindTheWaitWhoseBeforePlayFailsReportsNothingAndOkLeadsToTheLobby) {
    peer->setScript(R"({"routes": {"/game/beforePlay.vq": {"hold": "before-play", "code": 500}}})");
    startRun();
    play()->requestBeforePlay();
    quitFromThePause();
    frame();
    ASSERT_EQ(stack().back(), ScreenId::kNetworkWait);
    peer->release("before-play");
    ASSERT_TRUE(waitUntil([this] { return stack().back() == ScreenId::kConnectionFail; }));
    EXPECT_TRUE(play()->isBeforePlayLost());
    seconds(2.0f);
    EXPECT_TRUE(run()->isRunEnded());
    EXPECT_EQ(stack().back(), ScreenId::kConnectionFail);

    tap(screen<ConnectionFailPopupEventTarget>(ScreenId::kConnectionFail)->m_pOKButton);
    ASSERT_TRUE(waitUntil([this] {
        return TWLSocialManager::getInstance()->isReady() && stack() == std::vector<int>({ScreenId::kLobby});
    }));
    ASSERT_TRUE(waitUntil([this] { return requestsSettled(); }));
    EXPECT_TRUE(peer->requestsTo("game/afterPlay.vq").empty()) << "a run without its life key is not reported";
    EXPECT_EQ(run()->getParent(), nullptr);
}

TEST_F(RunScreensTest, AGuestsQuitRunIsReportedToTheGameServerWithItsScore) {
    useAccount(R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Guest", "lv": "3", "coin": 500,
        "gem": 10, "lifeCount": 2}, "stuff": {"401": {"stuffType": "I", "buyType": 2, "price": 10, "qty": 1000,
        "coins": 1000, "slotPriority": 1}}})");
    logInWithCatalogue();
    startRun();
    play()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOnline);
    play()->requestBeforePlay();
    ASSERT_TRUE(waitUntil([] { return !play()->isRequestPending(); }));
    seconds(2.0f);
    quitFromThePause();
    frame();
    EXPECT_EQ(stack(), std::vector<int>({ScreenId::kResult}));
    ASSERT_TRUE(waitUntil([this] { return peer->requestsTo("game/afterPlay.vq").size() == 1u; }));
    const testsupport::PeerRequest report = peer->requestsTo("game/afterPlay.vq").front();
    EXPECT_EQ(param(report, "score"), std::to_string(play()->getFinalScore()));
}

TEST_F(RunScreensTest, ARunWhoseEnergyRunsOutEndsOnTheResultPage) {
    VRKDebugConfig::getInstance()->immortal = false;
    startRun(TWLMainGamePlayDataManager::kEndRuleEnergy);
    seconds(1.0f);
    EXPECT_FALSE(run()->isRunOver());
    // What a costly hit without shields does to the energy.
    play()->setEnergy(0);
    ASSERT_TRUE(run()->isEnergyEmpty());
    ASSERT_FALSE(play()->canRevive()) << "no revive ability was equipped";
    frame();
    ASSERT_TRUE(framesUntil([this] { return run()->getRunStateId() == GameEventTargetStateGameOver::kStateId; }, 1));
    EXPECT_TRUE(play()->isInputLocked());
    ASSERT_TRUE(framesUntil([this] { return stack() == std::vector<int>({ScreenId::kResult}); }, 5));
    EXPECT_GE(play()->getFinalScore(), play()->getScore());
    EXPECT_TRUE(playedEffect("SoundEff_GameEnd"));
    // The finished run collects nothing more while the result page takes over.
    const int score = play()->getScore();
    frames(3);
    EXPECT_EQ(play()->getScore(), score);
}

TEST_F(RunScreensTest, AFeverPassesItsStatesAndSwitchesTheMusicThereAndBack) {
    startRun();
    // A character whose ability starts the run in fever (level 1).
    TWLAbility startInFever;
    startInFever.set(GameEventTarget::kAbilityStartFever, 0, 1);
    play()->getAbilities().mergeAbility(&startInFever);
    auto musicKeys = [this] {
        std::vector<std::string> keys;
        const std::string main = TWLSimpleSoundManager::getInstance()->getFullPath("SoundBgm_MainGameBgm");
        const std::string fever = TWLSimpleSoundManager::getInstance()->getFullPath("SoundBgm_FeverModeBgm");
        for (const std::string& call : sound.calls) {
            if (call == "playBackgroundMusic " + main + " loop") {
                keys.emplace_back("main");
            } else if (call == "playBackgroundMusic " + fever + " loop") {
                keys.emplace_back("fever");
            }
        }
        return keys;
    };
    ASSERT_TRUE(TWLFeverPlatformGroupSetManager::getInstance()->hasSet(1));
    // The fever comes once the run clock runs, after the start's half second.
    ASSERT_TRUE(framesUntil([] { return play()->isFeverMode(); }, 2));
    EXPECT_TRUE(play()->isStartFeverUsed());
    frame();
    EXPECT_EQ(run()->getRunStateId(), GameEventTargetStateFeverChange::kStateId);
    EXPECT_TRUE(play()->isInputLocked());
    EXPECT_EQ(hud()->getFeverGaugeFrame(), 0);
    ASSERT_TRUE(framesUntil([this] { return run()->getRunStateId() == GameEventTargetStateFever::kStateId; }, 10));
    EXPECT_FALSE(play()->isInputLocked());
    frame();
    // In fever the timer bars take the gauge's place.
    EXPECT_FALSE(hud()->getFeverGauge()->isVisible());
    ASSERT_TRUE(framesUntil([this] { return run()->getRunStateId() == GameEventTargetStateFeverEnd::kStateId; }, 60));
    EXPECT_FALSE(play()->isFeverMode());
    ASSERT_TRUE(framesUntil([this] { return run()->getRunStateId() == GameEventTargetStateGame::kStateId; }, 10));
    EXPECT_EQ(musicKeys(), std::vector<std::string>({"main", "fever", "main"}));
    frame();
    EXPECT_TRUE(hud()->getFeverGauge()->isVisible());
    EXPECT_TRUE(run()->getPlatformManager()->getNode()->isVisible());
}

// A fever that ends while the runner tumbles from a crash (the immortal switch
// off, a player pressing every two seconds): the runner still sinks and comes
// back, and the run returns to its normal state within seconds.
TEST_F(RunScreensTest, AFeverEndingDuringAFeverCrashStillReturnsToTheRun) {
    VRKDebugConfig::getInstance()->immortal = false;
    int crashesAtTheEnd = 0;
    // Courses drawn from several seeds: some of them crash the runner as the fever ends.
    for (unsigned int seed = 11; seed < 17; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        startRun();
        TWLAbility startInFever;
        startInFever.set(GameEventTarget::kAbilityStartFever, 0, 1);
        play()->getAbilities().mergeAbility(&startInFever);
        ASSERT_TRUE(framesUntil([] { return play()->isFeverMode(); }, 2));
        int pressed = 0;
        ASSERT_TRUE(framesUntil([&] {
            if (++pressed % 120 == 0) {
                tapAt(engine::GEPoint(100, 100));
            }
            return run()->getRunStateId() == GameEventTargetStateFeverEnd::kStateId;
        }, 60));
        crashesAtTheEnd += runner()->getCurrentState()->getStateId() == CharacterStateFeverCrash::kStateId;
        EXPECT_TRUE(framesUntil([this] { return run()->getRunStateId() != GameEventTargetStateFeverEnd::kStateId; },
                                10))
            << "the fever's end is over";
        EXPECT_FALSE(runner()->immortal);
        screens->unlock();
        show({ScreenId::kLobby});
        frame();
    }
    EXPECT_GT(crashesAtTheEnd, 0) << "no course crashed the runner as its fever ended";
}

TEST_F(RunScreensTest, UnderTheTimeRuleTheRunEndsWhenTheNormalTimeReachesTheLimit) {
    startRun(TWLMainGamePlayDataManager::kEndRuleTimeLimit);
    // The limit the run took from the tuning table, shortened for the test.
    EXPECT_GT(play()->getTimeLimit(), 0.0f);
    play()->setTimeLimit(3.0f);
    ASSERT_TRUE(framesUntil([this] { return run()->getRunStateId() == GameEventTargetStateGameOver::kStateId; }, 10));
    EXPECT_GE(play()->getNormalTime(), 3.0f);
    EXPECT_LT(play()->getNormalTime(), 3.1f);
    EXPECT_TRUE(play()->isInputLocked());
    const int score = play()->getScore();
    ASSERT_TRUE(framesUntil([this] { return stack() == std::vector<int>({ScreenId::kResult}); }, 5));
    // The runner runs on through the fade; the result counts it all.
    EXPECT_GE(play()->getScore(), score);
    EXPECT_GE(play()->getFinalScore(), play()->getScore());
}

TEST_F(RunScreensTest, ABonusComboOfSeveralCountsWholeOnlyAsTheFirst) {
    startRun();
    seconds(1.0f);
    const float speed = runner()->comboSpeedFactor;
    run()->onBonusCombo(3);
    EXPECT_EQ(play()->getBonusComboCount(), 3);
    EXPECT_GT(runner()->comboSpeedFactor, speed);
    run()->onBonusCombo(3);
    EXPECT_EQ(play()->getBonusComboCount(), 4);
    EXPECT_TRUE(playedEffect("SoundEff_BonusCombo"));
}

TEST_F(RunScreensTest, TheApplicationFindsAndPausesTheRunScreen) {
    GameEventTarget* shared = GameEventTarget::shared();
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(shared->isRunning());
    startRun();
    seconds(1.0f);
    EXPECT_EQ(GameEventTarget::shared(), run());
    EXPECT_TRUE(shared->isRunning());
    EXPECT_FALSE(shared->isPaused());
    // As the application does when it becomes active again during a run.
    shared->pause();
    frame();
    EXPECT_TRUE(shared->isPaused());
    EXPECT_EQ(stack(), std::vector<int>({ScreenId::kRun, ScreenId::kRunHud, ScreenId::kPause}));
    shared->stopRun();
    EXPECT_FALSE(shared->isRunning());
}

TEST_F(RunScreensTest, FiveDebugFeverComboPressesGiveOneBonusCombo) {
    startRun();
    screens->pushTarget(ScreenId::kDebugHud);
    screens->runTargets(false);
    frame();
    auto* debug = screen<MainGameDebugHudEventTarget>(ScreenId::kDebugHud);
    for (int press = 0; press < 4; ++press) {
        debug->onFeverCombo(nullptr, engine::extension::GEControlEvent{});
        EXPECT_EQ(play()->getBonusComboCount(), 0) << press;
    }
    frame();
    for (int letter = 0; letter < 4; ++letter) {
        EXPECT_TRUE(play()->hasBonusLetter(letter)) << letter;
        EXPECT_TRUE(hud()->getLetter(letter)->isVisible()) << letter;
    }
    EXPECT_FALSE(hud()->getLetter(4)->isVisible());
    debug->onFeverCombo(nullptr, engine::extension::GEControlEvent{});
    EXPECT_EQ(play()->getBonusComboCount(), 1);
    EXPECT_FALSE(play()->hasBonusLetter(0));
    frame();
    // The word is complete: the HUD's letters go and the combo shows.
    for (int letter = 0; letter < 5; ++letter) {
        EXPECT_FALSE(hud()->getLetter(letter)->isVisible()) << letter;
    }
    EXPECT_EQ(std::string(hud()->getComboLabel()->getString()), "x1");
    EXPECT_EQ(std::string(debug->getPlayTimeLabel()->getString()).rfind("Time = ", 0), 0u);
    EXPECT_EQ(std::string(debug->getSpeedRateLabel()->getString()).rfind("SpdRate = ", 0), 0u);
}

// ---- the tutorial's tips in a real run ----
constexpr int kJumpTip = 1;

// A first run of a fresh level-1 guest: the lobby's sync turns the tutorial
// on by the level rule, and the game's own hooks carry the tips from the
// course to the overlay.
class TutorialRunTest : public RunScreensTest {
protected:
    void SetUp() override {
        RunScreensTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        TWLTutorialManager::getInstance()->setHooks(&tutorialHooks);
        useAccount(R"({"kind": "account", "record": {"memberSeq": "901", "nickName": "New", "lv": "1", "coin": 0,
            "gem": 0, "lifeCount": 5}, "stuff": {"401": {"stuffType": "I", "buyType": 2, "price": 10, "qty": 1000,
            "coins": 1000, "slotPriority": 1}}})");
        TWLSocialUser* me = logInWithCatalogue();
        ASSERT_NE(me, nullptr);
        ASSERT_EQ(me->getLevel(), 1);
        ASSERT_FALSE(TWLTutorialManager::getInstance()->isSettingOn());
        TWLTutorialManager::getInstance()->syncWithUser();
        ASSERT_TRUE(TWLTutorialManager::getInstance()->isSettingOn());
        ASSERT_TRUE(TWLTutorialManager::getInstance()->getLearnedTips().empty());
        runStack = {ScreenId::kRun, ScreenId::kRunHud, ScreenId::kTutorial};
        // The course draws on the C library's generator: the same course every time.
        std::srand(3);
    }
    void TearDown() override {
        if (auto* manager = TWLTutorialManager::existingInstance()) {
            manager->setHooks(nullptr);
        }
        RunScreensTest::TearDown();
        testsupport::forgetSingletons<TWLTutorialManager, TWLSettingDataManager>();
    }

    TutorialEventTarget* overlay() { return screen<TutorialEventTarget>(ScreenId::kTutorial); }
    TutorialTouchEventTarget* touchScreen() { return screen<TutorialTouchEventTarget>(ScreenId::kTutorialTouch); }
    bool showingJumpTip() {
        return overlay()->isShowingTip() && overlay()->getTipType() == TWLTutorialManager::kTipTypeBasic &&
               overlay()->m_pGELabelBasicName->getString() == std::string("Jump");
    }
    // Tips until the Jump tip is up; the others are closed as a player closes them.
    bool playUntilTheJumpTip() {
        for (int tips = 0; tips < 10; ++tips) {
            if (!framesUntil([this] { return overlay()->isShowingTip(); }, 60)) {
                return false;
            }
            if (showingJumpTip()) {
                return true;
            }
            if (!closeTip()) {
                return false;
            }
        }
        return false;
    }
    // As a player closes a tip: a touch once the prompt may be answered.
    bool closeTip() {
        seconds(TutorialTouchEventTarget::kTouchDelay + 0.1f);
        tapAt(engine::GEPoint(240, 160));
        return framesUntil([this] { return !overlay()->isShowingTip(); }, 1);
    }
    // The runner takes an item jelly as the course hands it over: the item's
    // effect first, then its tip (with the jelly lifted, when one is given).
    bool takeItemWithTip(int jellyId, VRKBaseObject* jelly) {
        if (jellyId == kFeverDrop) {
            runner()->onFeverJelly(jellyId);
        }
        return TWLCourseServices::getInstance()->getHooks()->showTutorialTip(TWLTutorialManager::kTipTypeItem,
                                                                             jellyId, 1, jelly);
    }
    TWLJellyObject* someJelly() {
        for (VRKObject* object : run()->getJellyManager()->objects) {
            if (auto* jelly = dynamic_cast<TWLJellyObject*>(object); jelly != nullptr && jelly->getNode() != nullptr) {
                return jelly;
            }
        }
        return nullptr;
    }

    static constexpr int kFeverDrop = 402;

    TWLTutorialScreenHooks tutorialHooks;
};

TEST_F(TutorialRunTest, TheJumpTipPausesTheRunLiftsTheObstacleAndATouchAfterASecondPutsItBack) {
    startRun();
    EXPECT_TRUE(TWLTutorialManager::getInstance()->isEnabledForRun());
    ASSERT_TRUE(playUntilTheJumpTip()) << "no Jump tip came up";
    frame();
    EXPECT_EQ(stack(),
              std::vector<int>({ScreenId::kRun, ScreenId::kRunHud, ScreenId::kTutorial, ScreenId::kTutorialTouch}));
    EXPECT_TRUE(touchScreen()->isShown());
    EXPECT_TRUE(run()->isPaused());
    EXPECT_TRUE(TWLTutorialManager::getInstance()->getLearnedTips().count(kJumpTip) == 1);
    EXPECT_EQ(std::string(overlay()->m_pGELabelBasicDescription->getString()),
              "Tap Jump once\nand jump over shorter obstacles.");

    // The obstacle stands above the dimming, where the camera sees it, with
    // the ghost runner ahead of it and over it.
    engine::GENode* lifted = overlay()->getLiftedNode();
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(lifted->getParent(), overlay()->getWorldLayer());
    const engine::GEPoint camera = run()->camera->position;
    EXPECT_NEAR(overlay()->getWorldLayer()->getPosition().x, -camera.x, 0.5f);
    EXPECT_NEAR(overlay()->getWorldLayer()->getPosition().y, -camera.y, 0.5f);
    VRKGESprite* ghost = overlay()->getGhost(0);
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->isVisible());
    EXPECT_NEAR(ghost->getPosition().x, lifted->getPosition().x - 60.0f, 0.5f);
    EXPECT_NEAR(ghost->getPosition().y, lifted->getPosition().y + 60.0f, 0.5f);
    EXPECT_EQ(ghost->getOpacity(), TutorialEventTarget::kGhostOpacity);
    EXPECT_TRUE(overlay()->getGhost(1) == nullptr || !overlay()->getGhost(1)->isVisible()) << "one ghost only";

    // The paused run stands still; touches in the first second do nothing.
    const float pausedAt = runnerX();
    const float runTime = play()->getRunTime();
    seconds(0.5f);
    tapAt(engine::GEPoint(240, 160));
    frame();
    EXPECT_TRUE(overlay()->isShowingTip());
    EXPECT_EQ(stack().size(), 4u);
    EXPECT_TRUE(run()->isPaused());
    EXPECT_EQ(runnerX(), pausedAt);
    EXPECT_EQ(play()->getRunTime(), runTime);

    // Once the prompt is up a touch closes the tip and the run goes on.
    ASSERT_TRUE(framesUntil([this] { return overlay()->getTouchInfoRoot()->isVisible(); }, 1));
    frame();
    tapAt(engine::GEPoint(240, 160));
    ASSERT_TRUE(framesUntil([this] { return stack() == runStack; }, 1)) << stack().size();
    EXPECT_FALSE(overlay()->isShowingTip());
    EXPECT_FALSE(touchScreen()->isShown());
    EXPECT_FALSE(run()->isPaused());
    EXPECT_EQ(lifted->getParent(), run()->getPlatformManager()->getNode());
    EXPECT_FALSE(ghost->isVisible());
    EXPECT_TRUE(framesUntil([this, pausedAt] { return runnerX() > pausedAt; }, 3)) << "the run went on";
    // The tip is learned for this player.
    EXPECT_EQ(engine::GEUserDefault::sharedUserDefault()->getStringForKey(
                  TWLTutorialManager::learnedKey(901).c_str(), "").find("1 "),
              0u);
}

// The game leaving while an item tip lifts a jelly: the run's screen goes
// first and destroys its course with the jelly; the overlay then puts back
// only the node it holds.
TEST_F(TutorialRunTest, LeavingDuringAnItemTipPutsTheLiftedJellyBackAfterTheCourseIsGone) {
    startRun();
    ASSERT_TRUE(framesUntil([this] { return someJelly() != nullptr; }, 20));
    TWLJellyObject* jelly = someJelly();
    engine::GENode* node = jelly->getNode();
    ASSERT_TRUE(takeItemWithTip(401, jelly));
    frame();
    ASSERT_TRUE(overlay()->isShowingTip());
    ASSERT_EQ(overlay()->getLiftedNode(), node);
    node->retain();

    // As the director's purge takes the scene down: every screen leaves in order.
    engine::GEScene* scene = engine::GEDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    scene->onExit();
    EXPECT_EQ(overlay()->getLiftedNode(), nullptr);
    EXPECT_FALSE(node->isVisible()) << "the collected jelly goes back hidden";
    node->release();
    scene->onEnter();
}

// A Fever Drop whose tip pauses the run as the fever begins: once the tip is
// closed the fever course is laid, scores, and gives way to the normal course.
TEST_F(TutorialRunTest, AfterTheFeverDropsTipTheFeverCourseIsLaidAndEndsOnFloor) {
    startRun();
    ASSERT_TRUE(framesUntil([this] { return run()->getRunStateId() == GameEventTargetStateGame::kStateId; }, 5));
    ASSERT_TRUE(TWLFeverPlatformGroupSetManager::getInstance()->hasSet(1));
    ASSERT_TRUE(takeItemWithTip(kFeverDrop, someJelly()));
    ASSERT_TRUE(play()->isFeverMode());
    frame();
    ASSERT_TRUE(overlay()->isShowingTip());
    EXPECT_EQ(std::string(overlay()->m_pGELabelItemName->getString()), "Fever Drop");
    ASSERT_TRUE(closeTip());

    ASSERT_TRUE(framesUntil([this] { return run()->getRunStateId() == GameEventTargetStateFever::kStateId; }, 10))
        << "the fever's entry finished";
    TWLPlatformManager* course = run()->getPlatformManager();
    EXPECT_FALSE(course->paused);
    EXPECT_TRUE(course->frameUpdateEnabled) << "the course moves";
    EXPECT_TRUE(framesUntil([this] { return !run()->getJellyManager()->objects.empty(); }, 3))
        << "the fever course has jellies";
    const int score = play()->getScore();
    seconds(2.0f);
    EXPECT_GT(play()->getScore(), score) << "the fever scores";

    ASSERT_TRUE(framesUntil([this] { return run()->getRunStateId() == GameEventTargetStateGame::kStateId; }, 60))
        << "the fever ended";
    EXPECT_FALSE(play()->isFeverMode());
    EXPECT_FALSE(course->paused);
    EXPECT_FALSE(runner()->immortal);
    seconds(1.0f);
    EXPECT_FALSE(course->objects.empty());
    EXPECT_FALSE(runner()->hasFallenOffScreen());
}

// The first run on a 568 x 320 screen, kept for a look by eye: the tip's
// panel with its white text over the paused run.
TEST_F(TutorialRunTest, AScreenshotOfTheFirstRunsTip) {
    constexpr float kWidth = 568;
    constexpr float kHeight = 320;
    const enginetest::ScopedViewSize phone(view, kWidth, kHeight);
    ASSERT_TRUE(phone.laidOut());
    startRun();
    // The course is random: the first tip may be an obstacle's or a jelly's.
    ASSERT_TRUE(framesUntil([this] { return overlay()->isShowingTip(); }, 60)) << "no tip came up";
    ASSERT_TRUE(framesUntil([this] { return overlay()->getTouchInfoRoot()->isVisible(); }, 2));
    const bool basic = overlay()->getTipType() == TWLTutorialManager::kTipTypeBasic;
    engine::GENode* panel = basic ? overlay()->m_pGENodeBasic : overlay()->m_pGENodeItemJelly;
    ASSERT_TRUE(panel->isVisible());

    // Light pixels where the white description stands, fewer once the panel is hidden.
    engine::GELabelTTF* title = basic ? overlay()->m_pGELabelBasicDescription : overlay()->m_pGELabelItemDescription;
    const engine::GESize size = title->getContentSize();
    const engine::GEPoint low = title->convertToWorldSpace(engine::GEPoint(0, 0));
    const engine::GEPoint high = title->convertToWorldSpace(engine::GEPoint(size.width, size.height));
    auto lightPixels = [&] {
        std::vector<unsigned char> rgba;
        int width = 0;
        int height = 0;
        frame();
        EXPECT_TRUE(view->readPixels(&rgba, &width, &height));
        EXPECT_EQ(width, static_cast<int>(kWidth));
        int light = 0;
        for (int y = std::max(0, static_cast<int>(low.y)); y < std::min(height, static_cast<int>(high.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(low.x)); x < std::min(width, static_cast<int>(high.x)); ++x) {
                const std::size_t at =
                    (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    4;
                light += rgba[at] > 200 && rgba[at + 1] > 200 && rgba[at + 2] > 200 ? 1 : 0;
            }
        }
        return light;
    };
    EXPECT_GT(size.width, 20.0f);
    const int withTip = lightPixels();
    std::filesystem::create_directories(DEVSCREENS_SCREENSHOT_DIR);
    EXPECT_TRUE(view->saveFrameToPNG(std::string(DEVSCREENS_SCREENSHOT_DIR) + "/tutorial_first_run_568.png"));
    EXPECT_GT(withTip, 30) << "the description's glyphs are drawn";
    EXPECT_LT(withTip, static_cast<int>(size.width * size.height)) << "glyphs, not a filled box";
    panel->setVisible(false);
    EXPECT_LT(lightPixels(), withTip / 2);
    panel->setVisible(true);
}

}  // namespace
