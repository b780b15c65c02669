/*
 * Loads the shipped theme data into the theme-manager singleton, attaches a background manager
 * that follows a test camera to the scene, and checks both the theme data and the drawn picture.
 * Each drawing test finds a theme by its resource key and hands it to changeTheme with a start
 * point. showAt then moves the camera, runs one zero-length frameUpdate, draws, saves a PNG and
 * samples pixels against palette colours. SetUp switches to the shipped content before loading the
 * themes. TearDown detaches and drops the manager before it forgets the theme singleton and the
 * base scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "tests/game/course/CourseGLSupport.h"
#include "tests/game/course/CourseTestSupport.h"
#include "tests/support/EngineState.h"
#include "tests/support/GameState.h"
#include "tests/support/TestSupport.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/render/GESprite.h"
#include "game/course/TWLBackgroundManager.h"
#include "game/course/TWLThemeManager.h"
#include "game/foundation/VRKCamera.h"

using coursetest::loggedLines;
using coursetest::near;
using coursetest::kFeverMagenta;
using coursetest::Pixel;
using engine::GEPoint;
using VRKLibrary::TWLBackgroundContainer;
using VRKLibrary::TWLBackgroundManager;
using VRKLibrary::TWLThemeData;
using VRKLibrary::TWLThemeManager;
using VRKLibrary::VRKCamera;

namespace {

// Colours of the shipped themes (content/palette.json), as the screen shows them.
constexpr Pixel kMeadowSkyTop{144, 211, 255, 255};
constexpr Pixel kMeadowNearHills{79, 143, 90, 255};
constexpr Pixel kMeadowTrunk{181, 121, 62, 255};
constexpr Pixel kDuskSkyTop{76, 60, 143, 255};
constexpr Pixel kDuskNearHills{90, 58, 110, 255};
constexpr Pixel kDuskHouse{58, 40, 80, 255};
constexpr Pixel kFeverYellow{254, 228, 64, 255};
constexpr Pixel kFeverDeep{163, 0, 74, 255};
// Per-comparison slack handed to near in expectPixel and expectNotPixel, so filtered or blended
// colours a little off the palette values still match.
constexpr int kThemeScreenshotTolerance = 8;

// The shipped themes drawn by the run's background manager into a 960 x 640
// window, as the run screen's back layer shows them.
class ThemeScreenshotTest : public coursetest::CourseSceneTest {
protected:
    void SetUp() override {
        CourseSceneTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        coursetest::useShippedContent(data.path());
        // Loading runs inside loggedLines so any line it logs is reported as a separate failure;
        // SetUp carries on, so the drawing checks still run and report on top.
        const auto lines = loggedLines([] { TWLThemeManager::getInstance()->loadData(1); });
        for (const std::string& line : lines) {
            ADD_FAILURE() << "loading the shipped themes logged: " << line;
        }
        manager = std::make_unique<TWLBackgroundManager>();
        // The manager keeps a pointer to the camera member, which is why only camera.position is
        // changed later and never the camera itself.
        manager->setCamera(&camera);
        scene->addChild(manager->getNode());
        std::filesystem::create_directories(COURSE_SCREENSHOT_DIR);
    }
    void TearDown() override {
        // Null when SetUp returned early after a fatal failure in the base fixture.
        if (manager) {
            manager->getNode()->removeFromParent(true);
            manager.reset();
        }
        testsupport::forgetSingletons<TWLThemeManager>();
        CourseSceneTest::TearDown();
        testsupport::forgetFilesAndStores();
    }

    // Linear search over every loaded theme; the first one whose resourceKey matches is returned.
    // An unknown key records a failure and returns nullptr, which the caller passes on unchecked.
    const TWLThemeData* themeKeyed(const std::string& key) {
        for (const auto& [id, theme] : TWLThemeManager::getInstance()->getThemes()) {
            if (theme->resourceKey == key) {
                return theme.get();
            }
        }
        ADD_FAILURE() << "no shipped theme " << key;
        return nullptr;
    }

    // Draws the backgrounds with the camera moved offset points from where the theme came in.
    void showAt(float offset, const std::string& screenshot) {
        // Only x scrolls; y stays 0. frameUpdate(0) places the layers for the new camera position
        // without advancing any fade.
        camera.position = GEPoint(offset, 0);
        manager->frameUpdate(0.0f);
        drawFrame();
        EXPECT_TRUE(view->saveFrameToPNG(std::string(COURSE_SCREENSHOT_DIR) + "/" + screenshot + ".png"));
    }

    void expectPixel(float x, float y, const Pixel& expected, const char* what) {
        const Pixel got = pixelAt(x, y);
        EXPECT_TRUE(near(got, expected, kThemeScreenshotTolerance)) << what << " at (" << x << ", " << y << "): " << got
                                                     << ", expected " << expected;
    }
    void expectNotPixel(float x, float y, const Pixel& unexpected, const char* what) {
        const Pixel got = pixelAt(x, y);
        EXPECT_FALSE(near(got, unexpected, kThemeScreenshotTolerance)) << what << " at (" << x << ", " << y << "): " << got;
    }

    testsupport::TemporaryFolder data;
    VRKCamera camera{1};
    std::unique_ptr<TWLBackgroundManager> manager;
};

TEST_F(ThemeScreenshotTest, TheShippedThemesHaveEveryFrameAndAChainFromTheNormalStart) {
    TWLThemeManager* themes = TWLThemeManager::getInstance();
    ASSERT_NE(themes->getNormalStartTheme(), nullptr);
    ASSERT_NE(themes->getFeverTheme(), nullptr);
    EXPECT_EQ(themes->getFeverTheme()->resourceKey, "theme_fever");
    for (const auto& [id, theme] : themes->getThemes()) {
        EXPECT_LE(theme->resourceKey.size(), 23u) << id;
        EXPECT_NE(themes->findTheme(theme->nextThemeId), nullptr) << id;
        EXPECT_GT(theme->themeTime, 0.0f) << id;
        for (int index = 0; index < TWLThemeData::kFrameCount; ++index) {
            EXPECT_NE(theme->getFrame(index), nullptr) << theme->resourceKey << " frame " << index;
        }
    }
    // The chain runs through two themes or more, none of them the fever's.
    themes->startNormal();
    std::set<int> shown = {themes->getCurrentTheme()->themeId};
    for (int change = 0; change < 10; ++change) {
        // Passing exactly the time left expires the current theme, so each of the ten rounds steps
        // once along the nextThemeId chain.
        themes->update(themes->getRemainingTime(), false);
        EXPECT_NE(themes->getCurrentTheme(), themes->getFeverTheme());
        shown.insert(themes->getCurrentTheme()->themeId);
    }
    EXPECT_GE(shown.size(), 2u);
}

TEST_F(ThemeScreenshotTest, TheLayersAreScaledByTheContentScaleAndRepeatOnTheScreen) {
    const GEPoint start(0, 0);
    manager->changeTheme(themeKeyed("theme_meadow"), 1, &start);
    const TWLBackgroundContainer* shown = manager->getCurrentContainer();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->getLayers().size(), 3u);
    for (const auto& layer : shown->getLayers()) {
        // 640 pixels of the 1x picture: 320 points at content scale 2, shown twice as large.
        EXPECT_FLOAT_EQ(layer->getSprite()->getScale(), 2.0f);
        EXPECT_FLOAT_EQ(layer->getLoopWidth(), 638.0f);
        EXPECT_TRUE(layer->loop);
    }
}

TEST_F(ThemeScreenshotTest, TheMeadowScrollsItsLayersAtTheirOwnRates) {
    const GEPoint start(0, 0);
    manager->changeTheme(themeKeyed("theme_meadow"), 1, &start);
    showAt(0, "theme_meadow_0");
    // Points on a 480 x 320 view (960 x 640 pixels at content scale 2), y up from the bottom: 315
    // is just under the top edge, 8 just above the bottom.
    expectPixel(20, 315, kMeadowSkyTop, "sky");
    expectPixel(460, 315, kMeadowSkyTop, "sky");
    expectPixel(20, 8, kMeadowNearHills, "near hills");
    // The near layer (0.6 of the camera) has a trunk at 210 and none at 150.
    expectPixel(210, 60, kMeadowTrunk, "trunk");
    expectNotPixel(150, 60, kMeadowTrunk, "trunk");

    // 500 points on, the near layer has moved 300: the trunk at 450 shows at 150.
    showAt(500, "theme_meadow_500");
    expectPixel(150, 60, kMeadowTrunk, "trunk");
    expectNotPixel(210, 60, kMeadowTrunk, "trunk");
    expectPixel(20, 315, kMeadowSkyTop, "sky");
    expectPixel(300, 8, kMeadowNearHills, "near hills");
}

TEST_F(ThemeScreenshotTest, TheDuskShowsItsHousesWhereItsNearLayerHasMoved) {
    const GEPoint start(100, 0);
    manager->changeTheme(themeKeyed("theme_dusk"), 1, &start);
    // The start is x = 100, so showing at 100 is zero points past the theme's arrival and the
    // layers sit where they began.
    showAt(100, "theme_dusk_0");
    expectPixel(20, 315, kDuskSkyTop, "sky");
    expectPixel(20, 8, kDuskNearHills, "near hills");
    expectPixel(105, 58, kDuskHouse, "house wall");
    expectPixel(140, 58, kDuskNearHills, "gap between houses");
    // 220 points on, the near layer (0.5) has moved 110: a gap at 105 and a wall at 140.
    showAt(320, "theme_dusk_220");
    expectPixel(105, 58, kDuskNearHills, "gap between houses");
    expectPixel(140, 58, kDuskHouse, "house wall");
    expectPixel(20, 315, kDuskSkyTop, "sky");
}

TEST_F(ThemeScreenshotTest, TheFeverStripesMoveWithTheFarLayer) {
    const GEPoint start(0, 0);
    manager->changeTheme(themeKeyed("theme_fever"), 1, &start);
    showAt(0, "theme_fever_0");
    expectPixel(30, 315, kFeverMagenta, "magenta stripe");
    expectPixel(60, 315, kFeverYellow, "yellow stripe");
    expectPixel(20, 8, kFeverDeep, "near band");
    // The far layer moves at 0.2: 175 points on it has moved 35.
    showAt(175, "theme_fever_175");
    expectPixel(30, 315, kFeverYellow, "yellow stripe");
    expectPixel(60, 315, kFeverMagenta, "magenta stripe");
    expectPixel(20, 8, kFeverDeep, "near band");
}

TEST_F(ThemeScreenshotTest, AThemeChangeFadesThroughBlack) {
    const GEPoint start(0, 0);
    manager->changeTheme(themeKeyed("theme_meadow"), 1, &start);
    showAt(0, "fade_0_meadow");
    // Asked while meadow is still shown, so the following frameUpdate calls run the transition
    // from meadow to dusk.
    manager->changeTheme(themeKeyed("theme_dusk"), 0, nullptr);
    const struct {
        float dt;
        Pixel sky;
        const char* screenshot;
    } steps[] = {
        // Half way to black, then black, then the dusk half and wholly faded in.
        {0.5f, {72, 106, 128, 255}, "fade_1_darkening"},
        {0.5f, {0, 0, 0, 255}, "fade_2_black"},
        {0.5f, {38, 30, 72, 255}, "fade_3_dusk_coming"},
        {0.6f, kDuskSkyTop, "fade_4_dusk"},
    };
    for (const auto& step : steps) {
        manager->frameUpdate(step.dt);
        // showAt calls frameUpdate(0.0) again, so only step.dt moves the fade on.
        showAt(0, step.screenshot);
        expectPixel(20, 315, step.sky, step.screenshot);
        expectPixel(400, 315, step.sky, step.screenshot);
    }
    // Once the fade is over, the container in front belongs to dusk and not to meadow.
    EXPECT_EQ(manager->getCurrentContainer()->getThemeId(), themeKeyed("theme_dusk")->themeId);
}

}  // namespace
