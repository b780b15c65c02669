#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/runner/RunnerTestSupport.h"
#include "game/runner/CharacterStateJump.h"
#include "game/runner/CharacterStateSlide.h"

using namespace VRKLibrary;

namespace {

// Where the floor and the runner are drawn on the 480 x 320 design.
constexpr float kRunnerScreenshotScreenX = 120.0f;
constexpr float kRunnerScreenshotFloorY = 40.0f;

// The part of the frame the runner covers, in window pixels (the background is black).
struct Picture {
    int left = 0;
    int right = -1;
    int bottom = 0;
    int top = -1;
    std::vector<unsigned char> pixels;

    bool empty() const { return right < left; }
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

// The runner drawn at the step rate of the game, the world scrolled so that
// it stays at one place on the screen, over a floor that is not drawn.
class RunnerScreenshotTest : public runnertest::RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        std::filesystem::create_directories(RUNNER_SCREENSHOT_DIR);
        makeCourse();
        makeRunner();
        world->setPosition(engine::GEPoint(kRunnerScreenshotScreenX, kRunnerScreenshotFloorY));
    }

    void stepAndDraw() {
        step();
        world->setPositionX(kRunnerScreenshotScreenX - runner->position->point.x);
        drawFrame();
    }

    Picture shoot(const std::string& name) {
        EXPECT_TRUE(view->saveFrameToPNG(std::string(RUNNER_SCREENSHOT_DIR) + "/" + name + ".png"));
        Picture picture;
        int width = 0;
        int height = 0;
        if (!view->readPixels(&picture.pixels, &width, &height) || width != coursetest::kWindowWidth) {
            ADD_FAILURE() << "no frame to read";
            return picture;
        }
        picture.left = width;
        picture.bottom = height;
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &picture.pixels[(static_cast<std::size_t>(row) * width + x) * 4];
                if (p[0] + p[1] + p[2] > 60) {
                    // Rows count from the top of the window: turn them to heights.
                    const int y = height - 1 - row;
                    picture.left = std::min(picture.left, x);
                    picture.right = std::max(picture.right, x);
                    picture.bottom = std::min(picture.bottom, y);
                    picture.top = std::max(picture.top, y);
                }
            }
        }
        return picture;
    }
};

TEST_F(RunnerScreenshotTest, AJumpAndASlideShowTheRunnersFramesChanging) {
    for (int i = 0; i < 10; ++i) {
        stepAndDraw();
    }
    ASSERT_EQ(stateId(), CharacterStateRun::kStateId);
    ASSERT_EQ(runner->getSprite()->animationName, "ch01x2_112");
    const Picture run1 = shoot("runner_run_1");
    ASSERT_FALSE(run1.empty()) << "the runner is not drawn";
    // The runner runs on the floor line (a stride lifts its feet a little), centred on its x.
    EXPECT_NEAR(run1.bottom, kRunnerScreenshotFloorY * 2.0f, 12.0f);
    EXPECT_NEAR((run1.left + run1.right) / 2.0f, kRunnerScreenshotScreenX * 2.0f, 20.0f);
    for (int i = 0; i < 4; ++i) {
        stepAndDraw();
    }
    const Picture run2 = shoot("runner_run_2");
    EXPECT_NE(run1.pixels, run2.pixels) << "running shows one picture only";

    ASSERT_TRUE(runner->applyInput(true, false));
    for (int i = 0; i < 20; ++i) {
        stepAndDraw();
    }
    ASSERT_EQ(stateId(), CharacterStateJump::kStateId);
    EXPECT_EQ(runner->getSprite()->animationName, "ch01x2_15");
    const Picture jump = shoot("runner_jump");
    ASSERT_FALSE(jump.empty());
    // Twenty steps into the jump the runner is about 133 points up, clear above where it ran.
    EXPECT_GT(runner->position->point.y, 120.0f);
    EXPECT_NEAR(jump.bottom - kRunnerScreenshotFloorY * 2.0f, 2.0f * runner->position->point.y, 40.0f);
    EXPECT_GT(jump.bottom, run1.top);
    EXPECT_NEAR((jump.left + jump.right) / 2.0f, kRunnerScreenshotScreenX * 2.0f, 20.0f);

    for (int i = 0; i < 60 && (runner->airborne || stateId() != CharacterStateRun::kStateId); ++i) {
        stepAndDraw();
    }
    ASSERT_EQ(stateId(), CharacterStateRun::kStateId);
    ASSERT_FALSE(runner->applyInput(false, true));
    for (int i = 0; i < 6; ++i) {
        stepAndDraw();
    }
    ASSERT_EQ(stateId(), CharacterStateSlide::kStateId);
    EXPECT_EQ(runner->getSprite()->animationName, "ch01x2_16");
    const Picture slide = shoot("runner_slide");
    ASSERT_FALSE(slide.empty());
    // Sliding, the runner lies low and long on the floor.
    EXPECT_LT(slide.top, run1.top - 16);
    EXPECT_LT(slide.height(), run1.height());
    EXPECT_GT(slide.width(), run1.width());
    EXPECT_NEAR(slide.bottom, kRunnerScreenshotFloorY * 2.0f, 12.0f);

    // Let go, it stands up again.
    ASSERT_FALSE(runner->applyInput(false, false));
    for (int i = 0; i < 30; ++i) {
        stepAndDraw();
    }
    EXPECT_EQ(stateId(), CharacterStateRun::kStateId);
    const Picture again = shoot("runner_run_again");
    EXPECT_NEAR(again.height(), run1.height(), run1.height() / 5);
}

}  // namespace
