/*
 * Checks reads from the inner system config table. Entries are found by name, and each holds
 * numbered Value_N fields with optional Tag_N names. getValue reads by index and getTaggedValue by
 * tag, both as floats; the ...Text calls return the raw text, or null when it is absent. The table
 * loads on first use and is read again only by loadData(true).
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/course/CourseTestSupport.h"
#include "game/course/TWLInnerSystemConfig.h"
#include "tests/support/GameState.h"

using coursetest::loggedLines;
using VRKLibrary::TWLInnerSystemConfig;

namespace {

// Each entry is one case: a quoted number, negative and integer values with tags, a repeated tag,
// a tag at index 3 only, a tag without a value, trailing letters, a word, and a number beyond the
// float range.
constexpr char kInnerSystemConfigTable[] = R"({
  "Character_RunSpeed": {"Value_1": "250"},
  "Camera_Offset_From_Character": {"Tag_1": "OffsetX", "Value_1": -12.5, "Tag_2": "OffsetY", "Value_2": 4},
  "Twice": {"Tag_1": "Width", "Value_1": 7, "Tag_2": "Width", "Value_2": 9},
  "Third": {"Tag_3": "Width", "Value_3": 5},
  "NoValue": {"Tag_1": "Height"},
  "Second": {"Tag_1": "Width", "Value_1": 3, "Tag_2": "Height", "Value_2": 8},
  "Trailing": {"Value_1": "12abc"},
  "Word": {"Value_1": "fast", "Value_2": "1e400"}
})";

class InnerSystemConfigTest : public coursetest::BundleTest {
protected:
    void TearDown() override {
        testsupport::forgetSingletons<TWLInnerSystemConfig>();
        BundleTest::TearDown();
    }
    TWLInnerSystemConfig* config() { return TWLInnerSystemConfig::getInstance(); }
};

TEST_F(InnerSystemConfigTest, ValuesAndTaggedValuesAsTheTableHoldsThem) {
    ship(TWLInnerSystemConfig::kFileName, kInnerSystemConfigTable);
    // A null tag means the case goes through getValue with its index; otherwise through
    // getTaggedValue, whose index field is unused.
    const struct Case {
        const char* entry;
        const char* tag;  // null: "Value_" with the index
        int index;
        float expected;
    } cases[] = {
        {"Character_RunSpeed", nullptr, 1, 250.0f},
        {"Character_RunSpeed", nullptr, 2, 0.0f},
        {"Camera_Offset_From_Character", "OffsetX", 0, -12.5f},
        {"Camera_Offset_From_Character", "OffsetY", 0, 4.0f},
        {"Camera_Offset_From_Character", "offsetx", 0, 0.0f},
        {"Camera_Offset_From_Character", "Width", 0, 0.0f},
        {"Twice", "Width", 0, 7.0f},
        {"Third", "Width", 0, 0.0f},
        {"NoValue", "Height", 0, 0.0f},
        {"Second", "Height", 0, 8.0f},
        {"Trailing", nullptr, 1, 12.0f},
        {"Word", nullptr, 1, 0.0f},
        {"Missing", nullptr, 1, 0.0f},
        {"Missing", "OffsetX", 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + (c.tag != nullptr ? c.tag : "Value_" + std::to_string(c.index)));
        // Per the cases, tags are matched case-sensitively ("offsetx" reads 0), and the first of
        // two equal tags wins (7, not 9). A tag found only at Tag_3, with indexes 1 and 2 absent,
        // is not found. "12abc" reads its leading 12, "fast" reads 0, and a missing entry or tag
        // reads 0.
        const float value = c.tag != nullptr ? config()->getTaggedValue(c.entry, c.tag) : config()->getValue(c.entry, c.index);
        EXPECT_EQ(value, c.expected);
    }
    // The texts behind the numbers.
    ASSERT_NE(config()->getValueText("Trailing", 1), nullptr);
    EXPECT_EQ(*config()->getValueText("Trailing", 1), "12abc");
    EXPECT_EQ(config()->getTaggedValueText("NoValue", "Height"), nullptr);
    EXPECT_EQ(config()->findEntry("Missing"), nullptr);
    ASSERT_NE(config()->findEntry("Second"), nullptr);
    // "Second" holds four fields: two tags and two values.
    EXPECT_EQ(config()->findEntry("Second")->size(), 4u);
}

TEST_F(InnerSystemConfigTest, ANumberBeyondTheFloatRangeDoesNotOverflow) {
    ship(TWLInnerSystemConfig::kFileName, kInnerSystemConfigTable);
    // "1e400" exceeds the float range; its reading is expected above 3.0e38.
    EXPECT_GT(config()->getValue("Word", 2), 3.0e38f);
}

TEST_F(InnerSystemConfigTest, AMissingTableReadsZeroEverywhereAndIsNotRetried) {
    // One line naming the file is logged, and the read gives 0.
    const auto lines = loggedLines([&] { EXPECT_EQ(config()->getValue("Character_RunSpeed", 1), 0.0f); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(TWLInnerSystemConfig::kFileName), std::string::npos) << lines[0];
    // The file arriving later is not read without a reload.
    ship(TWLInnerSystemConfig::kFileName, kInnerSystemConfigTable);
    // The second read logs nothing, so the missing file is not looked up again.
    EXPECT_TRUE(loggedLines([&] { EXPECT_EQ(config()->getValue("Character_RunSpeed", 1), 0.0f); }).empty());
    config()->loadData(true);
    EXPECT_EQ(config()->getValue("Character_RunSpeed", 1), 250.0f);
}

TEST_F(InnerSystemConfigTest, AReloadReplacesTheTable) {
    ship(TWLInnerSystemConfig::kFileName, kInnerSystemConfigTable);
    EXPECT_EQ(config()->getValue("Character_RunSpeed", 1), 250.0f);
    ship(TWLInnerSystemConfig::kFileName, R"({"Other": {"Value_1": 1}})");
    // loadData(false) keeps the table already loaded; only loadData(true) replaces it with the new
    // file.
    config()->loadData(false);
    EXPECT_EQ(config()->getValue("Character_RunSpeed", 1), 250.0f);
    config()->loadData(true);
    EXPECT_EQ(config()->getValue("Character_RunSpeed", 1), 0.0f);
    EXPECT_EQ(config()->getValue("Other", 1), 1.0f);
}

}  // namespace
