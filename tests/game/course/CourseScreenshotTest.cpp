#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/course/CourseRunFixture.h"
#include "game/course/TWLJellyObject.h"
#include "game/foundation/VRKGESprite.h"

using coursetest::near;
using coursetest::kFeverMagenta;
using coursetest::Pixel;
using namespace VRKLibrary;

namespace {

// Colours of the shipped content (content/palette.json) as the screen shows them.
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kMeadowGroundBody{181, 121, 62, 255};
constexpr Pixel kOutline{43, 34, 51, 255};
constexpr Pixel kCoinFace{255, 195, 0, 255};
constexpr Pixel kYellowBean{254, 228, 64, 255};
constexpr Pixel kMetal{141, 153, 174, 255};
constexpr int kTolerance = 10;
// Where the world's y 0 shows on the screen.
constexpr float kGroundLine = 60.0f;

// The course of the placeholder data drawn as the run screen draws it: the
// platforms, then the jellies in their batch, in a layer that follows the
// camera. Each check finds a piece the data laid and looks at its pixels.
class CourseScreenshotTest : public coursetest::CourseRunTest {
protected:
    void SetUp() override {
        CourseRunTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        std::filesystem::create_directories(COURSE_SCREENSHOT_DIR);
        std::srand(4242);
        play->level = 10;
        loadTables();
        TWLThemeManager* themes = TWLThemeManager::getInstance();
        themes->loadData(0);
        themes->startNormal();
        buildCourse(themes->getCurrentTheme());
        runner.moveTo(0.0f, 0.0f);
        stepCourse();
        platforms->floorsOnly = false;
    }

    // Runs on (the runner far above everything, so that it collects nothing)
    // until the test finds what it looks for ahead of the runner.
    template <typename Found>
    Found* runUntil(const std::function<Found*()>& find) {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (Found* found = find()) {
                return found;
            }
            runner.moveTo(runner.x() + 5.0f, 5000.0f);
            stepCourse();
        }
        ADD_FAILURE() << "never laid";
        return nullptr;
    }
    TWLPlatform* platformAhead(int kind) {
        return runUntil<TWLPlatform>([this, kind]() -> TWLPlatform* {
            for (TWLPlatform* platform : platformList()) {
                if (platform->kind == kind && platform->getX() > runner.x() + 100.0f) {
                    return platform;
                }
            }
            return nullptr;
        });
    }
    TWLJellyObject* jellyAhead(int id) {
        return runUntil<TWLJellyObject>([this, id]() -> TWLJellyObject* {
            for (TWLJellyObject* jelly : jellyList()) {
                if (jelly->jellyId == id && !jelly->collected && jelly->getX() > runner.x() + 100.0f) {
                    return jelly;
                }
            }
            return nullptr;
        });
    }

    // Draws the course with the world x at the screen's left edge.
    void showFrom(float left, const std::string& screenshot) {
        m_left = left;
        world->setPosition(-left, kGroundLine);
        drawFrame();
        EXPECT_TRUE(view->saveFrameToPNG(std::string(COURSE_SCREENSHOT_DIR) + "/" + screenshot + ".png"));
    }
    // The pixel at a world point of the last frame drawn.
    void expectWorldPixel(float x, float y, const Pixel& expected, const std::string& what) {
        const Pixel got = pixelAt(x - m_left, y + kGroundLine);
        EXPECT_TRUE(near(got, expected, kTolerance))
            << what << " at world (" << x << ", " << y << "): " << got << ", expected " << expected;
    }

private:
    float m_left = 0.0f;
};

TEST_F(CourseScreenshotTest, FloorsSpikesAndRailsShowWhereTheyWereLaid) {
    TWLPlatform* floor = platformAhead(TWLPlatform::kKindFloor);
    ASSERT_NE(floor, nullptr);
    showFrom(floor->getX() - 100.0f, "course_floor");
    // The tile hangs from the ground line: its body below, nothing above.
    expectWorldPixel(floor->getX() - 20.0f, -40.0f, kMeadowGroundBody, "floor body");
    expectWorldPixel(floor->getX() + 20.0f, -20.0f, kMeadowGroundBody, "floor body");

    TWLPlatform* spike = platformAhead(TWLPlatform::kKindSmallSpike);
    ASSERT_NE(spike, nullptr);
    showFrom(spike->getX() - 200.0f, "course_spike");
    // The dark body of the spike's first tooth, under the accent of the second frame.
    expectWorldPixel(spike->getX() - 9.0f, 12.0f, kOutline, "spike");
    // High above it, over every jelly line and under the rails, the sky is empty.
    expectWorldPixel(spike->getX() + 25.0f, 250.0f, kBlack, "sky");

    TWLPlatform* rail = platformAhead(TWLPlatform::kKindRailMiddle);
    ASSERT_NE(rail, nullptr);
    showFrom(rail->getX() - 200.0f, "course_rail");
    // The metal bar hangs just under the rail's height.
    expectWorldPixel(rail->getX(), 220.0f - 8.0f, kMetal, "rail");
}

TEST_F(CourseScreenshotTest, JelliesShowOnTheirLines) {
    TWLJellyObject* coin = jellyAhead(TWLJellyObject::kCoin);
    ASSERT_NE(coin, nullptr);
    // Face on: the first frame of its spin.
    coin->getSprite()->playAnimation("jelly_coin0", true);
    showFrom(coin->getX() - 150.0f, "course_coin");
    // Below and right of the shine, inside the rim.
    expectWorldPixel(coin->getX() + 2.0f, coin->getY() - 2.0f, kCoinFace, "coin face");

    TWLJellyObject* bean = jellyAhead(TWLJellyObject::kBean);
    ASSERT_NE(bean, nullptr);
    showFrom(bean->getX() - 150.0f, "course_bean");
    expectWorldPixel(bean->getX() + 1.0f, bean->getY() - 2.0f, kYellowBean, "yellow bean");
    // A line lower, between the slots of the bean's column and the next, nothing is drawn.
    bool below = false;
    for (TWLJellyObject* jelly : jellyList()) {
        below |= std::abs(jelly->getX() - bean->getX()) < 30.0f && jelly->getY() < bean->getY();
    }
    if (!below && bean->getY() >= 48.0f) {
        expectWorldPixel(bean->getX(), bean->getY() - 20.0f, kBlack, "under the bean");
    }
}

TEST_F(CourseScreenshotTest, TheFeverCourseShowsItsBlocks) {
    TWLThemeManager* themes = TWLThemeManager::getInstance();
    TWLFeverPlatformGroupSetManager::getInstance()->selectSet(1);
    play->fever = true;
    platforms->removeAllPlatforms();
    platforms->columnsLeft = 0;
    platforms->setThemeId(themes->getFeverTheme());
    TWLPlatform* block = platformAhead(TWLPlatform::kKindFeverBlock);
    ASSERT_NE(block, nullptr);
    showFrom(block->getX() - 200.0f, "course_fever");
    // The block's face, left of its star.
    expectWorldPixel(block->getX() - 12.0f, block->getY() - 6.0f, kFeverMagenta, "fever block");
}

}  // namespace
