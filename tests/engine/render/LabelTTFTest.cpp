/*
 * Checks the system-font label: when it renders a new texture, which font and size it renders
 * with, how the director's content scale turns point sizes into pixels, and where the text lands
 * on the headless view. Renders are compared by texture identity and by texture pixel sizes, so
 * the named DejaVu fonts have to be available to the system.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;

namespace {

class LabelTTFTest : public enginetest::RenderTest {
protected:
    void TearDown() override {
        // The content scale is a shared director setting; resetting it keeps a test that sets 2
        // from affecting the next one.
        GEDirector::sharedDirector()->setContentScaleFactor(1.0f);
        // pop empties the current autorelease pool before the base fixture tears down.
        GEPoolManager::sharedPoolManager()->pop();
        enginetest::RenderTest::TearDown();
    }

    static unsigned int pixelsWide(GELabelTTF* label) { return label->getTexture()->getPixelsWide(); }
    static unsigned int pixelsHigh(GELabelTTF* label) { return label->getTexture()->getPixelsHigh(); }
};

}  // namespace

TEST_F(LabelTTFTest, EmptyLabelHasNoTextureUntilItGetsAText) {
    GELabelTTF* label = GELabelTTF::create();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_STREQ(label->getFontName(), "Helvetica");
    EXPECT_EQ(label->getFontSize(), 12.0f);
    EXPECT_EQ(label->getHorizontalAlignment(), 0);
    EXPECT_EQ(label->getVerticalAlignment(), 0);
    // The first non-empty text renders the texture and gives the label a size.
    label->setString("Hello");
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_GT(label->getContentSize().width, 0.0f);
    EXPECT_STREQ(label->getString(), "Hello");
}

TEST_F(LabelTTFTest, RendersOnlyOnRealChanges) {
    GELabelTTF* label = GELabelTTF::create("Score", "DejaVu Sans", 20.0f);
    GETexture2D* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    first->retain();  // kept alive so a new texture cannot reuse its address
    // None of the calls below may produce a new texture; the texture must still be the same object
    // afterwards.
    label->setString("Score");
    label->setFontSize(20.0f);
    label->setFontName("DejaVu Sans");
    label->setHorizontalAlignment(1);
    label->setDimensions(GESize(0.0f, 0.0f));
    EXPECT_EQ(label->getTexture(), first);
    // A real size change renders again, and the larger font gives a taller texture.
    label->setFontSize(30.0f);
    EXPECT_NE(label->getTexture(), first);
    EXPECT_GT(pixelsHigh(label), first->getPixelsHigh());
    first->release();
}

TEST_F(LabelTTFTest, FontSettingsChangedWhileEmptyApplyToTheNextText) {
    GELabelTTF* label = GELabelTTF::create("", "DejaVu Sans", 12.0f);
    // The size changes while the text is empty, so nothing renders; the new size is used once text
    // arrives, matching a label made at 40 directly.
    label->setFontSize(40.0f);
    EXPECT_EQ(label->getTexture(), nullptr);
    label->setString("Go");
    GELabelTTF* reference = GELabelTTF::create("Go", "DejaVu Sans", 40.0f);
    EXPECT_EQ(pixelsWide(label), pixelsWide(reference));
    EXPECT_EQ(pixelsHigh(label), pixelsHigh(reference));
}

TEST_F(LabelTTFTest, NamedSystemFontIsTheOneUsed) {
    // In a monospaced font narrow and wide letters take the same room; in a
    // proportional one they do not.
    GELabelTTF* monoNarrow = GELabelTTF::create("iiii", "DejaVu Sans Mono", 20.0f);
    GELabelTTF* monoWide = GELabelTTF::create("MMMM", "DejaVu Sans Mono", 20.0f);
    GELabelTTF* propNarrow = GELabelTTF::create("iiii", "DejaVu Serif", 20.0f);
    GELabelTTF* propWide = GELabelTTF::create("MMMM", "DejaVu Serif", 20.0f);
    // Equal widths show the monospaced face was used; the serif Ms more than double the width of
    // the serif is, which a monospaced fallback could not produce.
    EXPECT_EQ(pixelsWide(monoNarrow), pixelsWide(monoWide));
    EXPECT_LT(pixelsWide(propNarrow) * 2, pixelsWide(propWide));
}

TEST_F(LabelTTFTest, ContentScaleRendersIntoTheLargerPixelBox) {
    GEDirector::sharedDirector()->setContentScaleFactor(2.0f);
    GELabelTTF* label = GELabelTTF::create("Hi", "DejaVu Sans", 12.0f, GESize(100.0f, 40.0f), 1, 1);
    ASSERT_NE(label->getTexture(), nullptr);
    // At content scale 2 the 100 x 40 point box becomes a 200 x 80 pixel texture while the content
    // size stays in points.
    EXPECT_EQ(label->getTexture()->getContentSizeInPixels().width, 200.0f);
    EXPECT_EQ(label->getTexture()->getContentSizeInPixels().height, 80.0f);
    EXPECT_EQ(label->getContentSize().width, 100.0f);
    EXPECT_EQ(label->getContentSize().height, 40.0f);

    // The same text at scale 1 is drawn with half the glyph size.
    GEDirector::sharedDirector()->setContentScaleFactor(1.0f);
    GELabelTTF* single = GELabelTTF::create("Hi", "DejaVu Sans", 24.0f);
    GEDirector::sharedDirector()->setContentScaleFactor(2.0f);
    GELabelTTF* doubled = GELabelTTF::create("Hi", "DejaVu Sans", 12.0f);
    // Size 12 at scale 2 renders the same pixels as size 24 at scale 1, and the content size is
    // pixels divided by the scale, half the unscaled label's.
    EXPECT_EQ(pixelsWide(doubled), pixelsWide(single));
    EXPECT_EQ(pixelsHigh(doubled), pixelsHigh(single));
    EXPECT_FLOAT_EQ(doubled->getContentSize().width, single->getContentSize().width / 2.0f);
}

TEST_F(LabelTTFTest, DrawsItsTextWhereItStands) {
    usePixelProjection();
    // Dimensions 30 x 30 fix the content size whatever the glyph needs; anchored at 0,0 at (10,10)
    // the label covers pixels 10..39 on both axes, and every pixel with red above 128 must fall
    // there.
    GELabelTTF* label = GELabelTTF::create("#", "DejaVu Sans", 20.0f, GESize(30.0f, 30.0f), 1, 1);
    EXPECT_EQ(label->getContentSize().width, 30.0f);
    EXPECT_EQ(label->getContentSize().height, 30.0f);
    label->setAnchorPoint(GEPoint(0.0f, 0.0f));
    label->setPosition(10.0f, 10.0f);
    label->visit();
    int lit = 0;
    for (int y = 0; y < enginetest::kHeadlessHeight; ++y) {
        for (int x = 0; x < enginetest::kHeadlessWidth; ++x) {
            enginetest::RGBA pixel = pixelAt(x, y);
            if (pixel.r > 128) {
                ++lit;
                EXPECT_TRUE(x >= 10 && x < 40 && y >= 10 && y < 40) << x << ", " << y;
            }
        }
    }
    // More than 20 lit pixels show something was drawn, not just kept in bounds.
    EXPECT_GT(lit, 20);
}
