/*
 * Checks Linux text rendering from end to end: font lookup by name through SystemFonts, string
 * measuring, drawing into a GEImage inside an aligned and wrapping box, font files loaded through
 * CustomFontManager and FontFace, and the fallbacks for unknown, damaged or colour-bitmap-only
 * fonts. Most tests first measure with GEImage::getStringSize, then check the drawn image against
 * those numbers. To see where glyphs landed, inkIn reads the alpha byte of each RGBA pixel. Tests
 * that copy or build font files skip when fc-match, fontTools or ImageMagick are missing. FontFace
 * keeps opened faces under their names, and the purge test depends on that cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/core/GEImage.h"
#include "engine/platform/linux/CustomFontDrawingHelper.h"
#include "engine/platform/linux/CustomFontManager.h"
#include "engine/platform/linux/SystemFonts.h"
#include "tests/engine/platform/linux/ImageTestSupport.h"

using namespace engine;
using namespace imagetest;

namespace {

// Every rendering test draws in this family at kFontSize, so measured sizes and drawn pixels all
// come from one face.
constexpr const char* kFont = "DejaVu Sans";
constexpr int kFontSize = 16;
// The second line is wider than the first, so measuring can tell the widest line apart from the
// first line, and horizontal alignment moves each line by a different amount.
constexpr const char* kTwoLines = "Hi\nA wider line";

// Ink holds the bounding box of the inked pixels found by inkIn. The start values make the first
// inked pixel replace both extremes on each axis. If maxX stays at -1, no pixel was inked.
struct Ink {
    int minX = 1 << 30;
    int maxX = -1;
    int minY = 1 << 30;
    int maxY = -1;
    bool any() const { return maxX >= 0; }
};

// Scans rows from fromRow up to but not including toRow, clamped to the image height. A pixel
// counts as ink when its alpha byte, at offset 3 of its 4 bytes, is above 64, so faint antialiased
// edges do not widen the box. For example, in a 200-pixel-wide image, pixel (10, 2) has its alpha
// at (2 * 200 + 10) * 4 + 3 = 1643.
Ink inkIn(GEImage& image, int fromRow, int toRow) {
    Ink ink;
    const int width = static_cast<int>(image.getWidth());
    for (int y = std::max(0, fromRow); y < std::min(toRow, static_cast<int>(image.getHeight())); ++y) {
        for (int x = 0; x < width; ++x) {
            if (image.getData()[(static_cast<std::size_t>(y) * width + x) * 4 + 3] > 64) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
    }
    return ink;
}

Ink inkOf(GEImage& image) {
    return inkIn(image, 0, static_cast<int>(image.getHeight()));
}

// Copies the whole pixel buffer so two images can be compared byte for byte with EXPECT_EQ.
Bytes textRenderPixelsOf(GEImage& image) {
    return Bytes(image.getData(), image.getData() + image.getDataLength());
}

// Gives null when the family is not installed, so each test asserts a face before using it.
std::shared_ptr<FontFace> testFont() {
    return SystemFonts::fontWithName(kFont, kFontSize);
}

// Each name is paired with whether lookup must find a face. Family names in either case,
// hyphenated names such as DejaVuSans-Bold and styled family names all match. Unknown names and
// the empty string give null.
TEST(TextFontLookupTest, NamesFindInstalledFontsAndTheirMetricAliases) {
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"DejaVu Sans", true},       {"dejavu sans", true},     {"DejaVuSans-Bold", true},
        {"DejaVu Sans Bold", true},  {"Helvetica", true},       {"Arial", true},
        {"MarkerFelt-Wide", false},  {"No Such Font 42", false}, {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemFonts::fontWithName(c.name, 12) != nullptr, c.found) << c.name;
    }
    // A styled font name resolves to a face whose family name has no style in it.
    EXPECT_EQ(SystemFonts::fontWithName("DejaVuSans-Bold", 12)->getFamilyName(), "DejaVu Sans");
    // Helvetica and Arial come out as a sans font drawn to the same metrics.
    for (const char* name : {"Helvetica", "Arial"}) {
        // The accepted families cover the substitutes different installations may provide; the
        // asked name itself passes when that font is really installed.
        const std::string family = SystemFonts::fontWithName(name, 12)->getFamilyName();
        EXPECT_TRUE(family == "Liberation Sans" || family == "Nimbus Sans" || family == "Arimo" ||
                    family == "TeX Gyre Heros" || family == "Nimbus Sans L" || family == name)
            << name << " found " << family;
    }
    EXPECT_NE(SystemFonts::systemFontOfSize(12), nullptr);
    EXPECT_TRUE(SystemFonts::isInstalledFamilyOrFontName("DejaVu Sans"));
    EXPECT_FALSE(SystemFonts::isInstalledFamilyOrFontName("MarkerFelt-Wide"));
    // A size of zero gives no face, even for an installed family.
    EXPECT_EQ(SystemFonts::fontWithName(kFont, 0), nullptr);
}

// Lines are measured one by one: the widest line's width, the heights added.
TEST(TextMeasureTest, LinesMeasureAsTheWidestWidthAndTheSumOfHeights) {
    auto font = testFont();
    ASSERT_NE(font, nullptr);
    // GESize() passes no box, so each string is measured at its natural width, as the no-box image
    // test below also does.
    const GESize first = GEImage::getStringSize("Hi", font.get(), GESize(), false);
    const GESize second = GEImage::getStringSize("A wider line", font.get(), GESize(), false);
    const GESize both = GEImage::getStringSize(kTwoLines, font.get(), GESize(), false);
    ASSERT_GT(first.width, 0);
    ASSERT_GT(second.width, first.width);
    EXPECT_EQ(both.width, second.width);
    // Heights add per line. At a line height of 19, the two lines measure 38, and the first line
    // alone equals the font's line height.
    EXPECT_EQ(both.height, first.height + second.height);
    EXPECT_EQ(first.height, static_cast<float>(font->getLineHeight()));

    // The custom-font path measures the same face the same way.
    const GESize custom = GEImage::getStringSize(kTwoLines, font.get(), GESize(), true);
    EXPECT_EQ(custom.width, both.width);
    EXPECT_EQ(custom.height, both.height);
    // For the two-line text, CustomFontDrawingHelper::sizeOfText gives only the first line's size,
    // unlike getStringSize.
    const GESize single = CustomFontDrawingHelper::sizeOfText(kTwoLines, font.get());
    EXPECT_EQ(single.width, first.width);
    EXPECT_EQ(single.height, first.height);
}

// With a box of 0 by 0, initWithString sizes the image to the measured text, truncating the float
// size to whole pixels.
TEST(TextRenderTest, WithoutABoxTheImageIsTheMeasuredSize) {
    auto font = testFont();
    ASSERT_NE(font, nullptr);
    const GESize measured = GEImage::getStringSize(kTwoLines, font.get(), GESize(), false);
    GEImage image;
    ASSERT_TRUE(image.initWithString(kTwoLines, 0, 0, GEImage::kAlignTop | GEImage::kAlignLeft, kFont, kFontSize));
    EXPECT_EQ(image.getWidth(), static_cast<unsigned int>(measured.width));
    EXPECT_EQ(image.getHeight(), static_cast<unsigned int>(measured.height));
    EXPECT_EQ(image.getBitsPerComponent(), 8);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_TRUE(image.isPremultipliedAlpha());
    // White, premultiplied: every channel carries the coverage.
    const Bytes pixels = textRenderPixelsOf(image);
    // Stepping four bytes per pixel, each of the three colour bytes must equal the alpha byte.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        ASSERT_TRUE(pixels[i] == pixels[i + 3] && pixels[i + 1] == pixels[i + 3] && pixels[i + 2] == pixels[i + 3])
            << "pixel " << i / 4;
    }
    const Ink ink = inkOf(image);
    ASSERT_TRUE(ink.any());
    // Left-aligned ink starts within two pixels of the left edge. The widest line reaches within
    // three pixels of the measured width.
    EXPECT_LE(ink.minX, 2);
    EXPECT_GE(ink.maxX, static_cast<int>(measured.width) - 3);
}

// One parameter of TextAlignmentTest: the code passed to initWithString and the placement it must
// produce. In the codes used here, the high nibble sets the vertical placement (1 top, 3 centre, 2
// bottom) and the low nibble sets the horizontal one (1 left, 3 centre, 2 right).
struct AlignmentCase {
    int code;
    int vertical;    // 0 top, 1 centre, 2 bottom
    int horizontal;  // 0 left, 1 centre, 2 right
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const AlignmentCase& c, std::ostream* out) {
    *out << "code " << c.code;
}

class TextAlignmentTest : public ::testing::TestWithParam<AlignmentCase> {};

// In a 200 x 100 box the block of lines starts at the top, halfway or at the
// bottom of the free height, and each line sits at the left, middle or right.
TEST_P(TextAlignmentTest, InkLandsWhereTheCodeSays) {
    constexpr int boxWidth = 200;
    constexpr int boxHeight = 100;
    const AlignmentCase& c = GetParam();
    auto font = testFont();
    ASSERT_NE(font, nullptr);
    // Measured inside the box, as drawing is. The block must leave free height, or the vertical
    // shifts would all be zero and prove nothing.
    const GESize measured = GEImage::getStringSize(kTwoLines, font.get(), GESize(boxWidth, boxHeight), false);
    ASSERT_LT(measured.height, boxHeight);
    // Line bands for the per-line horizontal checks are cut at multiples of this height from the
    // block start.
    const int lineHeight = font->getLineHeight();

    GEImage image;
    ASSERT_TRUE(image.initWithString(kTwoLines, boxWidth, boxHeight, c.code, kFont, kFontSize));
    ASSERT_EQ(image.getWidth(), static_cast<unsigned int>(boxWidth));
    ASSERT_EQ(image.getHeight(), static_cast<unsigned int>(boxHeight));

    // The same horizontal alignment at the top, moved down by the vertical start.
    GEImage top;
    // Keeping the low nibble and setting the high nibble to 0x10 draws the same horizontal
    // alignment at the top. This is the reference every row is compared against.
    ASSERT_TRUE(top.initWithString(kTwoLines, boxWidth, boxHeight, 0x10 | (c.code & 0x0F), kFont, kFontSize));
    // The shifts truncate the free height to whole pixels. For a 100-pixel box and a measured
    // height of 38, they are 0, 31 and 62.
    const int shifts[] = {0, static_cast<int>((boxHeight - measured.height) / 2),
                          static_cast<int>(boxHeight - measured.height)};
    const int start = shifts[c.vertical];
    // Rows are four bytes per pixel, so a 200-pixel row spans 800 bytes.
    const std::size_t stride = boxWidth * 4;
    const Bytes moved = textRenderPixelsOf(image);
    const Bytes reference = textRenderPixelsOf(top);
    // Each row of the aligned image must equal the reference row that lies start rows above it.
    // Rows above the start must be all zero bytes, so a vertical offset that is one pixel off
    // fails here.
    for (int y = 0; y < boxHeight; ++y) {
        const Bytes row(moved.begin() + y * stride, moved.begin() + (y + 1) * stride);
        const Bytes expected = y >= start ? Bytes(reference.begin() + (y - start) * stride,
                                                  reference.begin() + (y - start + 1) * stride)
                                          : Bytes(stride, 0);
        ASSERT_EQ(row, expected) << "row " << y << " with the block starting at " << start;
    }
    // No ink above the block and none below its measured bottom.
    EXPECT_FALSE(inkIn(image, 0, start).any());
    EXPECT_FALSE(inkIn(image, start + static_cast<int>(measured.height), boxHeight).any());

    // Each line is checked in its own band one line-height tall, so the centre and right checks
    // hold for both the short line and the wide one.
    for (int line = 0; line < 2; ++line) {
        const Ink ink = inkIn(image, start + line * lineHeight, start + (line + 1) * lineHeight);
        ASSERT_TRUE(ink.any()) << "line " << line;
        switch (c.horizontal) {
            case 0:
                EXPECT_LE(ink.minX, 2) << "line " << line;
                break;
            case 1:
                // Centred ink has the midpoint of its extremes within 3 pixels of the box middle,
                // which is 100 in a 200-pixel box.
                EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, boxWidth / 2.0, 3) << "line " << line;
                break;
            default:
                EXPECT_GE(ink.maxX, boxWidth - 3) << "line " << line;
                break;
        }
    }
}

// Nine cases cover every pair of vertical and horizontal placement. The name generator prints each
// code in decimal, so 0x33 is listed as code_51.
INSTANTIATE_TEST_SUITE_P(Codes, TextAlignmentTest,
                         ::testing::Values(AlignmentCase{0x11, 0, 0}, AlignmentCase{0x13, 0, 1},
                                           AlignmentCase{0x12, 0, 2}, AlignmentCase{0x31, 1, 0},
                                           AlignmentCase{0x33, 1, 1}, AlignmentCase{0x32, 1, 2},
                                           AlignmentCase{0x21, 2, 0}, AlignmentCase{0x23, 2, 1},
                                           AlignmentCase{0x22, 2, 2}),
                         [](const auto& info) { return "code_" + std::to_string(info.param.code); });

TEST(TextRenderTest, LongTextWrapsAtSpacesWithinTheBoxWidth) {
    constexpr int boxWidth = 70;
    auto font = testFont();
    ASSERT_NE(font, nullptr);
    const char* text = "one two three four five";
    // A width of 70 with height 0 wraps at spaces and lets the height grow. The five words must
    // fill at least three lines, none wider than the box.
    const GESize measured = GEImage::getStringSize(text, font.get(), GESize(boxWidth, 0), false);
    EXPECT_LE(measured.width, boxWidth);
    EXPECT_GE(measured.height, 3.0f * font->getLineHeight());

    GEImage image;
    ASSERT_TRUE(image.initWithString(text, boxWidth, 0, 0x11, kFont, kFontSize));
    EXPECT_EQ(image.getWidth(), static_cast<unsigned int>(boxWidth));
    EXPECT_EQ(image.getHeight(), static_cast<unsigned int>(measured.height));
    // Integer division by the line height counts the full lines. Each line's band must hold ink,
    // so the wrap leaves no line blank.
    const int lines = static_cast<int>(measured.height) / font->getLineHeight();
    for (int line = 0; line < lines; ++line) {
        EXPECT_TRUE(inkIn(image, line * font->getLineHeight(), (line + 1) * font->getLineHeight()).any())
            << "line " << line;
    }
}

TEST(TextRenderTest, AWordWiderThanTheBoxBreaksBetweenCharacters) {
    constexpr int boxWidth = 40;
    auto font = testFont();
    ASSERT_NE(font, nullptr);
    const char* word = "Unbreakablewordhere";
    const GESize whole = GEImage::getStringSize(word, font.get(), GESize(), false);
    // The word must be more than twice the box width, so it has to break between characters at
    // least twice; the three-line check below relies on that.
    ASSERT_GT(whole.width, 2 * boxWidth);
    const GESize wrapped = GEImage::getStringSize(word, font.get(), GESize(boxWidth, 0), false);
    EXPECT_LE(wrapped.width, boxWidth);
    EXPECT_GE(wrapped.height, 3.0f * font->getLineHeight());

    GEImage image;
    ASSERT_TRUE(image.initWithString(word, boxWidth, 0, 0x11, kFont, kFontSize));
    EXPECT_EQ(image.getWidth(), static_cast<unsigned int>(boxWidth));
    // Each full line of the broken word must hold some ink.
    const int lines = static_cast<int>(wrapped.height) / font->getLineHeight();
    for (int line = 0; line < lines; ++line) {
        EXPECT_TRUE(inkIn(image, line * font->getLineHeight(), (line + 1) * font->getLineHeight()).any())
            << "line " << line;
    }
}

// A name nobody knows ends with the system font, drawn exactly as that font.
TEST(TextRenderTest, AnUnknownFontFallsBackToTheSystemFont) {
    auto system = SystemFonts::systemFontOfSize(kFontSize);
    ASSERT_NE(system, nullptr);
    GEImage unknown;
    ASSERT_TRUE(unknown.initWithString("Fallback", 0, 0, 0x11, "No Such Font 42", kFontSize));
    GEImage expected;
    // Drawing by the system font's family name gives the reference. Identical bytes show that the
    // fallback used the same face and size, not just a similar font.
    ASSERT_TRUE(expected.initWithString("Fallback", 0, 0, 0x11, system->getFamilyName().c_str(), kFontSize));
    EXPECT_EQ(unknown.getWidth(), expected.getWidth());
    EXPECT_EQ(textRenderPixelsOf(unknown), textRenderPixelsOf(expected));
}

// A font file shipped with the game draws with that file; a damaged one is
// reported and the text still renders with the system font.
TEST(TextRenderTest, CustomFontFilesLoadDirectly) {
    // fc-match prints the file of the installed DejaVu Sans Book face. The test is skipped when
    // there is none to copy.
    std::string file;
    if (!hasTool("fc-match") || !runCommand("fc-match -f '%{file}' 'DejaVu Sans:style=Book'", &file) ||
        !std::filesystem::exists(file)) {
        GTEST_SKIP() << "no DejaVu Sans file to copy";
    }
    TempDir dir;
    // The copy has an upper-case .TTF extension and lies in a temporary folder, so it can only be
    // reached by its path.
    std::filesystem::copy_file(file, dir.file("Shipped.TTF"));
    auto custom = CustomFontManager::sharedFontManager()->fontWithName(dir.file("Shipped.TTF").c_str(), kFontSize);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->getFamilyName(), "DejaVu Sans");

    GEImage viaFile;
    // Drawing through the file path and through the family name must give identical pixels in a
    // 120 x 60 box, centred both ways.
    ASSERT_TRUE(viaFile.initWithString(kTwoLines, 120, 60, 0x33, dir.file("Shipped.TTF").c_str(), kFontSize));
    GEImage viaName;
    ASSERT_TRUE(viaName.initWithString(kTwoLines, 120, 60, 0x33, kFont, kFontSize));
    EXPECT_EQ(textRenderPixelsOf(viaFile), textRenderPixelsOf(viaName));

    // A file of plain text is not a font, so loading it must fail and drawing must fall back.
    writeFile(dir.file("broken.ttf"), {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
    ::testing::internal::CaptureStdout();
    GEImage broken;
    const bool rendered = broken.initWithString("Still drawn", 0, 0, 0x11, dir.file("broken.ttf").c_str(), kFontSize);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(rendered);
    EXPECT_TRUE(inkOf(broken).any());
    // The failure is reported on stdout under the engine's prefix.
    EXPECT_NE(log.find("Engine: font"), std::string::npos) << log;
}

// Each call returns false: a null string, an empty string, a size of zero, and a box too large,
// which also logs "larger than allowed". After these failures the image still holds no pixel data.
TEST(TextRenderTest, NothingToDrawFails) {
    ::testing::internal::CaptureStdout();
    GEImage image;
    EXPECT_FALSE(image.initWithString(nullptr, 0, 0, 0x11, kFont, kFontSize));
    EXPECT_FALSE(image.initWithString("", 0, 0, 0x11, kFont, kFontSize));
    EXPECT_FALSE(image.initWithString("text", 0, 0, 0x11, kFont, 0));
    EXPECT_FALSE(image.initWithString("text", 100000, 100000, 0x11, kFont, kFontSize));
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("larger than allowed"), std::string::npos) << log;
    EXPECT_EQ(image.getData(), nullptr);
}

}  // namespace

namespace {

// A Python that has fontTools: the one on the PATH, or the system's own.
std::string pythonWithFontTools() {
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        if (runCommand(std::string(python) + " -c 'import fontTools.fontBuilder' 2>/dev/null")) {
            return python;
        }
    }
    return "";
}

}  // namespace

// An emoji-style font (one colour bitmap strike of 100 pixels, no outlines)
// would draw five times too large at 20 pixels: it is refused once with a
// logged line, and the text comes out as with a missing font.
TEST(TextRenderTest, AColourBitmapOnlyFontIsRefusedAndTheFallbackDraws) {
    const std::string python = pythonWithFontTools();
    if (python.empty() || !hasImageMagick()) {
        GTEST_SKIP() << "needs fontTools and ImageMagick to make the font";
    }
    TempDir dir;
    const std::string script = std::string(TEST_SOURCE_DIR) + "/data/colour_bitmap_font.py";
    std::string output;
    // ImageMagick makes a 100 x 100 red PNG. The script is then given that image, the size 100 and
    // the output path of the font.
    ASSERT_TRUE(runCommand("convert -size 100x100 xc:red png32:" + quoted(dir.file("strike.png")), &output)) << output;
    ASSERT_TRUE(runCommand(python + " " + quoted(script) + " " + quoted(dir.file("strike.png")) + " 100 " +
                               quoted(dir.file("Emoji.ttf")),
                           &output))
        << output;
    constexpr int kAskedSize = 20;

    ::testing::internal::CaptureStdout();
    // fontWithName refuses the file outright with null, rather than giving a scaled face.
    EXPECT_EQ(CustomFontManager::sharedFontManager()->fontWithName(dir.file("Emoji.ttf").c_str(), kAskedSize), nullptr);
    GEImage drawn;
    const bool rendered = drawn.initWithString("AAA", 0, 0, 0x11, dir.file("Emoji.ttf").c_str(), kAskedSize);
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(rendered);
    // The file is asked for twice, by lookup and by drawing, yet only one line is logged, naming
    // the reason and the file.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("colour bitmaps"), std::string::npos) << log;
    EXPECT_NE(log.find(dir.file("Emoji.ttf")), std::string::npos) << log;

    GEImage fallback;
    ::testing::internal::CaptureStdout();
    // Fallback drawing may log, so its output is captured and discarded.
    ASSERT_TRUE(fallback.initWithString("AAA", 0, 0, 0x11, "No Such Font 42", kAskedSize));
    ::testing::internal::GetCapturedStdout();
    // A height under twice the asked size shows the strike was not used, and pixels equal to the
    // unknown-font drawing show the fallback drew.
    EXPECT_LT(drawn.getHeight(), 2u * kAskedSize);
    EXPECT_EQ(drawn.getWidth(), fallback.getWidth());
    EXPECT_EQ(textRenderPixelsOf(drawn), textRenderPixelsOf(fallback));
}

// A damaged bitmap font whose blank glyph has a size but no pixel rows: the
// text draws around it, reading no pixels that are not there.
TEST(TextRenderTest, ABitmapGlyphWithoutPixelsIsSkipped) {
    const std::string bdf =
        "STARTFONT 2.1\nFONT -test-boxes-medium-r-normal--8-80-75-75-c-60-iso10646-1\nSIZE 8 75 75\n"
        "FONTBOUNDINGBOX 6 8 0 -1\nSTARTPROPERTIES 2\nFONT_ASCENT 7\nFONT_DESCENT 1\nENDPROPERTIES\nCHARS 2\n"
        "STARTCHAR A\nENCODING 65\nSWIDTH 750 0\nDWIDTH 6 0\nBBX 5 7 0 0\nBITMAP\n20\n50\n88\nF8\n88\n88\n88\nENDCHAR\n"
        "STARTCHAR space\nENCODING 32\nSWIDTH 750 0\nDWIDTH 6 0\nBBX 3 3 0 0\nENDCHAR\nENDFONT\n";
    ::testing::internal::CaptureStdout();
    // fromData takes a name, the bytes and a pixel size. The name is also the key the face is
    // cached under, as the purge test shows.
    auto font = FontFace::fromData("no-pixels.bdf", std::vector<unsigned char>(bdf.begin(), bdf.end()), 8);
    ::testing::internal::GetCapturedStdout();
    ASSERT_NE(font, nullptr);
    // A 32 x 12 RGBA buffer, cleared to zero, that the text is drawn into at the origin with
    // clipping.
    std::vector<unsigned char> pixels(32 * 12 * 4, 0);
    const TextBitmap bitmap{pixels.data(), 32, 12};
    const GESize drawn = font->draw("A A", bitmap, 0, 0, 32, 12, LineBreakMode::Clip, TextAlignment::Left);
    // Three characters at the DWIDTH of 6 advance 18 pixels, so the space without rows still takes
    // its advance.
    EXPECT_EQ(drawn.width, 18.0f);
    // Both A glyphs are drawn, six pixels apart around the empty blank.
    auto inkAt = [&](int x, int y) { return pixels[(static_cast<std::size_t>(y) * 32 + x) * 4 + 3] != 0; };
    // Counts the columns that hold any ink. The expected 10 is twice the five-pixel BBX width of
    // A, so both A glyphs drew and the space added no columns.
    int inkColumns = 0;
    for (int x = 0; x < 32; ++x) {
        bool any = false;
        for (int y = 0; y < 12; ++y) {
            any = any || inkAt(x, y);
        }
        inkColumns += any ? 1 : 0;
    }
    EXPECT_EQ(inkColumns, 10);
}

// A face still in use stays open through a purge; one nobody holds is closed,
// so its name opens the bytes given next.
TEST(TextRenderTest, PurgingClosesOnlyFacesNobodyUses) {
    std::string sans;
    std::string serif;
    if (!hasTool("fc-match") || !runCommand("fc-match -f '%{file}' 'DejaVu Sans:style=Book'", &sans) ||
        !runCommand("fc-match -f '%{file}' 'Liberation Serif:style=Regular'", &serif) ||
        !std::filesystem::exists(sans) || !std::filesystem::exists(serif)) {
        GTEST_SKIP() << "needs the DejaVu Sans and Liberation Serif files";
    }
    const Bytes sansBytes = readFile(sans);
    const Bytes serifBytes = readFile(serif);
    const std::string key = "purge-test.ttf";
    // The sans face opened under this key is still held. The purge must keep it, so a second
    // fromData with the same key returns the cached sans face and ignores the serif bytes.
    auto held = FontFace::fromData(key, sansBytes, 12);
    ASSERT_NE(held, nullptr);
    FontFace::purgeUnusedFaces();
    EXPECT_EQ(FontFace::fromData(key, serifBytes, 12)->getFamilyName(), "DejaVu Sans");

    // Dropping the last holder lets the purge close the face, so the same key now opens the serif
    // bytes.
    held.reset();
    FontFace::purgeUnusedFaces();
    auto reopened = FontFace::fromData(key, serifBytes, 12);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getFamilyName(), "Liberation Serif");
}
