/*
 * Checks the readers of the binary level files. Platform patterns, jelly layouts and pattern
 * groups are read as records lying back to back, which LevelBytes builds field by field. Each
 * malformed record is logged in one line: a complete record that breaks a rule is skipped, while a
 * broken length or a record running past the end stops reading the file. Lookups of absent ids
 * fall back to a safe floor pattern, and groups draw a pattern id by percent. AllToolDataManager
 * loads all four tables through the resource lookup and prefers a downloaded copy.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/game/course/CourseTestSupport.h"
#include "game/course/AllToolDataManager.h"
#include "game/course/GroupDataList.h"
#include "tests/support/GameState.h"

using coursetest::LevelBytes;
using coursetest::loggedLines;
using coursetest::seedDrawing;
using VRKLibrary::AllToolDataManager;
using VRKLibrary::GroupDataList;
using VRKLibrary::JellyDataList;
using VRKLibrary::PlatformDataList;

namespace {

// Twelve columns of plain floor, which is also the layout of the safe fallback pattern.
constexpr char kFloor[] = "111111111111";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(LevelDataTest, PatternsKeepEveryField) {
    LevelBytes bytes;
    // The arguments are id, jelly choice, layout, jelly-layout ids and aux bytes. Choice 0 is read
    // back as allJellies 0, and a negative jelly id such as -2 is kept as it is.
    bytes.pattern(7, 0, "1234678ox111", {3, -2}, "aux");
    PlatformDataList patterns;
    EXPECT_TRUE(loggedLines([&] { patterns.loadFromBytes(bytes.data(), bytes.size(), "PlatformData.txt"); }).empty());
    const VRKLibrary::SPlatformData* pattern = patterns.find(7);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->id, 7);
    EXPECT_EQ(pattern->allJellies, 0);
    EXPECT_EQ(pattern->layout, "1234678ox111");
    EXPECT_EQ(pattern->auxBytes, "aux");
    EXPECT_EQ(pattern->jellyIds, (std::vector<std::int16_t>{3, -2}));
}

TEST(LevelDataTest, RecordSizesFollowTheirCounts) {
    // 12 columns, no aux and no jellies: 21 bytes; two jelly ids: 25.
    EXPECT_EQ(LevelBytes().pattern(1, 1, kFloor, {}).size(), 21u);
    EXPECT_EQ(LevelBytes().pattern(1, 1, kFloor, {4, 5}).size(), 25u);
    // Records lie back to back: the second is found right after the first.
    LevelBytes two;
    // The third id, -3, shows that negative pattern ids are read and found like any other.
    two.pattern(1, 1, kFloor, {}).pattern(2, 1, kFloor, {4, 5}).pattern(-3, 1, kFloor, {});
    PlatformDataList patterns;
    patterns.loadFromBytes(two.data(), two.size(), "PlatformData.txt");
    EXPECT_EQ(patterns.size(), 3u);
    ASSERT_NE(patterns.find(-3), nullptr);
    EXPECT_EQ(patterns.find(2)->jellyIds.size(), 2u);

    LevelBytes layouts;
    // A jelly record holds an id, counted heights, a counted code row and counted spare bytes.
    // Record 5, with no heights and no codes, is still valid.
    layouts.jelly(4, "0123456789abcdefx 000000", std::string(24, '1'), "sp").jelly(5, "", "");
    JellyDataList jellies;
    jellies.loadFromBytes(layouts.data(), layouts.size(), "JellyData.txt");
    ASSERT_EQ(jellies.size(), 2u);
    EXPECT_EQ(jellies.find(4)->heights, "0123456789abcdefx 000000");
    EXPECT_EQ(jellies.find(4)->spare, "sp");
    EXPECT_EQ(jellies.find(4)->codes.size(), 24u);
    EXPECT_TRUE(jellies.find(5)->heights.empty());

    LevelBytes groupBytes;
    groupBytes.group(1000, {{1, 30}, {2, 70}}, "g").group(1001, {});
    // Group 1000 takes 2 bytes of id, 2 of spare length, the 1-byte spare, 2 of entry count and
    // two 4-byte entries, 15 in all. The empty group 1001 takes 6.
    EXPECT_EQ(groupBytes.size(), 6u + 1 + 8 + 6);
    GroupDataList groups;
    groups.loadFromBytes(groupBytes.data(), groupBytes.size(), "GroupData.txt");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.find(1000)->entries.size(), 2u);
    EXPECT_EQ(groups.find(1000)->entries[1].percent, 70);
    EXPECT_EQ(groups.find(1000)->spare, "g");
}

TEST(LevelDataTest, EmptyInputAndRepeatedIds) {
    PlatformDataList patterns;
    patterns.loadFromBytes(nullptr, 0, "PlatformData.txt");
    // Reading no bytes leaves the table empty.
    EXPECT_TRUE(patterns.empty());
    LevelBytes bytes;
    bytes.pattern(3, 1, kFloor, {}, "first").pattern(3, 1, "111111111112", {}, "later");
    patterns.loadFromBytes(bytes.data(), bytes.size(), "PlatformData.txt");
    // A repeated id replaces the earlier record instead of adding one, so the later aux bytes win.
    ASSERT_EQ(patterns.size(), 1u);
    EXPECT_EQ(patterns.find(3)->auxBytes, "later");
}

// Each malformed record gives one line naming the file and the record; a
// complete record that breaks a rule is dropped and reading goes on, while a
// negative count or a record running past the end stops the file there.
TEST(LevelDataTest, MalformedPatternsAreDroppedWithOneLineEach) {
    // A layout must have exactly 12 columns. Choice 0 means the record draws one of its listed
    // jelly layouts, so listing none breaks a rule. A record cut to a single byte cannot hold its
    // 2-byte id, so its message says "a record".
    const struct Case {
        const char* name;
        std::string bytes;
        std::string logged;
        bool nextRead;
    } cases[] = {
        {"13 columns", LevelBytes().pattern(9, 1, "1111111111111", {}).str(), "record 9 dropped: the layout has 13 columns, not 12", true},
        {"11 columns", LevelBytes().pattern(9, 1, "11111111111", {}).str(), "record 9 dropped: the layout has 11 columns", true},
        {"one of none", LevelBytes().pattern(9, 0, kFloor, {}).str(), "record 9 dropped: it draws one of its jelly layouts but lists none", true},
        {"negative layout", LevelBytes().int16(9).byte(1).int16(-12).str(), "record 9 at byte 21 dropped: the length of the layout is negative (-12); the rest of the file is skipped", false},
        {"negative jelly count", LevelBytes().int16(9).byte(1).counted(kFloor).counted("").int16(-1).str(), "record 9 at byte 21 dropped: the jelly-layout count is negative (-1)", false},
        {"layout past the end", LevelBytes().int16(9).byte(1).int16(12).raw("111").str(), "record 9 at byte 21 dropped: the layout runs past the end of the file", false},
        {"jellies past the end", LevelBytes().int16(9).byte(1).counted(kFloor).counted("").int16(3).int16(1).str(), "record 9 at byte 21 dropped: the jelly-layout list runs past the end", false},
        {"cut before the id", LevelBytes().byte(9).str(), "a record at byte 21 dropped: the record is cut off before its id", false},
        {"cut after the id", LevelBytes().int16(9).str(), "record 9 at byte 21 dropped: the jelly choice runs past the end", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good record before the bad one; another after it.
        LevelBytes bytes;
        // Record 1 fills bytes 0 to 20, so the bad record starts at byte 21, the offset that each
        // stopping message names.
        bytes.pattern(1, 1, kFloor, {}).raw(c.bytes);
        // Record 2 is appended only in the cases where reading should go on past the bad record.
        if (c.nextRead) {
            bytes.pattern(2, 1, kFloor, {});
        }
        PlatformDataList patterns;
        const auto lines = loggedLines([&] { patterns.loadFromBytes(bytes.data(), bytes.size(), "PlatformData.txt"); });
        // Every kind of fault gives exactly one line.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(contains(lines[0], "PlatformData.txt: ")) << lines[0];
        EXPECT_TRUE(contains(lines[0], c.logged)) << lines[0];
        EXPECT_NE(patterns.find(1), nullptr);
        EXPECT_EQ(patterns.find(9), nullptr);
        EXPECT_EQ(patterns.find(2) != nullptr, c.nextRead);
    }
}

// A jelly record may hold at most 25 heights and needs at least as many codes as heights, so 24
// heights with 23 codes is dropped.
TEST(LevelDataTest, MalformedJellyLayoutsAndGroupsAreDroppedWithOneLineEach) {
    const struct Case {
        const char* name;
        std::string bytes;
        std::string logged;
        bool nextRead;
    } jellyCases[] = {
        {"26 heights", LevelBytes().jelly(9, std::string(26, '0'), std::string(26, '1')).str(), "record 9 dropped: it has 26 heights, more than 25", true},
        {"fewer codes", LevelBytes().jelly(9, std::string(24, '0'), std::string(23, '1')).str(), "record 9 dropped: it has 23 codes for 24 heights", true},
        {"negative spare", LevelBytes().int16(9).counted("00").int16(-300).str(), "record 9 at byte 25 dropped: the length of the spare field is negative (-300)", false},
        {"codes past the end", LevelBytes().int16(9).counted("00").counted("").int16(2).raw("1").str(), "record 9 at byte 25 dropped: the code row runs past the end", false},
    };
    for (const Case& c : jellyCases) {
        SCOPED_TRACE(c.name);
        // A first record of 25 bytes, so that the bad one starts at byte 25.
        LevelBytes padded;
        // The 25 bytes are 2 of id, 2 + 8 for the heights, 2 for an empty spare and 2 + 9 for the
        // codes.
        padded.jelly(1, std::string(8, '0'), std::string(9, '1')).raw(c.bytes);
        if (c.nextRead) {
            padded.jelly(2, "0", "1");
        }
        JellyDataList jellies;
        const auto lines = loggedLines([&] { jellies.loadFromBytes(padded.data(), padded.size(), "JellyData.txt"); });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(contains(lines[0], "JellyData.txt: " + c.logged)) << lines[0];
        EXPECT_NE(jellies.find(1), nullptr);
        EXPECT_EQ(jellies.find(9), nullptr);
        EXPECT_EQ(jellies.find(2) != nullptr, c.nextRead);
    }

    // The second case holds one whole 4-byte entry and then only two bytes of the next, so a count
    // of 2 runs past the end. The third case declares 5 spare bytes but supplies 2.
    const struct GroupCase {
        const char* name;
        std::string bytes;
        std::string logged;
    } groupCases[] = {
        {"negative entries", LevelBytes().int16(9).counted("").int16(-1).str(), "record 9 at byte 0 dropped: the entry count is negative (-1)"},
        {"entries past the end", LevelBytes().int16(9).counted("").int16(2).int16(1).byte(50).byte(0).int16(2).str(), "record 9 at byte 0 dropped: the entry list runs past the end"},
        {"spare past the end", LevelBytes().int16(9).int16(5).raw("ab").str(), "record 9 at byte 0 dropped: the spare field runs past the end"},
    };
    // Each bad group stands alone in its file, so its offset is byte 0 and the table is left
    // empty.
    for (const GroupCase& c : groupCases) {
        SCOPED_TRACE(c.name);
        GroupDataList groups;
        LevelBytes bytes;
        bytes.raw(c.bytes);
        const auto lines = loggedLines([&] { groups.loadFromBytes(bytes.data(), bytes.size(), "GroupData.txt"); });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(contains(lines[0], "GroupData.txt: " + c.logged)) << lines[0];
        EXPECT_TRUE(groups.empty());
    }
}

TEST(LevelDataTest, AbsentIdsAreReportedOnceAndFallBack) {
    PlatformDataList patterns;
    // makeSafePattern supplies what at() returns for an absent id: the plain floor, a nonzero
    // allJellies and no jelly ids.
    patterns.setFallback(AllToolDataManager::makeSafePattern());
    std::vector<const VRKLibrary::SPlatformData*> found;
    const auto lines = loggedLines([&] {
        for (int i = 0; i < 3; ++i) {
            found.push_back(patterns.at(42));
        }
    });
    // Three lookups of the same absent id give a single line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(contains(lines[0], "no record 42")) << lines[0];
    for (const auto* pattern : found) {
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->layout, kFloor);
        EXPECT_NE(pattern->allJellies, 0);
        EXPECT_TRUE(pattern->jellyIds.empty());
    }
    JellyDataList jellies;
    // Without a fallback, at() gives null for an absent id.
    EXPECT_EQ(jellies.at(3), nullptr);
}

TEST(LevelDataTest, GroupsDrawPatternsByPercentInFileOrder) {
    LevelBytes bytes;
    bytes.group(1, {{11, 30}, {12, 70}})
        .group(2, {{21, 100}})
        .group(3, {{31, 50}, {32, 40}})
        .group(4, {})
        .group(5, {{51, -56}, {52, 20}});  // the byte 0xC8: -56 percent
    GroupDataList groups;
    groups.loadFromBytes(bytes.data(), bytes.size(), "GroupData.txt");
    ASSERT_EQ(groups.find(5)->entries[0].percent, -56);
    // Each case makes the next draw out of 100 come out as its draw value. A group walks its
    // entries in file order and takes an entry when the draw is below its percent; otherwise it
    // subtracts the percent and goes on, giving 0 when the entries run out. In group 3, draw 89
    // leaves 39 after the 50, which is below 40, so 32 is drawn. Draw 90 leaves 40, which is not
    // below 40, so the result is 0.
    const struct Case {
        int group;
        int draw;
        int pattern;
    } cases[] = {
        {1, 0, 11},  {1, 29, 11}, {1, 30, 12}, {1, 99, 12}, {2, 0, 21},  {2, 99, 21},
        {3, 89, 32}, {3, 90, 0},  {3, 99, 0},  {4, 0, 0},   {4, 99, 0},
        // A negative chance is never drawn and raises what is left for the next.
        {5, 0, 0},   {5, 99, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + " draw " + std::to_string(c.draw));
        seedDrawing(100, c.draw);
        EXPECT_EQ(groups.pickFromGroup(static_cast<std::int16_t>(c.group)), c.pattern);
    }
    // -56 then 20: every draw passes the first and draws 56 + r against 20.
    for (int draw = 0; draw < 100; ++draw) {
        seedDrawing(100, draw);
        EXPECT_EQ(groups.pickFromGroup(5), 0) << draw;
    }
    // An absent group draws the safe pattern, reported once.
    const auto lines = loggedLines([&] {
        EXPECT_EQ(groups.pickFromGroup(77), 0);
        EXPECT_EQ(groups.pickFromGroup(77), 0);
    });
    // Both calls give 0, but only the first writes a line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(contains(lines[0], "GroupData.txt: no record 77")) << lines[0];
}

class ToolDataTest : public coursetest::BundleTest {
protected:
    void TearDown() override {
        // Dropping the singleton makes the next test load the four tables afresh.
        testsupport::forgetSingletons<AllToolDataManager>();
        BundleTest::TearDown();
    }
};

TEST_F(ToolDataTest, TheManagerReadsTheFourFilesThroughTheResourceLookup) {
    ship("JellyData.txt", LevelBytes().jelly(1, "000", "124").str());
    ship("PlatformData.txt", LevelBytes().pattern(0, 1, kFloor, {1}).pattern(5, 0, "1112111xx111", {1}).str());
    ship("GroupData.txt", LevelBytes().group(1000, {{5, 100}}).str());
    ship("GondolaData.txt", LevelBytes().pattern(8, 1, "677777777778", {}).str());
    // A downloaded copy wins over the shipped one.
    data.write("Documents/MetaData/default/GroupData.txt", LevelBytes().group(1000, {{0, 100}}).group(1001, {}).str());
    AllToolDataManager* tools = nullptr;
    // The first getInstance loads all four tables and must log nothing for well-formed files.
    // Later calls return the same pointer.
    EXPECT_TRUE(loggedLines([&] { tools = AllToolDataManager::getInstance(); }).empty());
    EXPECT_EQ(tools->jellyDataList().size(), 1u);
    EXPECT_EQ(tools->platformDataList().size(), 2u);
    EXPECT_EQ(tools->gondolaDataList().find(8)->layout, "677777777778");
    EXPECT_EQ(tools->groupDataList().size(), 2u);
    EXPECT_EQ(tools->groupDataList().pickFromGroup(1000), 0);
    EXPECT_EQ(tools->platformDataList().at(5)->layout, "1112111xx111");
    // Both pattern tables fall back to plain floor.
    EXPECT_EQ(tools->platformDataList().at(99)->layout, kFloor);
    EXPECT_EQ(tools->gondolaDataList().at(99)->layout, kFloor);
    EXPECT_EQ(AllToolDataManager::getInstance(), tools);
}

TEST_F(ToolDataTest, MissingFilesLeaveEmptyTables) {
    // Only an empty PlatformData.txt is shipped. It and the three absent files all give empty
    // tables without a logged line, and group 1000 then draws the safe id 0.
    ship("PlatformData.txt", "");
    AllToolDataManager* tools = nullptr;
    EXPECT_TRUE(loggedLines([&] { tools = AllToolDataManager::getInstance(); }).empty());
    EXPECT_TRUE(tools->jellyDataList().empty());
    EXPECT_TRUE(tools->platformDataList().empty());
    EXPECT_TRUE(tools->groupDataList().empty());
    EXPECT_TRUE(tools->gondolaDataList().empty());
    EXPECT_EQ(tools->groupDataList().pickFromGroup(1000), 0);
}

}  // namespace
