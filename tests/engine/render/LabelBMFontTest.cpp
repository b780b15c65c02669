/*
 * Checks the bitmap-font label against a five-character font written to a temporary folder, with a
 * 64x16 page image drawn by ImageMagick in which A is red and B green. Each test builds labels
 * through the fixture's label helper, then inspects the glyph sprites, the label's content size
 * and its shown text. The glyph sprites are children tagged by the index of their character in the
 * shown text. Positions are glyph centres in the label's space, so with line height 10 the top of
 * two lines sits at y 15 and the bottom at y 5. Two tests also render into the headless view and
 * read pixels back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/render/GEBMFontConfiguration.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GESprite.h"
#include "engine/render/GETexture2D.h"
#include "tests/engine/render/TextureTestSupport.h"

using namespace engine;

namespace {

// Line height 10. A, B and C are 8 pixels wide with an advance of 10, W is
// 20 wide (advance 22), the blank is empty with an advance of 5. The page
// image has A red, B green and everything else white.
const char* const kFont =
    "info face=\"Test\" size=10 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 "
    "padding=0,0,0,0 spacing=0,0\n"
    "common lineHeight=10 base=8 scaleW=64 scaleH=16 pages=1 packed=0\n"
    "page id=0 file=\"page.png\"\n"
    "chars count=5\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
    "char id=67 x=16 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
    "char id=87 x=24 y=0 width=20 height=10 xoffset=0 yoffset=0 xadvance=22 page=0 chnl=15\n"
    "char id=32 x=60 y=0 width=0 height=0 xoffset=0 yoffset=10 xadvance=5 page=0 chnl=15\n";

// Widens each char to one unit, the form getShownText returns, which is enough for the ASCII texts
// used here.
std::vector<unsigned short> units(const std::string& text) {
    return std::vector<unsigned short>(text.begin(), text.end());
}

class LabelBMFontTest : public texturetest::TextureTest {
protected:
    void SetUp() override {
        texturetest::TextureTest::SetUp();
        // The skip comes before any file is written, so without ImageMagick no test body runs.
        if (!texturetest::hasImageMagick()) {
            GTEST_SKIP() << "ImageMagick is needed to draw the page image";
        }
        // The font names its page image as page.png, which must sit in the same folder as the font
        // file.
        std::ofstream(folder.file("test.fnt")) << kFont;
        // Red fills x 0..7 and lime x 8..15 over rows 0..9, matching the texture rects of A and B
        // in kFont; the rest stays white.
        ASSERT_TRUE(texturetest::convertImage(
            "-size 64x16 xc:white -fill red -draw 'rectangle 0,0 7,9' -fill lime -draw 'rectangle 8,0 15,9'",
            folder.file("page.png")));
        fnt = folder.file("test.fnt");
    }
    void TearDown() override {
        texturetest::TextureTest::TearDown();
    }

    // With the defaults, width -1 and alignment 0, lines are not wrapped and keep their left edges
    // at x 0, as the first alignment case shows. EXPECT_NE records a failure but still returns, so
    // a null label reaches the caller.
    GELabelBMFont* label(const char* text, float width = -1.0f, int alignment = 0) {
        GELabelBMFont* result = GELabelBMFont::create(text, fnt.c_str(), width, alignment, GEPointZero);
        EXPECT_NE(result, nullptr);
        return result;
    }

    // Null when no child has the tag or the child is not a sprite.
    static GESprite* glyph(GELabelBMFont* label, int tag) {
        return dynamic_cast<GESprite*>(label->getChildByTag(tag));
    }

    // Centre of the glyph for the character at index tag, in the label's space.
    static void expectGlyphAt(GELabelBMFont* label, int tag, float x, float y) {
        GESprite* sprite = glyph(label, tag);
        ASSERT_NE(sprite, nullptr) << "no glyph " << tag;
        EXPECT_TRUE(sprite->isVisible()) << "glyph " << tag;
        EXPECT_FLOAT_EQ(sprite->getPositionX(), x) << "glyph " << tag;
        EXPECT_FLOAT_EQ(sprite->getPositionY(), y) << "glyph " << tag;
    }

    // Glyphs left over from a longer text stay as hidden children, so only visible ones are
    // counted.
    static int visibleGlyphs(GELabelBMFont* label) {
        int count = 0;
        for (GEObject* child : *label->getChildren()) {
            count += static_cast<GENode*>(child)->isVisible() ? 1 : 0;
        }
        return count;
    }

    std::string fnt;
};

}  // namespace

TEST_F(LabelBMFontTest, LaysGlyphsOutOnLinesFromTheTop) {
    GELabelBMFont* text = label("AB\nWC");
    // A starts at pen 0 and is 8 wide, so its centre is x 4; the top line spans y 10..20 of the
    // 20-high label, centre 15.
    expectGlyphAt(text, 0, 4.0f, 15.0f);
    expectGlyphAt(text, 1, 14.0f, 15.0f);
    EXPECT_EQ(text->getChildByTag(2), nullptr);  // the line feed has no glyph
    // W starts the second line at pen 0 and is 20 wide, centre 10; C follows at pen 22, centre 26.
    expectGlyphAt(text, 3, 10.0f, 5.0f);
    expectGlyphAt(text, 4, 26.0f, 5.0f);
    // Width is the longest line's pen advance, W 22 plus C 10, not C's right edge at 30.
    EXPECT_FLOAT_EQ(text->getContentSize().width, 32.0f);
    EXPECT_FLOAT_EQ(text->getContentSize().height, 20.0f);
    EXPECT_FLOAT_EQ(glyph(text, 3)->getContentSize().width, 20.0f);
    EXPECT_TRUE(glyph(text, 0)->getTextureRect().equals(GERect(0, 0, 8, 10)));
    EXPECT_STREQ(text->getString(), "AB\nWC");
}

TEST_F(LabelBMFontTest, LineFeedsAtTheEndsOfTheText) {
    // A trailing line feed opens no empty line, while a leading one does.
    GELabelBMFont* trailing = label("AB\n");
    EXPECT_FLOAT_EQ(trailing->getContentSize().height, 10.0f);
    GELabelBMFont* leading = label("\nAB");
    EXPECT_FLOAT_EQ(leading->getContentSize().height, 20.0f);
    expectGlyphAt(leading, 1, 4.0f, 5.0f);  // on the second line
}

TEST_F(LabelBMFontTest, WrapsWholeWordsAtTheWidthAndDropsTheBlankBeforeTheBreak) {
    // A, B and the blank advance 25, exactly the width; the second AB would bring it to 45, so the
    // blank becomes the line feed of the shown text while getString keeps the original.
    GELabelBMFont* text = label("AB AB", 25.0f);
    EXPECT_EQ(text->getShownText(), units("AB\nAB"));
    EXPECT_STREQ(text->getString(), "AB AB");
    expectGlyphAt(text, 0, 4.0f, 15.0f);
    expectGlyphAt(text, 1, 14.0f, 15.0f);
    expectGlyphAt(text, 3, 4.0f, 5.0f);
    expectGlyphAt(text, 4, 14.0f, 5.0f);
    EXPECT_FLOAT_EQ(text->getContentSize().height, 20.0f);
    // The blank turned line feed shows no glyph, leaving the four letters.
    EXPECT_EQ(visibleGlyphs(text), 4);
}

TEST_F(LabelBMFontTest, BreaksInsideWordsWhenAskedTo) {
    GELabelBMFont* text = label("ABCAB", 25.0f);
    EXPECT_EQ(text->getShownText(), units("ABCAB"));  // one word is never split by default
    text->setLineBreakWithoutSpace(true);
    // AB takes 20 and ABC would take 30, past 25, so the break falls before C and again after CA.
    EXPECT_EQ(text->getShownText(), units("AB\nCA\nB"));
    expectGlyphAt(text, 3, 4.0f, 15.0f);  // C starts the second line
    expectGlyphAt(text, 6, 4.0f, 5.0f);
}

TEST_F(LabelBMFontTest, WidthNarrowerThanAGlyphPutsOneGlyphOnEachLine) {
    GELabelBMFont* text = label("ABW", 3.0f);
    text->setLineBreakWithoutSpace(true);
    EXPECT_EQ(text->getShownText(), units("A\nB\nW"));
    expectGlyphAt(text, 0, 4.0f, 25.0f);
    expectGlyphAt(text, 4, 10.0f, 5.0f);
    text->setString("A B");
    EXPECT_EQ(text->getShownText(), units("A \nB"));  // breaking inside words keeps the blank
}

TEST_F(LabelBMFontTest, ScaleTakesPartInLineBreaking) {
    // A, blank and B advance 10 + 5 + 10 = 25, which fits the width 25; at scale 2 the same text
    // needs 50 and B moves to its own line.
    GELabelBMFont* text = label("A B", 25.0f);
    EXPECT_EQ(text->getShownText(), units("A B"));
    text->setScale(2.0f);
    EXPECT_EQ(text->getShownText(), units("A\nB"));
    // With only the horizontal scale back at 1, the text is one line again.
    text->setScaleX(1.0f);
    EXPECT_EQ(text->getShownText(), units("A B"));
}

TEST_F(LabelBMFontTest, AlignsLinesWithinTheLongestLine) {
    struct Case {
        int alignment;
        float firstLineShift;
        float secondLineShift;
    };
    // Pen widths 40 and 20; the lines end at the last glyph's right edge, 38 and 18.
    const Case cases[] = {{0, 0.0f, 0.0f}, {1, 20.0f - 19.0f, 20.0f - 9.0f}, {2, 40.0f - 38.0f, 40.0f - 18.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        GELabelBMFont* text = label("AAAA\nAB", -1.0f, c.alignment);
        // Alignment leaves the content width at the first line's pen width, 40.
        EXPECT_FLOAT_EQ(text->getContentSize().width, 40.0f);
        expectGlyphAt(text, 0, 4.0f + c.firstLineShift, 15.0f);
        // The fourth A starts at pen 30, centre 34.
        expectGlyphAt(text, 3, 34.0f + c.firstLineShift, 15.0f);
        expectGlyphAt(text, 5, 4.0f + c.secondLineShift, 5.0f);
        expectGlyphAt(text, 6, 14.0f + c.secondLineShift, 5.0f);
    }
}

TEST_F(LabelBMFontTest, MissingCharacterIsSkippedAndLoggedOnce) {
    // Output is captured across two texts, so a repeat of the missing character on the second text
    // would show as a second occurrence.
    testing::internal::CaptureStdout();
    GELabelBMFont* text = label("AZZB");
    text->setString("ZA");
    std::fflush(stdout);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("U+005A"), std::string::npos) << output;
    // find and rfind land on the same position only when the code point is printed once.
    EXPECT_EQ(output.find("U+005A"), output.rfind("U+005A")) << output;
    // Z takes no pen space, so A at tag 1 starts the line at centre 4.
    expectGlyphAt(text, 1, 4.0f, 5.0f);
    // Glyphs left from AZZB are hidden and Z has none, so only A shows.
    EXPECT_EQ(visibleGlyphs(text), 1);

    // Wrapping keeps every character and each glyph on its own character.
    GELabelBMFont* wrapped = label("AB ZAB", 25.0f);
    // AB and the blank fill 25; ZAB is 20 wide because Z adds nothing, so it fits the second line.
    EXPECT_EQ(wrapped->getShownText(), units("AB\nZAB"));
    // A and B keep tags 4 and 5, the indices of their characters, although Z before them has no
    // glyph.
    expectGlyphAt(wrapped, 4, 4.0f, 5.0f);
    expectGlyphAt(wrapped, 5, 14.0f, 5.0f);
    GELabelBMFont* centred = label("AAAA\nABZ", -1.0f, 1);
    // Z adds no width, so the second line's right edge is still B's at 18 and the centring shift
    // stays 11.
    expectGlyphAt(centred, 6, 14.0f + 11.0f, 5.0f);
}

TEST_F(LabelBMFontTest, ALabelWithoutAFontSaysSoOnceHoweverOftenItsTextIsSet) {
    GELabelBMFont* text = GELabelBMFont::create();
    ASSERT_NE(text, nullptr);
    testing::internal::CaptureStdout();
    // 120 sets stand for a label updated every frame; the message may appear only once across all
    // of them.
    for (int frame = 0; frame < 120; ++frame) {
        text->setString(std::to_string(frame).c_str());
    }
    std::fflush(stdout);
    const std::string output = testing::internal::GetCapturedStdout();
    const std::string line = "bitmap-font label has no font";
    EXPECT_NE(output.find(line), std::string::npos) << output;
    EXPECT_EQ(output.find(line), output.rfind(line)) << output;
}

TEST_F(LabelBMFontTest, ReusesGlyphsAndKeepsTheSizeOfTheLastText) {
    GELabelBMFont* text = label("ABC");
    GESprite* first = glyph(text, 0);
    text->setString("");
    EXPECT_EQ(visibleGlyphs(text), 0);
    // ABC set the width to 30, and an empty text leaves the content size as it was.
    EXPECT_FLOAT_EQ(text->getContentSize().width, 30.0f);
    text->setString("BA");
    // The sprite at tag 0 is reused and retargeted to B's rect at x 8.
    EXPECT_EQ(glyph(text, 0), first);
    EXPECT_TRUE(first->getTextureRect().equals(GERect(8, 0, 8, 10)));
    // C's sprite is kept as a hidden third child, not removed.
    EXPECT_EQ(text->getChildren()->count(), 3u);
    EXPECT_EQ(visibleGlyphs(text), 2);
}

TEST_F(LabelBMFontTest, OpacityReachesNewAndReusedGlyphs) {
    GELabelBMFont* text = label("A");
    glyph(text, 0)->setOpacity(50);
    // setString resets each glyph to the label's opacity, so the value set on one glyph directly
    // is lost.
    text->setString("AB");
    EXPECT_EQ(glyph(text, 0)->getOpacity(), 255);
    text->setOpacity(128);
    // C's glyph is created after setOpacity and still gets 128, as do the two reused ones.
    text->setString("ABC");
    for (int tag = 0; tag < 3; ++tag) {
        EXPECT_EQ(glyph(text, tag)->getOpacity(), 128) << tag;
    }
    // Colour reaches existing glyphs without a new text.
    text->setColor(Color3B{1, 2, 3});
    EXPECT_EQ(glyph(text, 2)->getColor(), (Color3B{1, 2, 3}));
}

TEST_F(LabelBMFontTest, AnchorChangesRelayOutOnlyWhenTheyChange) {
    GELabelBMFont* text = label("A");
    // The hand-set position shows whether a layout ran.
    glyph(text, 0)->setPosition(99.0f, 99.0f);
    text->setAnchorPoint(GEPoint(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(glyph(text, 0)->getPositionX(), 99.0f);
    // setWidth lays out even with the same width, putting A back at centre 4.
    text->setWidth(-1.0f);  // an unchanged width lays out again
    EXPECT_FLOAT_EQ(glyph(text, 0)->getPositionX(), 4.0f);
}

TEST_F(LabelBMFontTest, LabelWithoutFontTakesOneLater) {
    GELabelBMFont* text = GELabelBMFont::create();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getConfiguration(), nullptr);
    // A label made without a font still has a texture object, whose name is 0.
    ASSERT_NE(text->getTexture(), nullptr);
    EXPECT_EQ(text->getTexture()->getName(), 0u);
    text->setFntFile(fnt.c_str());
    text->setString("AB");
    expectGlyphAt(text, 1, 14.0f, 5.0f);
    // create with a missing file returns null, and setFntFile with it keeps the font already set.
    EXPECT_EQ(GELabelBMFont::create("A", folder.file("missing.fnt").c_str(), -1.0f, 0, GEPointZero), nullptr);
    text->setFntFile(folder.file("missing.fnt").c_str());
    EXPECT_STREQ(text->getFntFile(), fnt.c_str());
}

TEST_F(LabelBMFontTest, DrawsGlyphsFromThePageImage) {
    usePixelProjection();
    GELabelBMFont* text = label("AB");
    text->setAnchorPoint(GEPoint(0.0f, 0.0f));
    text->setPosition(10.0f, 10.0f);
    // Anchored at 0,0 and placed at (10,10), A covers x 10..18 and B x 20..28, so x 14 is in A, x
    // 24 in B, x 19 in the gap, and y 25 lies past the glyphs' 10 rows.
    text->visit();
    EXPECT_EQ(pixelAt(14, 15), (enginetest::RGBA{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(24, 15), (enginetest::RGBA{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(19, 15), (enginetest::RGBA{0, 0, 0, 255}));  // the gap between the glyphs
    EXPECT_EQ(pixelAt(14, 25), (enginetest::RGBA{0, 0, 0, 255}));
}

// A font tool that writes page names unquoted and spreads glyphs over two
// pages: the label is made, draws page 0's glyphs from page 0's image and
// leaves out the glyph of the other page.
TEST_F(LabelBMFontTest, UnquotedPageNamesAndASecondPage) {
    // The second page's file name holds a blank, so it stays quoted in the font.
    ASSERT_TRUE(texturetest::convertImage("-size 64x16 xc:blue", folder.file("second page.png")));
    std::string text = kFont;
    // 25 is the length of the quoted page entry replaced here; 7 and 77 likewise cover pages=1 and
    // the start of B's char line, so only B moves to page 1.
    text.replace(text.find("page id=0 file=\"page.png\""), 25, "page id=0 file=page.png");
    text.replace(text.find("pages=1"), 7, "pages=2");
    text.insert(text.find("chars count"), "page id=1 file=\"second page.png\"\n");
    text.replace(text.find("char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=0"), 77,
                 "char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=10 page=1");
    std::ofstream(folder.file("two-pages.fnt")) << text;

    testing::internal::CaptureStdout();
    GELabelBMFont* twoPages = GELabelBMFont::create("AB", folder.file("two-pages.fnt").c_str(), -1.0f, 0, GEPointZero);
    // Capture is closed before the ASSERT, so a failing check does not leave stdout captured.
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(twoPages, nullptr);
    // Page 0's image, named without quotes, is found in the font's folder and becomes the atlas.
    EXPECT_EQ(std::string(twoPages->getConfiguration()->getAtlasName()), folder.file("page.png"));
    EXPECT_NE(log.find("only page 0 is drawn; 1 glyph(s) of 1 other page(s) are left out"), std::string::npos) << log;

    usePixelProjection();
    twoPages->setAnchorPoint(GEPoint(0.0f, 0.0f));
    twoPages->setPosition(10.0f, 10.0f);
    twoPages->visit();
    EXPECT_EQ(pixelAt(14, 15), (enginetest::RGBA{255, 0, 0, 255}));
    // B's glyph on page 1 is left out, so nothing blue is drawn and its place stays background.
    EXPECT_EQ(pixelAt(24, 15), (enginetest::RGBA{0, 0, 0, 255}));  // no B, and nothing blue
}
