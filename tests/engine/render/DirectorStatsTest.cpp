/*
 * Checks the director's on-screen statistics against a clock the test controls. SetUp installs a
 * time source that reads clockMicros, builds the headless view and runs an empty scene. frame
 * advances that clock and draws one frame. litPixelsInCorner counts bright pixels in the 30×20
 * corner where the statistics appear. TearDown hides the statistics and clears the time source
 * after the purge, so later tests see the real clock.
 */
#include <gtest/gtest.h>

#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScene.h"
#include "engine/platform/GETime.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;

namespace {

class DirectorStatsTest : public enginetest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        director = GEDirector::sharedDirector();
        director->setTimeSource([this](GETimeValue* value) {
            // Splits the fake clock into seconds and microseconds: 1016000 becomes 1 s and 16000
            // µs.
            value->tv_sec = static_cast<long>(clockMicros / 1000000);
            value->tv_usec = static_cast<long>(clockMicros % 1000000);
        });
        directorOnHeadlessView();
        director->runWithScene(GEScene::create());
    }
    void TearDown() override {
        director->setDisplayStats(false);
        director->purgeDirector();
        // An empty function takes the custom time source away again.
        director->setTimeSource({});
        GEPoolManager::sharedPoolManager()->pop();
        RenderTest::TearDown();
    }

    // Lit pixels in the bottom-left corner, where the statistics stand.
    int litPixelsInCorner() {
        int lit = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                // The background clears to black, so a red channel above 100 marks drawn text.
                if (pixelAt(x, y).r > 100) {
                    ++lit;
                }
            }
        }
        return lit;
    }

    void frame(long long micros) {
        clockMicros += micros;
        director->mainLoop();
    }

    GEDirector* director = nullptr;
    long long clockMicros = 1000000;
};

}  // namespace

TEST_F(DirectorStatsTest, StatisticsDrawInTheCornerOnlyWhenShown) {
    frame(16000);
    EXPECT_EQ(litPixelsInCorner(), 0);
    director->setDisplayStats(true);
    frame(16000);
    EXPECT_GT(litPixelsInCorner(), 10);
    EXPECT_EQ(getNumberOfDraws(), 0u);  // read and cleared every frame
}

TEST_F(DirectorStatsTest, FrameRateTextChangesAfterATenthOfASecond) {
    director->setDisplayStats(true);
    frame(16000);
    const int before = litPixelsInCorner();
    // Slow frames: the rate shown becomes 5.0 instead of the starting "00.0".
    for (int i = 0; i < 3; ++i) {
        // Three 200 ms frames add up to 0.6 s, well past the tenth of a second after which the
        // text is refreshed. One frame every 0.2 s is 5 frames per second.
        frame(200000);
    }
    const int after = litPixelsInCorner();
    EXPECT_NE(before, after);
}
