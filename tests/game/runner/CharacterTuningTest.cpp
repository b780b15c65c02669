/*
 * Checks how loadCharacterTuning turns the runner's entries in the inner system config table into
 * the values that getCharacterTuning returns. Each test builds a table text with table(), ships it
 * under the config's file name and makes the config singleton reload. It then loads the tuning
 * either unforced (0) or forced (1). From run speed R, jump width W, jump height H and double-jump
 * height D, the tests expect a jump time T = W / R, a jump speed of 4H / T, a gravity of 8H / T^2
 * and a double-jump speed of sqrt(2 g D). The tuning is reset before and after each test, and the
 * config singleton is forgotten afterwards, so no test sees another test's values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/course/CourseTestSupport.h"
#include "game/course/TWLInnerSystemConfig.h"
#include "game/runner/TWLCharacterTuning.h"
#include "tests/support/GameState.h"

using coursetest::loggedLines;
using VRKLibrary::getCharacterTuning;
using VRKLibrary::loadCharacterTuning;
using VRKLibrary::TWLInnerSystemConfig;

namespace {

// The four geometry entries, held as the literal text that goes into the table, so that a case can
// write "0" or "-300" as it is; nullptr drops the entry from the table.
struct Geometry {
    const char* runSpeed;
    const char* jumpWidth;
    const char* jumpHeight;
    const char* doubleJumpHeight;
};

// A tuning table with the runner's entries; a null value leaves the entry out.
std::string table(const Geometry& geometry) {
    // The fixed entries that every table carries. The slide offset puts OffsetX under Tag_2 and
    // OffsetY under Tag_1, which checks that tags are matched by name and not by slot. The text is
    // left without its closing brace so that entries can still be appended.
    std::string text = R"({
      "Character_ColBoxOffset": {"Tag_1": "OffsetX", "Value_1": -18, "Tag_2": "OffsetY", "Value_2": 2},
      "Character_ColBoxSize": {"Tag_1": "Width", "Value_1": 36, "Tag_2": "Height", "Value_2": 56},
      "Character_SlideColBoxOffset": {"Tag_2": "OffsetX", "Value_2": -24, "Tag_1": "OffsetY", "Value_1": 1},
      "Character_SlideColBoxSize": {"Tag_1": "Width", "Value_1": 48, "Tag_2": "Height", "Value_2": 28},
      "Character_ComboAccelSpeed": {"Value_1": 0.05},
      "Character_CrashImmotalTime": {"Value_1": 1.5},
      "Platform_RailRunSpeedRate": {"Value_1": 1.3},
      "Platform_RailUpSpeed": {"Value_1": 60},
      "Platform_RailCharHeightLimit": {"Value_1": 200},
      "Character_FeverRunSpeedRate": {"Value_1": 1.5},
      "Character_FeverDownSpeed": {"Value_1": -200},
      "Character_FeverJumpSpeed": {"Value_1": 250},
      "Character_FeverGravity": {"Value_1": 600})";
    // Key and value pairs in a fixed order. A case with several missing or zero values can then
    // expect every one of its keys in the same log line.
    const std::pair<const char*, const char*> entries[] = {{"Character_RunSpeed", geometry.runSpeed},
                                                            {"Character_JumpWidth", geometry.jumpWidth},
                                                            {"Character_JumpHeight", geometry.jumpHeight},
                                                            {"Character_DoubleJumpHeight", geometry.doubleJumpHeight}};
    for (const auto& [key, value] : entries) {
        if (value != nullptr) {
            // Each entry starts with a comma, because the fixed text ends on its last entry with
            // no trailing comma.
            text += std::string(",\n\"") + key + "\": {\"Value_1\": " + value + "}";
        }
    }
    return text + "}";
}

// Each test gets a clean tuning in SetUp. TearDown resets the tuning again and drops the config
// singleton before the bundle is taken down, so the next test reads its own shipped file.
class CharacterTuningTest : public coursetest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        VRKLibrary::resetCharacterTuning();
    }
    void TearDown() override {
        VRKLibrary::resetCharacterTuning();
        testsupport::forgetSingletons<TWLInnerSystemConfig>();
        BundleTest::TearDown();
    }
    // Only the config singleton is reloaded here (loadData(true)); the tuning keeps its values
    // until loadCharacterTuning runs.
    void shipTable(const Geometry& geometry) {
        ship(TWLInnerSystemConfig::kFileName, table(geometry));
        TWLInnerSystemConfig::getInstance()->loadData(true);
    }
};

// With R = W = 300, T = 1 s. With H = 150, the jump speed is 600 and the gravity is 1200. With D =
// 100, the double-jump speed is sqrt(2 * 1200 * 100), about 489.9.
TEST_F(CharacterTuningTest, AJumpCoversTheConfiguredWidthAndHeight) {
    shipTable({"300", "300", "150", "100"});
    ASSERT_TRUE(loadCharacterTuning(0));
    const auto& tuning = getCharacterTuning();
    EXPECT_TRUE(tuning.loaded);
    EXPECT_FLOAT_EQ(tuning.runSpeed, 300.0f);
    EXPECT_FLOAT_EQ(tuning.jumpSpeed, 600.0f);
    EXPECT_FLOAT_EQ(tuning.gravity, 1200.0f);
    EXPECT_NEAR(tuning.doubleJumpSpeed, 489.9f, 0.05f);
    // Rising at the jump speed against the gravity tops out at H after T / 2 = 0.5 s.
    const float rise = tuning.jumpSpeed * 0.5f - tuning.gravity * 0.25f / 2.0f;
    EXPECT_FLOAT_EQ(rise, 150.0f);
    // A double jump from rest rises D.
    EXPECT_NEAR(tuning.doubleJumpSpeed * tuning.doubleJumpSpeed / (2.0f * tuning.gravity), 100.0f, 0.01f);

    EXPECT_FLOAT_EQ(tuning.normalColBox.origin.x, -18.0f);
    EXPECT_FLOAT_EQ(tuning.normalColBox.origin.y, 2.0f);
    EXPECT_FLOAT_EQ(tuning.normalColBox.size.width, 36.0f);
    EXPECT_FLOAT_EQ(tuning.normalColBox.size.height, 56.0f);
    // Tags are looked up by name, whichever slot holds them.
    EXPECT_FLOAT_EQ(tuning.slideColBox.origin.x, -24.0f);
    EXPECT_FLOAT_EQ(tuning.slideColBox.origin.y, 1.0f);
    EXPECT_FLOAT_EQ(tuning.slideColBox.size.width, 48.0f);
    EXPECT_FLOAT_EQ(tuning.slideColBox.size.height, 28.0f);
    EXPECT_FLOAT_EQ(tuning.comboAccelSpeed, 0.05f);
    EXPECT_FLOAT_EQ(tuning.crashImmortalTime, 1.5f);
    EXPECT_FLOAT_EQ(tuning.railRunSpeedRate, 1.3f);
    EXPECT_FLOAT_EQ(tuning.railUpSpeed, 60.0f);
    EXPECT_FLOAT_EQ(tuning.railHeightLimit, 200.0f);
    EXPECT_FLOAT_EQ(tuning.feverRunSpeedRate, 1.5f);
    EXPECT_FLOAT_EQ(tuning.feverDownSpeed, -200.0f);
    EXPECT_FLOAT_EQ(tuning.feverJumpSpeed, 250.0f);
    EXPECT_FLOAT_EQ(tuning.feverGravity, 600.0f);
}

TEST_F(CharacterTuningTest, ValuesAreReadOnceUnlessForced) {
    shipTable({"300", "300", "150", "100"});
    ASSERT_TRUE(loadCharacterTuning(0));
    // The table is read again with other values: the run keeps the first ones.
    shipTable({"400", "200", "100", "50"});
    // The second load still reports success, because a tuning is already in place; it does not
    // read the new table.
    EXPECT_TRUE(loadCharacterTuning(0));
    EXPECT_FLOAT_EQ(getCharacterTuning().runSpeed, 300.0f);
    EXPECT_FLOAT_EQ(getCharacterTuning().jumpSpeed, 600.0f);
    // Forced: T = 0.5 s, jump speed 4H / T = 800, gravity 8H / T^2 = 3200.
    EXPECT_TRUE(loadCharacterTuning(1));
    EXPECT_FLOAT_EQ(getCharacterTuning().runSpeed, 400.0f);
    EXPECT_FLOAT_EQ(getCharacterTuning().jumpSpeed, 800.0f);
    EXPECT_FLOAT_EQ(getCharacterTuning().gravity, 3200.0f);
    EXPECT_FLOAT_EQ(getCharacterTuning().doubleJumpSpeed, std::sqrt(50.0f * 2.0f * 3200.0f));
}

// Each case makes the load fail. A missing entry, a zero or a negative run speed must be named in
// exactly one logged line, together with the config file. The last case has three faults and
// expects all three keys in that single line.
TEST_F(CharacterTuningTest, AJumpGeometryOfZeroOrMissingRefusesTheRun) {
    struct Case {
        Geometry geometry;
        std::vector<const char*> named;
    };
    const Case cases[] = {
        {{nullptr, "300", "150", "100"}, {"Character_RunSpeed"}},
        {{"300", "0", "150", "100"}, {"Character_JumpWidth"}},
        {{"300", "300", nullptr, "100"}, {"Character_JumpHeight"}},
        {{"300", "300", "150", "0"}, {"Character_DoubleJumpHeight"}},
        {{"-300", "300", "150", "100"}, {"Character_RunSpeed"}},
        {{"0", "300", "0", nullptr}, {"Character_RunSpeed", "Character_JumpHeight", "Character_DoubleJumpHeight"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(table(c.geometry));
        // Resetting before each case makes sure every case starts unloaded, so the loader really
        // reads the broken table instead of keeping an earlier success.
        VRKLibrary::resetCharacterTuning();
        shipTable(c.geometry);
        bool loaded = true;
        // loggedLines collects what is logged while the lambda runs. This includes only the load,
        // not the shipping of the table.
        const auto lines = loggedLines([&] { loaded = loadCharacterTuning(0); });
        EXPECT_FALSE(loaded);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("InnerSystemConfig.vkj"), std::string::npos) << lines[0];
        for (const char* key : c.named) {
            EXPECT_NE(lines[0].find(key), std::string::npos) << key << " in " << lines[0];
        }
        EXPECT_FALSE(getCharacterTuning().loaded);
        EXPECT_FLOAT_EQ(getCharacterTuning().jumpSpeed, 0.0f);
        EXPECT_FLOAT_EQ(getCharacterTuning().gravity, 0.0f);
        // Nothing was taken, so the next run start looks again.
        EXPECT_FALSE(loadCharacterTuning(0));
    }
    // Once the table is mended the next run start takes it.
    shipTable({"300", "300", "150", "100"});
    // Gravity 1200 is 8 * 150 / 1^2, which shows that the mended table was read in full.
    EXPECT_TRUE(loadCharacterTuning(0));
    EXPECT_FLOAT_EQ(getCharacterTuning().gravity, 1200.0f);
}

// A forced load of a table with a zero width reports failure but leaves the loaded flag and the
// earlier jump speed of 600 in place.
TEST_F(CharacterTuningTest, ABrokenTableForcedInKeepsTheValuesInUse) {
    shipTable({"300", "300", "150", "100"});
    ASSERT_TRUE(loadCharacterTuning(0));
    shipTable({"300", "0", "150", "100"});
    EXPECT_FALSE(loadCharacterTuning(1));
    EXPECT_TRUE(getCharacterTuning().loaded);
    EXPECT_FLOAT_EQ(getCharacterTuning().jumpSpeed, 600.0f);
}

// Reads the table shipped with the game's resources instead of a written one.
TEST_F(CharacterTuningTest, TheShippedTableGivesAOneSecondJumpOf300Points) {
    engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
    TWLInnerSystemConfig::getInstance()->loadData(true);
    ASSERT_TRUE(loadCharacterTuning(0));
    const auto& tuning = getCharacterTuning();
    EXPECT_FLOAT_EQ(tuning.runSpeed, 300.0f);
    // T = W / R: sixty steps of 1/60 s cover the jump's 300 points.
    EXPECT_FLOAT_EQ(tuning.jumpSpeed / tuning.gravity * 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(tuning.jumpSpeed, 600.0f);
    EXPECT_GT(tuning.doubleJumpSpeed, 0.0f);
    EXPECT_GT(tuning.normalColBox.size.width, 0.0f);
    EXPECT_GT(tuning.slideColBox.size.height, 0.0f);
}

}  // namespace
