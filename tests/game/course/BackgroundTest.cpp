/*
 * Tests one scrolling background layer and the manager that switches themed backgrounds. The layer
 * tests build TWLBackgroundObject from solid frames under a GL fixture and read the x it reaches
 * for a given scroll offset. The manager tests ship a sheet per theme key and a five-theme table,
 * load it into the TWLThemeManager singleton, and drive the manager through changeTheme and
 * frameUpdate. During a change the new container waits unseen at kIncomingZOrder while the old
 * one's cover rises to black; then the old one is detached and the new one's layers fade in.
 * Containers are kept by theme id and reused when their theme returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game/course/CourseGLSupport.h"
#include "tests/game/course/CourseTestSupport.h"
#include "tests/game/course/ThemeSheetFixture.h"
#include "engine/core/GEArray.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "game/course/TWLBackgroundContainer.h"
#include "game/course/TWLBackgroundManager.h"
#include "game/course/TWLBackgroundObject.h"
#include "game/course/TWLThemeManager.h"
#include "game/foundation/VRKCamera.h"
#include "tests/support/GameState.h"

using coursetest::loggedLines;
using coursetest::solidFrame;
using engine::GEPoint;
using VRKLibrary::TWLBackgroundContainer;
using VRKLibrary::TWLBackgroundManager;
using VRKLibrary::TWLBackgroundObject;
using VRKLibrary::TWLThemeData;
using VRKLibrary::TWLThemeManager;
using VRKLibrary::VRKCamera;

namespace {

// A node whose children array is null has no children yet, so it counts as 0.
unsigned int childCount(engine::GENode* node) {
    engine::GEArray* children = node->getChildren();
    return children != nullptr ? children->count() : 0u;
}

class BackgroundLayerTest : public coursetest::CourseGLTest {};

TEST_F(BackgroundLayerTest, LayersScrollAtTheirRateAndRepeatOrStopAtTheScreensEdge) {
    // 960 points wide at scale 1: the picture repeats every 959 points; the screen is 480 wide.
    const struct {
        bool loop;
        float offset;
        float x;
    } cases[] = {
        {true, 2000, -41},  {true, -100, -909}, {true, 0, 0},     {true, 1918, 0},   {true, 1917, -958},
        {true, -1, 0},      {true, -3, -958},   {false, 958, -479}, {false, 5000, -479}, {false, -100, 0},
        {false, 500, -250}, {false, 0, 0},
    };
    // Rate 0.5 halves the offset, and the travel is cut toward zero to whole points. For example,
    // offset 2000 gives 1000, 1000 mod 959 = 41 and x -41; -100 gives -50, wrapped to -909; -3
    // gives -1.5, cut to -1 and wrapped to -958. A stopping layer is held between 0 and -(959 −
    // 480) = -479: 500 gives -250, 5000 gives -479 and -100 gives 0.
    for (const auto& c : cases) {
        TWLBackgroundObject layer(solidFrame(960, 4), 0.5f, c.loop);
        // The loop width is one point less than the picture's width: 960 gives 959, and 200 gives
        // 199 below.
        EXPECT_FLOAT_EQ(layer.getLoopWidth(), 959.0f);
        layer.scroll(c.offset);
        EXPECT_FLOAT_EQ(layer.getX(), c.x) << (c.loop ? "repeating" : "stopping") << " at " << c.offset;
        EXPECT_FLOAT_EQ(layer.getSprite()->getPosition().x, c.x);
        EXPECT_FLOAT_EQ(layer.getSprite()->getPosition().y, 0.0f);
    }
}

TEST_F(BackgroundLayerTest, ARepeatingLayerCarriesItsCopyOnePointOverItsEdge) {
    TWLBackgroundObject layer(solidFrame(960, 4), 0.5f, true);
    engine::GESprite* sprite = layer.getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 0.0f);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
    // The copy is a child of the sprite placed at the loop width, so it moves with the sprite and
    // continues the picture past its right edge.
    engine::GESprite* copy = layer.getCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), sprite);
    EXPECT_FLOAT_EQ(copy->getPosition().x, 959.0f);
    // While see-through, the copy moves a point further, so the two never overlap.
    layer.setOpacity(200.7f);
    EXPECT_EQ(sprite->getOpacity(), 200);
    EXPECT_EQ(copy->getOpacity(), 200);
    layer.scroll(10);
    // At opacity 200 a scroll places the copy at 960; after opacity 254, the next scroll puts it
    // back at 959.
    EXPECT_FLOAT_EQ(copy->getPosition().x, 960.0f);
    layer.setOpacity(254);
    layer.scroll(10);
    EXPECT_FLOAT_EQ(copy->getPosition().x, 959.0f);
    layer.setOpacity(-5);
    EXPECT_EQ(sprite->getOpacity(), 0);
    layer.setOpacity(1000);
    EXPECT_EQ(copy->getOpacity(), 255);

    TWLBackgroundObject stopping(solidFrame(960, 4), 0.5f, false);
    EXPECT_EQ(stopping.getCopy(), nullptr);
}

TEST_F(BackgroundLayerTest, ALayerWithoutAPictureOrTooNarrowToRepeatStaysPut) {
    // Built without a frame, the layer has no sprite; scroll and setOpacity leave it at x 0.
    TWLBackgroundObject empty(nullptr, 1.0f, true);
    EXPECT_EQ(empty.getSprite(), nullptr);
    empty.scroll(100);
    empty.setOpacity(100);
    EXPECT_FLOAT_EQ(empty.getX(), 0.0f);
    // A new picture replaces the sprite and its copy.
    engine::GENode* parent = engine::GENode::create();
    empty.setFrame(solidFrame(100, 4));
    parent->addChild(empty.getSprite());
    // A second frame takes the first frame's sprite out of its parent, leaving the parent empty,
    // and the loop width follows the new width.
    empty.setFrame(solidFrame(200, 4));
    EXPECT_EQ(childCount(parent), 0u);
    EXPECT_FLOAT_EQ(empty.getLoopWidth(), 199.0f);
    for (unsigned int width : {1u, 2u}) {
        // Widths 1 and 2 give loop widths 0 and 1; even a large offset leaves the layer at 0.
        TWLBackgroundObject narrow(solidFrame(width, 4), 1.0f, true);
        narrow.scroll(12345);
        EXPECT_FLOAT_EQ(narrow.getX(), 0.0f) << width;
    }
}

// Themes "a", "b" and "c" with all their frames, "half" without its middle layer,
// and "bare" without any sheet at all.
class BackgroundManagerTest : public coursetest::ThemeBundleTest {
protected:
    // Each key except "bare" gets a 64 × 32 sheet named after it with "_bg"; "half" gets only bg1
    // and bg3.
    void SetUp() override {
        ThemeBundleTest::SetUp();
        for (const char* key : {"a", "b", "c", "half"}) {
            shipSheet(std::string(key) + "_bg", backgroundFor(key), 64, 32);
        }
        // The JSON table is keyed "1" to "5" in key order, so theme(4) is "half" and theme(5) is
        // "bare". Every theme has rates 0.5, 1 and 2 and repeats only its first two layers.
        std::string table = "{";
        int id = 1;
        for (const char* key : {"a", "b", "c", "half", "bare"}) {
            table += std::string(id == 1 ? "" : ", ") + "\"" + std::to_string(id) + R"(": {"ThemeName": "t",
              "ThemeType": "Normal", "ResourceKeyString": ")" + key + R"(", "ThemeTime": 10, "NextThemeId": 1,
              "Bg1_MoveRate": 0.5, "Bg2_MoveRate": 1, "Bg3_MoveRate": 2, "Bg1_Loop": 1, "Bg2_Loop": 1, "Bg3_Loop": 0})";
            ++id;
        }
        ship(TWLThemeManager::kFileName, table + "}");
        // The manager is made only after the theme data is loaded, and is then given the fixture's
        // camera.
        loggedLines([] { TWLThemeManager::getInstance()->loadData(0); });
        manager = std::make_unique<TWLBackgroundManager>();
        manager->setCamera(&camera);
    }
    void TearDown() override {
        // Tear-down undoes SetUp in reverse: manager first, then the theme singleton, then the
        // bundle.
        manager.reset();
        testsupport::forgetSingletons<TWLThemeManager>();
        ThemeBundleTest::TearDown();
    }
    static std::vector<std::string> backgroundFor(const std::string& key) {
        return key == "half" ? std::vector<std::string>{"bg1", "bg3"} : coursetest::backgroundSuffixes();
    }
    static const TWLThemeData* theme(int id) { return TWLThemeManager::getInstance()->findTheme(id); }

    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            manager->frameUpdate(dt);
        }
    }

    // The opacities a container shows: its cover's and its first layer's.
    static int coverOpacity(const TWLBackgroundContainer* container) { return container->getCover()->getOpacity(); }
    static int layerOpacity(const TWLBackgroundContainer* container) {
        return container->getLayers().front()->getSprite()->getOpacity();
    }

    VRKCamera camera{1};
    std::unique_ptr<TWLBackgroundManager> manager;
};

TEST_F(BackgroundManagerTest, TheRunOpensWithItsThemeShownAtOnceWhereTheCameraStands) {
    // The camera stands away from the start point passed in, and the container is placed at the
    // start's x, -120.
    camera.position = GEPoint(300, 40);
    const GEPoint start(-120, -60);
    manager->changeTheme(theme(1), 1, &start);
    TWLBackgroundContainer* shown = manager->getCurrentContainer();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(manager->getIncomingContainer(), nullptr);
    EXPECT_EQ(shown->getThemeId(), 1);
    EXPECT_FLOAT_EQ(shown->getPosition().x, -120.0f);
    EXPECT_FLOAT_EQ(shown->getAlpha(), 255.0f);
    EXPECT_EQ(shown->getNode()->getParent(), manager->getNode());
    EXPECT_EQ(shown->getNode()->getZOrder(), 0);
    ASSERT_EQ(shown->getLayers().size(), 3u);
    // The cover is the last child, over the layers, and clear while the theme shows.
    EXPECT_EQ(childCount(shown->getNode()), 4u);
    EXPECT_EQ(shown->getCover()->getZOrder(), 0);
    EXPECT_EQ(coverOpacity(shown), 0);
    EXPECT_EQ(layerOpacity(shown), 255);
    EXPECT_FLOAT_EQ(shown->getCover()->getContentSize().width, 480.0f);
    EXPECT_FLOAT_EQ(shown->getCover()->getContentSize().height, 320.0f);

    // Shown and not fading, frames change nothing but the scrolling: 420 points of travel.
    frames(30, 1.0f / 60);
    // 30 frames of 1/60 s make 0.5 s. Layers at rates 0.5 and 1 travel 210 and 420 points and wrap
    // at the 63-point loop width of a 64-wide frame: 210 mod 63 = 21 and 420 mod 63 = 42.
    EXPECT_FLOAT_EQ(shown->getAlpha(), 255.0f);
    EXPECT_EQ(coverOpacity(shown), 0);
    EXPECT_FLOAT_EQ(shown->getLayers()[0]->getX(), -(210 % 63));
    EXPECT_FLOAT_EQ(shown->getLayers()[1]->getX(), -(420 % 63));
    // The near layer stops once its right edge reaches the screen's (63 - 480 is below 0).
    EXPECT_FLOAT_EQ(shown->getLayers()[2]->getX(), 0.0f);
}

TEST_F(BackgroundManagerTest, AChangeDarkensTheOldThemeToBlackThenFadesTheNewOneIn) {
    manager->changeTheme(theme(1), 1, nullptr);
    TWLBackgroundContainer* old = manager->getCurrentContainer();
    camera.position = GEPoint(500, 0);
    // The camera moves before the change, so the incoming container is placed at its x, 500, with
    // its layers still at opacity 0.
    manager->changeTheme(theme(2), 0, nullptr);
    TWLBackgroundContainer* incoming = manager->getIncomingContainer();
    ASSERT_NE(incoming, nullptr);
    EXPECT_EQ(manager->getCurrentContainer(), old);
    EXPECT_EQ(incoming->getThemeId(), 2);
    EXPECT_FLOAT_EQ(incoming->getPosition().x, 500.0f);
    EXPECT_EQ(incoming->getNode()->getZOrder(), TWLBackgroundManager::kIncomingZOrder);
    EXPECT_EQ(layerOpacity(incoming), 0);
    EXPECT_TRUE(old->isFadingOut());

    // The old layers stay whole while their cover rises to black.
    const int covers[] = {63, 127, 191};
    // Each 0.25 s frame adds a quarter of 255 to the cover, cut to whole steps: 63.75, 127.5 and
    // 191.25 show as 63, 127 and 191.
    for (int cover : covers) {
        frames(1, 0.25f);
        EXPECT_EQ(coverOpacity(old), cover);
        EXPECT_EQ(layerOpacity(old), 255);
        EXPECT_EQ(layerOpacity(incoming), 0);
        EXPECT_EQ(manager->getCurrentContainer(), old);
    }
    // Black: the old theme goes, and the new one starts its fade in.
    frames(1, 0.25f);
    EXPECT_EQ(manager->getCurrentContainer(), incoming);
    EXPECT_EQ(manager->getIncomingContainer(), nullptr);
    EXPECT_EQ(old->getNode()->getParent(), nullptr);
    EXPECT_FLOAT_EQ(old->getAlpha(), 0.0f);
    EXPECT_EQ(incoming->getNode()->getZOrder(), 0);
    // Once the new theme takes over, its alpha starts at 1, not 0.
    EXPECT_FLOAT_EQ(incoming->getAlpha(), 1.0f);
    EXPECT_EQ(coverOpacity(incoming), 0);
    const int layers[] = {64, 128, 192, 255};
    // Starting from 1, each frame adds 63.75: 64.75, 128.5, 192.25 and 256 show as 64, 128, 192
    // and 255, the last held at the maximum.
    for (int layer : layers) {
        frames(1, 0.25f);
        EXPECT_EQ(layerOpacity(incoming), layer);
        EXPECT_EQ(coverOpacity(incoming), 0);
    }
    // The old theme's container is kept for its return, and comes back scrolled from its new start.
    camera.position = GEPoint(900, 0);
    // Theme 1 comes back in its kept container, fully shown at once at the camera's new x, and
    // theme 2's container is detached.
    manager->changeTheme(theme(1), 1, nullptr);
    EXPECT_EQ(manager->getCurrentContainer(), old);
    EXPECT_FLOAT_EQ(old->getPosition().x, 900.0f);
    EXPECT_FLOAT_EQ(old->getAlpha(), 255.0f);
    EXPECT_EQ(incoming->getNode()->getParent(), nullptr);
    frames(1, 0.0f);
    EXPECT_FLOAT_EQ(old->getLayers()[0]->getX(), 0.0f);
}

TEST_F(BackgroundManagerTest, ChangesToTheThemeShownOrComingInChangeNothing) {
    manager->changeTheme(theme(1), 1, nullptr);
    TWLBackgroundContainer* shown = manager->getCurrentContainer();
    // Asking again for the theme already shown, with either second argument, changes nothing.
    manager->changeTheme(theme(1), 0, nullptr);
    manager->changeTheme(theme(1), 1, nullptr);
    EXPECT_EQ(manager->getCurrentContainer(), shown);
    EXPECT_EQ(manager->getIncomingContainer(), nullptr);
    EXPECT_FLOAT_EQ(shown->getAlpha(), 255.0f);
    manager->changeTheme(theme(2), 0, nullptr);
    frames(2, 0.25f);
    TWLBackgroundContainer* incoming = manager->getIncomingContainer();
    // Asking for the theme already coming in leaves the change where it was: the old cover is
    // still at 127 after two quarter-second frames.
    manager->changeTheme(theme(2), 1, nullptr);
    EXPECT_EQ(manager->getIncomingContainer(), incoming);
    EXPECT_EQ(manager->getCurrentContainer(), shown);
    EXPECT_EQ(coverOpacity(shown), 127);
    // A null theme is ignored, and since theme 3 was never asked for, no container exists for it.
    manager->changeTheme(nullptr, 1, nullptr);
    EXPECT_EQ(manager->getIncomingContainer(), incoming);
    EXPECT_EQ(manager->findContainer(3), nullptr);
}

TEST_F(BackgroundManagerTest, AThirdThemeDuringAChangeFinishesThePendingOneFirst) {
    manager->changeTheme(theme(1), 1, nullptr);
    TWLBackgroundContainer* first = manager->getCurrentContainer();
    manager->changeTheme(theme(2), 0, nullptr);
    TWLBackgroundContainer* second = manager->getIncomingContainer();
    frames(2, 0.25f);
    // Theme 3 arrives two frames into the change: theme 1 is detached at once, theme 2 becomes
    // current and starts its own fade out.
    manager->changeTheme(theme(3), 0, nullptr);
    EXPECT_EQ(first->getNode()->getParent(), nullptr);
    EXPECT_EQ(manager->getCurrentContainer(), second);
    ASSERT_NE(manager->getIncomingContainer(), nullptr);
    EXPECT_EQ(manager->getIncomingContainer()->getThemeId(), 3);
    // The second theme had only just come in: it is black at once and goes in the next frame.
    EXPECT_TRUE(second->isFadingOut());
    EXPECT_EQ(coverOpacity(second), 254);
    frames(1, 0.25f);
    EXPECT_EQ(manager->getCurrentContainer()->getThemeId(), 3);
    EXPECT_EQ(second->getNode()->getParent(), nullptr);
    // Only theme 3's container remains under the manager's node.
    EXPECT_EQ(childCount(manager->getNode()), 1u);
}

TEST_F(BackgroundManagerTest, MissingLayerFramesAreLeftOutAndTheCoverStillFades) {
    // Theme 4 ("half") has no bg2 frame, so only two layers are made.
    manager->changeTheme(theme(4), 1, nullptr);
    TWLBackgroundContainer* half = manager->getCurrentContainer();
    ASSERT_EQ(half->getLayers().size(), 2u);
    // Layers 1 and 3 keep their own rates and repeating.
    EXPECT_FLOAT_EQ(half->getLayers()[0]->moveRate, 0.5f);
    EXPECT_FLOAT_EQ(half->getLayers()[1]->moveRate, 2.0f);
    EXPECT_FALSE(half->getLayers()[1]->loop);

    // Theme 5 has no sheet, so its container holds only the cover.
    manager->changeTheme(theme(5), 0, nullptr);
    TWLBackgroundContainer* bare = manager->getIncomingContainer();
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->getLayers().empty());
    EXPECT_EQ(childCount(bare->getNode()), 1u);
    // Four quarter-second frames bring the cover to black and swap the themes; four more take the
    // alpha from 1 to 256, held at 255.
    frames(4, 0.25f);
    EXPECT_EQ(manager->getCurrentContainer(), bare);
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(bare->getAlpha(), 255.0f);
    EXPECT_EQ(coverOpacity(bare), 0);
}

TEST_F(BackgroundManagerTest, TheManagerHoldsItsCameraAndLetsItsContainersGo) {
    // setCamera counts one use of the camera it is given and gives the use back when another
    // camera replaces it.
    EXPECT_EQ(camera.useCount, 1);
    VRKCamera other(2);
    manager->setCamera(&other);
    EXPECT_EQ(camera.useCount, 0);
    EXPECT_EQ(other.useCount, 1);
    manager->changeTheme(theme(1), 1, nullptr);
    manager->changeTheme(theme(2), 0, nullptr);
    engine::GENode* node = manager->getNode();
    // Both nodes are retained so they survive the manager's destruction and their children can be
    // counted; each is released at the end.
    node->retain();
    engine::GENode* shownNode = manager->getCurrentContainer()->getNode();
    shownNode->retain();
    manager.reset();
    // Destroying the manager gives back its camera and empties both its own node and the shown
    // container's node.
    EXPECT_EQ(other.useCount, 0);
    EXPECT_EQ(childCount(node), 0u);
    EXPECT_EQ(childCount(shownNode), 0u);
    shownNode->release();
    node->release();
}

}  // namespace
