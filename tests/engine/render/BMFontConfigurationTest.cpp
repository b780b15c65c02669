/*
 * Tests how GEBMFontConfiguration parses bitmap-font descriptor text: glyph rects and metrics,
 * common height, the page image path, padding and kerning pairs, and how loadBMFontConfiguration
 * caches the results. Most tests pass text straight to parseConfigData through the fixture's
 * parsed helper. That helper captures the stdout log and reduces the configuration to a describe
 * string, so two parses compare in full. SetUp reads the fixture font.fnt into baseText, which
 * other tests extend with extra lines. TearDown purges the cache and the remembered files, so no
 * configuration carries over into the next test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/render/GEBMFontConfiguration.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testsupport::TemporaryFolder;

namespace {

const std::string kFixtureDir = std::string(TEST_SOURCE_DIR) + "/data";
// describe probes only these ten codes, so a glyph or kerning pair outside them is seen only
// through the glyph and kerning counts. 75 is also the code used by the overlong malformed line.
const unsigned int kFixtureIds[] = {32, 65, 86, 233, 70, 71, 72, 73, 74, 75};

// Everything a configuration holds, as text, so two parses compare whole.
std::string describe(const GEBMFontConfiguration& config) {
    std::ostringstream out;
    // Padding is printed left, top, right, bottom. A font with no info padding gives "padding 0 0
    // 0 0".
    out << "height " << config.getCommonHeight() << " atlas [" << config.getAtlasName() << "] padding "
        << config.getPadding().left << ' ' << config.getPadding().top << ' ' << config.getPadding().right << ' '
        << config.getPadding().bottom << " glyphs " << config.getGlyphCount() << '\n';
    for (unsigned int id : kFixtureIds) {
        // Absent codes print nothing, so the list itself shows which glyphs exist.
        if (const GEBMFontDef* def = config.getFontDef(id)) {
            out << id << ": " << def->rect.origin.x << ',' << def->rect.origin.y << ',' << def->rect.size.width << ','
                << def->rect.size.height << ' ' << def->xOffset << ' ' << def->yOffset << ' ' << def->xAdvance << '\n';
        }
    }
    out << "kernings " << config.getKerningCount();
    // All 100 ordered pairs are probed, including a code with itself. A pair is printed only when
    // getKerningAmount returns true.
    for (unsigned int first : kFixtureIds) {
        for (unsigned int second : kFixtureIds) {
            int amount = 0;
            if (config.getKerningAmount(static_cast<int>(first), static_cast<int>(second), &amount)) {
                out << ' ' << first << '/' << second << '=' << amount;
            }
        }
    }
    return out.str();
}

class BMFontConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ASSERT stops the test here if the temporary folder could not be made.
        ASSERT_TRUE(folder.valid());
        GEFileUtils::setPopupNotify(false);
        baseText = TemporaryFolder::readFile(kFixtureDir + "/font.fnt");
        ASSERT_FALSE(baseText.empty());
    }
    void TearDown() override {
        // The cache is emptied after every test, so each test's first loadBMFontConfiguration
        // builds a new object.
        purgeBMFontConfigurationCache();
        testsupport::forgetFilesAndStores();
    }

    // Parses text as if read from fullPath; the log it wrote goes to *log.
    static std::string parsed(const std::string& text, std::string* log = nullptr,
                              const std::string& fullPath = "/res/fonts/font.fnt") {
        // A fresh configuration on the stack, never the cached one, so earlier parses cannot leak
        // into this result.
        GEBMFontConfiguration config;
        // Only the parse runs while stdout is captured, because the logs are compared exactly.
        testing::internal::CaptureStdout();
        const bool ok =
            config.parseConfigData(reinterpret_cast<const unsigned char*>(text.data()), text.size(), fullPath);
        const std::string written = testing::internal::GetCapturedStdout();
        if (log != nullptr) {
            *log = written;
        }
        // EXPECT rather than ASSERT: malformed input must still parse to true, and the description
        // is returned either way.
        EXPECT_TRUE(ok);
        return describe(config);
    }

    TemporaryFolder folder;
    std::string baseText;
};

TEST_F(BMFontConfigurationTest, ReadsGlyphsMetricsPageAndKerning) {
    GEBMFontConfiguration* config = GEBMFontConfiguration::create((kFixtureDir + "/font.fnt").c_str());
    ASSERT_NE(config, nullptr);
    // The "chars count" line makes no glyph.
    EXPECT_EQ(config->getGlyphCount(), 4u);
    const GEBMFontDef* a = config->getFontDef('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->charID, 65u);
    // GERect takes x, y, width, height, so this checks origin (10, 20) and size 14 by 18.
    EXPECT_TRUE(a->rect.equals(GERect(10, 20, 14, 18)));
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 4);
    EXPECT_EQ(a->xAdvance, 13);
    ASSERT_NE(config->getFontDef('V'), nullptr);
    // A fractional x stays a float and is not rounded.
    EXPECT_FLOAT_EQ(config->getFontDef('V')->rect.origin.x, 30.5f);
    EXPECT_EQ(config->getFontDef('B'), nullptr);

    EXPECT_EQ(config->getCommonHeight(), 28u);
    // The page name is joined to the font file's own directory.
    EXPECT_EQ(std::string(config->getAtlasName()), kFixtureDir + "/font.png");
    // The file lists up, right, down, left.
    EXPECT_EQ(config->getPadding().top, 1);
    EXPECT_EQ(config->getPadding().right, 2);
    EXPECT_EQ(config->getPadding().bottom, 3);
    EXPECT_EQ(config->getPadding().left, 4);

    int amount = 0;
    EXPECT_TRUE(config->getKerningAmount(65, 86, &amount));
    EXPECT_EQ(amount, -2);
    EXPECT_TRUE(config->getKerningAmount(86, 65, &amount));
    EXPECT_EQ(amount, -1);
    EXPECT_FALSE(config->getKerningAmount(65, 65, &amount));
    EXPECT_EQ(config->getKerningCount(), 3u);
}

TEST_F(BMFontConfigurationTest, LineEndsDoNotChangeTheResult) {
    std::string crlf;
    for (char c : baseText) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    // Drops the last character, which the test takes to be the final newline. SetUp has already
    // asserted that baseText is not empty.
    std::string withoutFinalNewline = baseText.substr(0, baseText.size() - 1);
    folder.write("fonts/lf.fnt", baseText);
    folder.write("fonts/crlf.fnt", crlf);
    folder.write("fonts/open.fnt", withoutFinalNewline);

    std::string expected;
    for (const char* name : {"fonts/lf.fnt", "fonts/crlf.fnt", "fonts/open.fnt"}) {
        SCOPED_TRACE(name);
        GEBMFontConfiguration* config = GEBMFontConfiguration::create(folder.file(name).c_str());
        ASSERT_NE(config, nullptr);
        // Each copy lives in the temporary fonts folder, so its atlas path is resolved there
        // rather than in the fixture directory.
        EXPECT_EQ(std::string(config->getAtlasName()), folder.file("fonts/font.png"));
        std::string description = describe(*config);
        // No '\r' may survive into any parsed value, such as the atlas name.
        EXPECT_EQ(description.find('\r'), std::string::npos);
        if (expected.empty()) {
            expected = description;
            // The first description becomes the reference. It must hold a real kerning pair, so
            // that three equally empty parses cannot pass.
            EXPECT_NE(expected.find("65/86=-2"), std::string::npos);
        }
        EXPECT_EQ(description, expected);
    }
}

TEST_F(BMFontConfigurationTest, PageImageIsBesideTheFontFile) {
    struct Case {
        const char* fullPath;
        const char* lines;
        const char* atlas;
    };
    const Case cases[] = {
        {"/res/fonts/a.fnt", "page id=0 file=\"sub/font.png\"\n", "/res/fonts/sub/font.png"},
        {"a.fnt", "page id=0 file=\"sub/font.png\"\n", "sub/font.png"},
        {"/a.fnt", "page id=0 file=\"p.png\"\r\n", "/p.png"},
        // Unquoted names, as several font tools write them, end at a blank or the line's end.
        {"/res/a.fnt", "page id=0 file=plain.png\n", "/res/plain.png"},
        {"/res/a.fnt", "page id=0 file=crlf.png\r\n", "/res/crlf.png"},
        {"/res/a.fnt", "page id=0 file=sub/x.png extra=1\n", "/res/sub/x.png"},
        {"/res/a.fnt", "page id=0 file=\"with space.png\"\n", "/res/with space.png"},
        // Only page 0 is drawn, wherever its line stands.
        {"/res/a.fnt", "page id=0 file=\"one.png\"\npage id=1 file=\"two.png\"\n", "/res/one.png"},
        {"/res/a.fnt", "page id=1 file=two.png\npage id=0 file=one.png\npage id=2 file=three.png\n", "/res/one.png"},
    };
    for (const Case& c : cases) {
        GEBMFontConfiguration config;
        const std::string text = c.lines;
        // A new configuration for each case, so page lines never carry over from one case to the
        // next.
        ASSERT_TRUE(config.parseConfigData(reinterpret_cast<const unsigned char*>(text.data()), text.size(), c.fullPath));
        EXPECT_EQ(std::string(config.getAtlasName()), c.atlas) << c.fullPath;
    }
}

// Glyphs of other pages would be cut from page 0's image: they are left out,
// and the file says so once.
TEST_F(BMFontConfigurationTest, GlyphsOfOtherPagesAreLeftOutWithOneLogLine) {
    const std::string text =
        "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=2 packed=0\n"
        "page id=0 file=first.png\n"
        "page id=1 file=second.png\n"
        "chars count=3\n"
        "char id=65 x=1 y=1 width=8 height=10 xoffset=0 yoffset=2 xadvance=9 page=0 chnl=15\n"
        "char id=86 x=1 y=1 width=8 height=10 xoffset=0 yoffset=2 xadvance=9 page=1 chnl=15\n"
        "char id=233 x=9 y=1 width=8 height=10 xoffset=0 yoffset=2 xadvance=9 page=1 chnl=15\n";
    std::string log;
    const std::string result = parsed(text, &log);
    // Only the first line is compared. "glyphs 1" means both page-1 glyphs, codes 86 and 233, were
    // dropped.
    EXPECT_EQ(result.substr(0, result.find('\n')), "height 20 atlas [/res/fonts/first.png] padding 0 0 0 0 glyphs 1");
    // The one summary line counts the dropped glyphs (2) and the other pages they sat on (1).
    EXPECT_EQ(log, "Engine: /res/fonts/font.fnt: only page 0 is drawn; 2 glyph(s) of 1 other page(s) are left out\n");

    // A one-page font says nothing.
    parsed(baseText, &log);
    EXPECT_EQ(log, "");
}

TEST_F(BMFontConfigurationTest, MalformedLinesAreSkippedWithALogLine) {
    const std::string expected = parsed(baseText);
    // 100000 digits, far too many for x to hold.
    const std::string longLine = "char id=75 x=" + std::string(100000, '7');
    const char* badLines[] = {
        "char id=70 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0",
        "char x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5",
        "char id=4294967296 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5",
        "char id=-1 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5",
        "char id=71 x=1 y=2 width=3 height=4 xoffset=40000 yoffset=0 xadvance=5",
        "char id=72 x=nan y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5",
        "char id=73 x=1 y=inf width=3 height=4 xoffset=0 yoffset=0 xadvance=5",
        "char id=74 x= y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5",
        "char id=74 x=one y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5",
        "char",
        "charset=junk",
        longLine.c_str(),
        "kerning first=65 second=86",
        "kerning first=99999999999 second=86 amount=4",
        "kerning first=65 second=86 amount=",
        "info face=\"x\" padding=9,9,9",
        "info face=\"x\" padding=9;9;9;9",
        "info face=\"x\"",
        "common lineHeight=-5 base=1",
        "common lineHeight= base=1",
        "page id=0 file=\"unterminated.png",
        "page id=0 file=\"\"",
        "page id=0",
    };
    for (const char* bad : badLines) {
        SCOPED_TRACE(std::string(bad).substr(0, 80));
        std::string log;
        EXPECT_EQ(parsed(baseText + bad + "\n", &log), expected);
        EXPECT_EQ(log.rfind("Engine: /res/fonts/font.fnt: skipped 1 malformed line(s); the first, line 13", 0), 0u)
            << log;
    }
}

TEST_F(BMFontConfigurationTest, OtherLinesAreIgnoredSilently) {
    const std::string expected = parsed(baseText);
    for (const char* other : {"", "\r", "chars count=999999999999", "kernings count=-4", "# comment", "pages=2",
                              "  char id=75 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5"}) {
        SCOPED_TRACE(other);
        std::string log;
        // Each line is placed both before the fixture text and after it with no newline, so it is
        // tried first and last.
        EXPECT_EQ(parsed(std::string(other) + "\n" + baseText + other, &log), expected);
        EXPECT_EQ(log, "");
    }
}

TEST_F(BMFontConfigurationTest, ValuesAtTheEdgesOfTheirTypesAreKept) {
    const std::string text =
        "char id=4294967295 x=-1.5 y=0 width=1e3 height=2 xoffset=-32768 yoffset=32767 xadvance=+7\n"
        "kerning first=-1 second=70000 amount=2147483647\n"
        "common lineHeight=2147483647\n";
    GEBMFontConfiguration config;
    // A name with no directory, so the page path has nothing to join.
    ASSERT_TRUE(config.parseConfigData(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "f.fnt"));
    const GEBMFontDef* def = config.getFontDef(4294967295u);
    ASSERT_NE(def, nullptr);
    // The exponent form 1e3 is read as 1000.
    EXPECT_TRUE(def->rect.equals(GERect(-1.5f, 0, 1000, 2)));
    EXPECT_EQ(def->xOffset, -32768);
    EXPECT_EQ(def->yOffset, 32767);
    EXPECT_EQ(def->xAdvance, 7);
    int amount = 0;
    // Only the low 16 bits of the second code take part in the pair key.
    EXPECT_TRUE(config.getKerningAmount(-1, 70000 & 0xFFFF, &amount));
    EXPECT_EQ(amount, 2147483647);
    // The largest int height is kept through the unsigned getter.
    EXPECT_EQ(config.getCommonHeight(), 2147483647u);
}

TEST_F(BMFontConfigurationTest, RepeatedEntriesKeepTheLaterOne) {
    const std::string text =
        "char id=65 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"
        "char id=65 x=2 y=2 width=2 height=2 xoffset=0 yoffset=0 xadvance=2\n"
        "kerning first=65 second=66 amount=1\n"
        "kerning first=65 second=66 amount=3\n";
    GEBMFontConfiguration config;
    ASSERT_TRUE(config.parseConfigData(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "f.fnt"));
    // The repeated code replaces the first entry instead of adding a second.
    EXPECT_EQ(config.getGlyphCount(), 1u);
    ASSERT_NE(config.getFontDef(65), nullptr);
    EXPECT_EQ(config.getFontDef(65)->xAdvance, 2);
    int amount = 0;
    EXPECT_TRUE(config.getKerningAmount(65, 66, &amount));
    EXPECT_EQ(amount, 3);
    EXPECT_EQ(config.getKerningCount(), 1u);
}

TEST_F(BMFontConfigurationTest, TextEndsAtTheFirstNul) {
    const std::string text = std::string("common lineHeight=9\n") + '\0' +
                             "char id=65 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n";
    GEBMFontConfiguration config;
    // The size passed includes the bytes after the NUL, yet the parse ignores them.
    ASSERT_TRUE(config.parseConfigData(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "f.fnt"));
    EXPECT_EQ(config.getCommonHeight(), 9u);
    // Zero glyphs: the char line after the NUL was never read.
    EXPECT_EQ(config.getGlyphCount(), 0u);
}

TEST_F(BMFontConfigurationTest, MissingFileGivesNullAndIsNotCached) {
    const std::string path = folder.file("late.fnt");
    EXPECT_EQ(GEBMFontConfiguration::create(path.c_str()), nullptr);
    EXPECT_EQ(loadBMFontConfiguration(path.c_str()), nullptr);
    // A null name gives null.
    EXPECT_EQ(loadBMFontConfiguration(nullptr), nullptr);

    folder.write("late.fnt", baseText);
    // The earlier failure was not cached, so the same path loads once the file exists.
    GEBMFontConfiguration* config = loadBMFontConfiguration(path.c_str());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getGlyphCount(), 4u);
}

TEST_F(BMFontConfigurationTest, CacheSharesByNameUntilPurged) {
    folder.write("fonts/a.fnt", baseText);
    const std::string name = folder.file("fonts/a.fnt");
    // The same file named with "./" in its path.
    const std::string otherSpelling = folder.file("fonts/./a.fnt");

    GEBMFontConfiguration* first = loadBMFontConfiguration(name.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(loadBMFontConfiguration(name.c_str()), first);
    GEBMFontConfiguration* spelledOtherwise = loadBMFontConfiguration(otherSpelling.c_str());
    ASSERT_NE(spelledOtherwise, nullptr);
    // Cache keys are the names as given, so a second spelling gets a second object.
    EXPECT_NE(spelledOtherwise, first);

    // A label keeps its own reference across the purge.
    first->retain();
    GEPoolManager::purgePoolManager();
    purgeBMFontConfigurationCache();
    // After the pool is drained and the cache dropped, only this test's reference remains.
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(first->getCommonHeight(), 28u);

    GEBMFontConfiguration* second = loadBMFontConfiguration(name.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The reloaded object is new but parses to the same content.
    EXPECT_EQ(describe(*second), describe(*first));
    // Releases the last reference.
    first->release();
}

}  // namespace
