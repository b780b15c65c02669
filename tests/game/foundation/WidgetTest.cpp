/*
 * Tests small UI pieces built on the engine. A bitmap-font label shows a number, with or without
 * thousands separators, and counts toward a target on a scheduler timer. A progress bar built from
 * a background sprite and a gauge sprite trims the gauge to its value. Node helpers swap a node in
 * for a placeholder, copy sprites, prepare button looks and reattach a node at a new z order.
 * Counting labels are added to the running scene so their timers fire, and ticks are driven by
 * hand at the label's own interval. The bar is checked by drawing a frame and reading screen
 * pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/foundation/BuiltContentTest.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEScheduler.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GEMenuItemSprite.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/foundation/VRKNodeHelpers.h"
#include "game/foundation/VRKNumberAnimatedBMFontLabel.h"
#include "game/foundation/VRKProgressBar.h"

using engine::GENode;
using engine::GEPoint;
using engine::GESprite;
using engine::VRKNumberAnimatedBMFontLabel;
using engine::extension::VRKProgressBar;
using enginetest::RGBA;

namespace {

// Every label here uses this bitmap font. create gives null when a font cannot be loaded.
constexpr const char* kFont = "number_big.fnt";

class WidgetTest : public gametest::BuiltContentTest {
protected:
    // One tick of the counting labels' timers (their interval).
    void tick() { director->getScheduler()->update(VRKNumberAnimatedBMFontLabel::kTickInterval); }

    // A counting label in the running scene, so its timer runs.
    VRKNumberAnimatedBMFontLabel* countingLabel(double value) {
        // If create fails, the null is returned unattached so the caller's ASSERT reports it.
        engine::GEScene* scene = runScene();
        VRKNumberAnimatedBMFontLabel* label = VRKNumberAnimatedBMFontLabel::create(value, kFont, true);
        if (label != nullptr) {
            scene->addChild(label);
        }
        return label;
    }

    GESprite* sheetSprite(const char* frame) {
        // Loading the plist registers the stat frames by name. It runs again on every call.
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("stat.plist");
        return GESprite::createWithSpriteFrameName(frame);
    }
};

TEST_F(WidgetTest, NumbersShowWithThousandsSeparators) {
    const struct {
        long long value;
        const char* withSeparators;
        const char* without;
    } cases[] = {
        {0, "0", "0"},           {999, "999", "999"},         {1000, "1,000", "1000"},
        {123456, "123,456", "123456"}, {1234567, "1,234,567", "1234567"}, {-123, "-123", "-123"},
        {-1234, "-1,234", "-1234"},
    };
    // Separators go in every three digits from the right, and the sign stays in front: -1234
    // becomes "-1,234".
    for (const auto& c : cases) {
        EXPECT_EQ(VRKNumberAnimatedBMFontLabel::numberText(c.value, true), c.withSeparators);
        EXPECT_EQ(VRKNumberAnimatedBMFontLabel::numberText(c.value, false), c.without);
    }
    VRKNumberAnimatedBMFontLabel* label = countingLabel(0);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "0");
    label->setValue(1234567);
    EXPECT_STREQ(label->getString(), "1,234,567");
    // digitCount counts digits only, not separators: 1,234,567 has 7.
    EXPECT_EQ(label->digitCount, 7);
    // previousValue keeps the value shown before the last setValue, here 1234567.
    label->setValue(42.9);  // the whole part shows
    EXPECT_STREQ(label->getString(), "42");
    EXPECT_DOUBLE_EQ(label->previousValue, 1234567);
}

TEST_F(WidgetTest, ALabelCountsToItsTargetInTicksOfAFifthOfTheWay) {
    VRKNumberAnimatedBMFontLabel* label = countingLabel(0);
    ASSERT_NE(label, nullptr);
    // With countRate 200, the count from 0 to 100 moves 10 per tick, so it reaches its target in
    // ten ticks after the starting one.
    label->animateToWithDefaultDuration(100, true);
    EXPECT_DOUBLE_EQ(label->countRate, 200.0);
    tick();  // the first frame after scheduling only starts the timer
    std::vector<std::string> shown;
    for (int i = 0; i < 10; ++i) {
        tick();
        shown.emplace_back(label->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
    EXPECT_DOUBLE_EQ(label->currentValue, 100);
    // Done: the timer has stopped and the value stays.
    label->countRate = 1000;
    tick();
    EXPECT_DOUBLE_EQ(label->currentValue, 100);

    // Down again, and cut short.
    label->animateTo(40, true, 0.3f);
    tick();
    tick();
    EXPECT_STREQ(label->getString(), "90");
    label->finishAnimation();
    EXPECT_STREQ(label->getString(), "40");
    tick();
    tick();
    EXPECT_STREQ(label->getString(), "40");
}

TEST_F(WidgetTest, WithoutAnimationTheValueShowsAtOnceAndNoTickRuns) {
    // The two ways to skip animation: animate false, or animate true with a zero duration.
    for (const auto& [animate, duration] : std::vector<std::pair<bool, float>>{{false, 0.5f}, {true, 0.0f}}) {
        VRKNumberAnimatedBMFontLabel* label = countingLabel(5);
        ASSERT_NE(label, nullptr);
        label->animateTo(50, true, 1.0f);  // a count under way is dropped too
        label->animateTo(2500, animate, duration);
        EXPECT_STREQ(label->getString(), "2,500");
        label->countRate = -1000;  // a tick would move the value now
        tick();
        tick();
        EXPECT_DOUBLE_EQ(label->currentValue, 2500);
        EXPECT_STREQ(label->getString(), "2,500");
        // Purging the director drops the scene, so the next pass builds a fresh scene and label.
        director->purgeDirector();
    }
}

TEST_F(WidgetTest, AStartDelayHoldsTheCount) {
    VRKNumberAnimatedBMFontLabel* label = countingLabel(0);
    ASSERT_NE(label, nullptr);
    // Delays add up, 0.3 - 0.1 = 0.2, and never fall below 0; the -5 below leaves 0.
    label->addDelay(0.3f);
    label->addDelay(-0.1f);
    EXPECT_FLOAT_EQ(label->startDelay, 0.2f);
    label->animateTo(100, true, 0.5f);
    // After the starting tick, three ticks still show 0 while the 0.2 s delay runs out; two more
    // ticks and the count has moved.
    tick();
    for (int i = 0; i < 3; ++i) {
        tick();
        EXPECT_STREQ(label->getString(), "0") << "tick " << i;
    }
    tick();
    tick();
    EXPECT_STRNE(label->getString(), "0");
    label->addDelay(-5.0f);
    EXPECT_FLOAT_EQ(label->startDelay, 0.0f);
}

TEST_F(WidgetTest, ALabelTakesAPlaceholdersPlaceFontAndValue) {
    // The placeholder's text "1234" becomes the value, shown with separators as "1,234".
    engine::GELabelBMFont* placeholder = engine::GELabelBMFont::create("1234", kFont);
    ASSERT_NE(placeholder, nullptr);
    placeholder->setPosition(GEPoint(30, 12));
    placeholder->setAnchorPoint(GEPoint(1, 0));
    placeholder->setColor(engine::Color3B{10, 200, 30});
    VRKNumberAnimatedBMFontLabel* label = VRKNumberAnimatedBMFontLabel::createFromLabel(placeholder);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "1,234");
    EXPECT_DOUBLE_EQ(label->currentValue, 1234);
    EXPECT_TRUE(label->useThousandsSeparator);
    EXPECT_STREQ(label->getFntFile(), placeholder->getFntFile());
    EXPECT_TRUE(label->getPosition().equals(GEPoint(30, 12)));
    EXPECT_TRUE(label->getAnchorPoint().equals(GEPoint(1, 0)));
    EXPECT_EQ(label->getColor(), (engine::Color3B{10, 200, 30}));
    // The new label is not added to any parent; the caller places it.
    EXPECT_EQ(label->getParent(), nullptr);

    EXPECT_EQ(VRKNumberAnimatedBMFontLabel::create(1, "missing.fnt", true), nullptr);
}

TEST_F(WidgetTest, AWideNumberShrinksTheLabelToItsMaximumWidth) {
    VRKNumberAnimatedBMFontLabel* label = countingLabel(1);
    ASSERT_NE(label, nullptr);
    label->maxWidth = 40;
    // 7 has the same single digit as 1, so the scale is left at 1.
    label->setValue(7);  // same digit count: no change
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    label->setValue(1234567);
    ASSERT_GT(label->getContentSize().width, 40.0f);
    // Over the limit, the scale is chosen so the scaled width equals maxWidth: 40 points.
    EXPECT_NEAR(label->getScale() * label->getContentSize().width, 40.0f, 0.01f);
    // A balance spent down to a few digits fits again at its full size.
    label->setValue(12);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    // A limit set under a wide number shrinks it at once.
    label->setValue(7654321);
    // setMaxWidth rescales the wide number without waiting for a setValue.
    label->setMaxWidth(30);
    EXPECT_NEAR(label->getScale() * label->getContentSize().width, 30.0f, 0.01f);
}

TEST_F(WidgetTest, ANumberKeepsBetweenTwoPlacesFromWhereItsAnchorStands) {
    const struct {
        float anchor;
        float x;
        float left;
        float right;
    } cases[] = {{1.0f, 100.0f, 60.0f, 300.0f}, {0.0f, 100.0f, -50.0f, 140.0f}, {0.5f, 100.0f, 80.0f, 300.0f},
                 {0.25f, 100.0f, 0.0f, 130.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        VRKNumberAnimatedBMFontLabel* label = countingLabel(1);
        ASSERT_NE(label, nullptr);
        label->setAnchorPoint(GEPoint(c.anchor, 0.5f));
        label->setPosition(GEPoint(c.x, 20));
        label->keepBetween(c.left, c.right);
        for (const double value : {1234567.0, 9.0}) {
            label->setValue(value);
            const engine::GERect drawn = label->getBoundingBox();
            EXPECT_GE(drawn.getMinX(), c.left - 0.01f) << value;
            EXPECT_LE(drawn.getMaxX(), c.right + 0.01f) << value;
        }
        EXPECT_FLOAT_EQ(label->getScale(), 1.0f) << "a single digit fits whole";
        director->purgeDirector();
    }
}

// The bar of the stat sheet, half the size of its 1x frames, in the middle of the view.
class ProgressBarTest : public WidgetTest {
protected:
    // At scale 0.5, the 120x16 point frames cover 60x8 around (32, 24): x 2 to 62 and y 20 to 28,
    // so row 22 lies in the lower half.
    void SetUp() override {
        WidgetTest::SetUp();
        engine::GEScene* scene = runScene();
        bar = VRKProgressBar::create(sheetSprite("stat_bg_level.png"), sheetSprite("stat_level_gauge.png"));
        ASSERT_NE(bar, nullptr);
        bar->setScale(0.5f);
        bar->setPosition(GEPoint(32, 24));
        scene->addChild(bar);
        // Every ValueChanged the bar dispatches goes to Counter::changed, which only counts it in
        // s_changes.
        bar->addTargetAction(bar, engine::extension::control_selector(&ProgressBarTest::Counter::changed),
                             engine::extension::kControlEventValueChanged);
    }

    // What the view shows at x on the bar's lower half (clear of outline and shine).
    RGBA shown(int x) {
        // A frame is drawn before each read, so the pixel reflects the latest value.
        director->mainLoop();
        return pixelAt(x, 22);
    }
    // The gauge reads as a bright green-blue and the background as near black; the thresholds
    // separate the two.
    static bool isGauge(const RGBA& c) { return c.r < 60 && c.g > 190 && c.b > 160; }
    static bool isBackground(const RGBA& c) { return c.r < 70 && c.g < 70 && c.b < 80; }

    // Counts ValueChanged through the control's own dispatch.
    struct Counter : engine::GEObject {
        void changed(engine::GEObject*, engine::extension::GEControlEvent) { ++s_changes; }
    };

    VRKProgressBar* bar = nullptr;
    // Static so the handler can count without the fixture. The counting test resets it first.
    static inline int s_changes = 0;
};

TEST_F(ProgressBarTest, HalfAValueShowsTheLeftHalfOfTheGauge) {
    // The frames are 120x16 points, shown at 60x8 from x 2 to 62.
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 120.0f);
    EXPECT_TRUE(isBackground(shown(10))) << shown(10);
    EXPECT_TRUE(isBackground(shown(50))) << shown(50);

    bar->setValue(0.5f);
    // Value 0.5 of 0..1 trims the gauge texture to half of 120 = 60 points. On screen that covers
    // x 2 to 32, so x 10 and 28 are gauge and x 36 and 50 are background.
    EXPECT_FLOAT_EQ(bar->getProgressSprite()->getTextureRect().size.width, 60.0f);
    EXPECT_TRUE(isGauge(shown(10))) << shown(10);
    EXPECT_TRUE(isGauge(shown(28))) << shown(28);
    EXPECT_TRUE(isBackground(shown(36))) << shown(36);
    EXPECT_TRUE(isBackground(shown(50))) << shown(50);

    // A value above the maximum is clamped to 1, and the whole gauge shows.
    bar->setValue(2.0f);
    EXPECT_FLOAT_EQ(bar->getValue(), 1.0f);
    EXPECT_TRUE(isGauge(shown(50))) << shown(50);
}

TEST_F(ProgressBarTest, LimitsMoveEachOtherAndEveryValueIsAnnounced) {
    // Both setValue calls are counted, including the one clamped from -3 to 0.
    s_changes = 0;
    bar->setValue(0.25f);
    bar->setValue(-3.0f);
    EXPECT_FLOAT_EQ(bar->getValue(), 0.0f);
    EXPECT_EQ(s_changes, 2);

    // Raising the minimum to 5, above the maximum of 1, pushes the maximum to 6; the allowed
    // minimum follows and the value is clamped to 5. Lowering the maximum to 2 then pulls the
    // minimum down to 1. With the two value changes these bring the count to 4.
    bar->setMinimumValue(5.0f);
    EXPECT_FLOAT_EQ(bar->getMaximumValue(), 6.0f);
    EXPECT_FLOAT_EQ(bar->getMinimumAllowedValue(), 5.0f);
    EXPECT_FLOAT_EQ(bar->getValue(), 5.0f);
    bar->setMaximumValue(2.0f);
    EXPECT_FLOAT_EQ(bar->getMinimumValue(), 1.0f);
    EXPECT_FLOAT_EQ(bar->getMaximumAllowedValue(), 2.0f);
    EXPECT_FLOAT_EQ(bar->getValue(), 2.0f);
    EXPECT_EQ(s_changes, 4);
    bar->setValue(1.5f);
    // In the range 1..2, 1.5 is halfway, so again 60 points of texture show.
    EXPECT_FLOAT_EQ(bar->getProgressSprite()->getTextureRect().size.width, 60.0f);

    // The allowed values are only kept.
    bar->setMinimumAllowedValue(1.2f);
    // The allowed limits are stored but do not clamp the value, which stays at 1.5.
    bar->setMaximumAllowedValue(1.8f);
    EXPECT_FLOAT_EQ(bar->getMinimumAllowedValue(), 1.2f);
    EXPECT_FLOAT_EQ(bar->getValue(), 1.5f);
    // With no background sprite, create gives null.
    EXPECT_EQ(VRKProgressBar::create(nullptr, sheetSprite("stat_level_gauge.png")), nullptr);
}

TEST_F(WidgetTest, APlaceholderHandsItsPlaceAndEveryChildToTheNode) {
    // The parent also holds a child at z order 1, so a count of 2 afterwards shows the node took
    // the placeholder's slot rather than being added beside it.
    for (int childCount : {0, 1, 5}) {
        SCOPED_TRACE(childCount);
        GENode* parent = GENode::create();
        parent->addChild(GENode::create(), 1);
        GENode* placeholder = GENode::create();
        placeholder->setPosition(GEPoint(7, 9));
        placeholder->setAnchorPoint(GEPoint(0.5f, 1));
        placeholder->setScale(2);
        parent->addChild(placeholder, 3, 42);
        std::vector<GENode*> children;
        for (int i = 0; i < childCount; ++i) {
            children.push_back(GENode::create());
            placeholder->addChild(children.back(), i % 2);
        }
        GENode* node = GENode::create();
        // The node gets the placeholder's parent, z order, position, anchor, scale and tag. Its
        // children move across in order and keep their own z orders.
        EXPECT_EQ(VRKLibrary::replacePlaceholderNode(placeholder, node), node);
        EXPECT_EQ(node->getParent(), parent);
        EXPECT_EQ(node->getZOrder(), 3);
        EXPECT_EQ(placeholder->getParent(), nullptr);
        EXPECT_EQ(parent->getChildren()->count(), 2u);
        EXPECT_TRUE(node->getPosition().equals(GEPoint(7, 9)));
        EXPECT_TRUE(node->getAnchorPoint().equals(GEPoint(0.5f, 1)));
        EXPECT_FLOAT_EQ(node->getScale(), 2);
        EXPECT_EQ(node->getTag(), 42);
        EXPECT_EQ(parent->getChildByTag(42), node);
        // A node without children may report a null child array, hence the guard.
        ASSERT_EQ(node->getChildren() != nullptr ? node->getChildren()->count() : 0u,
                  static_cast<unsigned int>(childCount));
        for (int i = 0; i < childCount; ++i) {
            EXPECT_EQ(node->getChildren()->objectAtIndex(static_cast<unsigned int>(i)), children[static_cast<std::size_t>(i)]);
            EXPECT_EQ(children[static_cast<std::size_t>(i)]->getZOrder(), i % 2);
            EXPECT_EQ(children[static_cast<std::size_t>(i)]->getParent(), node);
        }
    }
}

TEST_F(WidgetTest, ACopiedSpriteShowsTheSameFrameInTheSamePlace) {
    GESprite* sprite = sheetSprite("stat_life.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(GEPoint(0, 1));
    sprite->setPosition(GEPoint(4, 5));
    sprite->setScale(1.5f);
    // The copy is a new sprite with the same texture, frame rect, anchor, position and scale. A
    // null sprite gives a null copy.
    GESprite* copy = VRKLibrary::copySprite(sprite);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, sprite);
    EXPECT_EQ(copy->getTexture(), sprite->getTexture());
    EXPECT_TRUE(copy->getTextureRect().equals(sprite->getTextureRect()));
    EXPECT_TRUE(copy->getAnchorPoint().equals(GEPoint(0, 1)));
    EXPECT_TRUE(copy->getPosition().equals(GEPoint(4, 5)));
    EXPECT_FLOAT_EQ(copy->getScale(), 1.5f);
    EXPECT_EQ(VRKLibrary::copySprite(nullptr), nullptr);
}

TEST_F(WidgetTest, AButtonGetsDarkDisabledAndFadedPressedLooks) {
    auto makeItem = [](GENode* normal, GENode* selected, GENode* disabled) {
        auto* item = new engine::GEMenuItemSprite();
        item->initWithNormalSprite(normal, selected, disabled, nullptr, nullptr);
        item->autorelease();
        return item;
    };
    // Only a normal image: both looks are copies of it.
    GESprite* normal = sheetSprite("stat_life.png");
    engine::GEMenuItemSprite* item = makeItem(normal, nullptr, nullptr);
    // With only a normal image, the disabled look is a copy tinted grey 100 and the selected look
    // is a white copy at opacity 100; the normal image stays at 255.
    VRKLibrary::prepareButtonImages(item);
    auto* disabled = dynamic_cast<GESprite*>(item->getDisabledImage());
    auto* selected = dynamic_cast<GESprite*>(item->getSelectedImage());
    ASSERT_NE(disabled, nullptr);
    ASSERT_NE(selected, nullptr);
    EXPECT_NE(disabled, normal);
    EXPECT_NE(selected, disabled);
    EXPECT_TRUE(disabled->getTextureRect().equals(normal->getTextureRect()));
    EXPECT_EQ(disabled->getColor(), (engine::Color3B{100, 100, 100}));
    EXPECT_EQ(selected->getOpacity(), 100);
    EXPECT_EQ(selected->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(normal->getOpacity(), 255);

    // Looks it has already are darkened and faded the same way; copies come from the source given.
    GESprite* own = sheetSprite("stat_bg_level.png");
    item = makeItem(sheetSprite("stat_life.png"), own, nullptr);
    GESprite* source = sheetSprite("stat_level_gauge.png");
    // The item's own selected image is kept and faded to opacity 100. The missing disabled image
    // is copied from source, not from the normal image.
    VRKLibrary::prepareButtonImages(item, source);
    EXPECT_EQ(item->getSelectedImage(), own);
    EXPECT_EQ(own->getOpacity(), 100);
    disabled = dynamic_cast<GESprite*>(item->getDisabledImage());
    ASSERT_NE(disabled, nullptr);
    EXPECT_TRUE(disabled->getTextureRect().equals(source->getTextureRect()));
    EXPECT_EQ(disabled->getColor(), (engine::Color3B{100, 100, 100}));
}

TEST_F(WidgetTest, ReattachingPutsANodeLastAmongItsZOrder) {
    GENode* parent = GENode::create();
    GENode* moved = GENode::create();
    GENode* same = GENode::create();
    GENode* above = GENode::create();
    parent->addChild(moved, 0);
    parent->addChild(same, 2);
    parent->addChild(above, 5);
    // The node is taken off and added back at z 2, which makes it the newest of the equal z
    // orders, so after sorting it comes after same.
    VRKLibrary::reattachWithZOrder(moved, 2);
    parent->sortAllChildren();
    EXPECT_EQ(moved->getParent(), parent);
    EXPECT_EQ(moved->getZOrder(), 2);
    ASSERT_EQ(parent->getChildren()->count(), 3u);
    EXPECT_EQ(parent->getChildren()->objectAtIndex(0), same);
    EXPECT_EQ(parent->getChildren()->objectAtIndex(1), moved);
    EXPECT_EQ(parent->getChildren()->objectAtIndex(2), above);
    VRKLibrary::reattachWithZOrder(GENode::create(), 1);  // no parent: nothing happens
}

}  // namespace
