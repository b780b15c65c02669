/*
 * Checks LevelFileFraming on hand-built byte strings for its three formats. It tests whether a
 * whole file splits exactly into records, and how one record splits into field spans with the
 * offset moved past it. It also tests which file names map to which format. int16 and counted
 * build the little-endian fields, and the k-constants each hold one well-formed record of a
 * format.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/foundation/LevelFileFraming.h"

using VRKLibrary::LevelFileFraming;
using Kind = LevelFileFraming::Kind;

namespace {

// Writes the value as a 16-bit two's-complement number, low byte first: int16(-12) gives F4 FF and
// int16(1000) gives E8 03.
std::string int16(int value) {
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    return std::string{static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

// A 16-bit length and then the bytes, so counted("") is two zero bytes and counted("s") is three
// bytes.
std::string counted(const std::string& text) {
    return int16(static_cast<int>(text.size())) + text;
}

// 23 bytes: id 7, one byte, a counted 12-byte layout, an empty counted string, then a count of 1
// and one 16-bit value 3.
const std::string kPattern = int16(7) + std::string(1, '\1') + counted("111111111111") + counted("") + int16(1) + int16(3);
const std::string kJelly = int16(3) + counted("0012") + counted("s") + counted("1111");
// After the id and an empty counted string comes a count of 2 and then eight bytes; the cut case
// below trims the last two of them.
const std::string kGroup = int16(1000) + counted("") + int16(2) + int16(7) + std::string("\x3c\x00", 2) + int16(0) +
                            std::string("\x28\x00", 2);

bool framed(Kind kind, const std::string& bytes) {
    return LevelFileFraming::isFramed(kind, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(LevelFileFramingTest, WholeFilesAndCutFilesOfEachFormat) {
    const struct Case {
        const char* name;
        Kind kind;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"empty", Kind::Platform, "", true},
        {"two patterns", Kind::Platform, kPattern + kPattern, true},
        // The course drops it for its 3 columns, but the next record still starts where it ends.
        {"short layout", Kind::Platform, int16(1) + std::string(1, '\1') + counted("111") + counted("") + int16(0), true},
        {"pattern cut in its jelly ids", Kind::Platform, kPattern.substr(0, kPattern.size() - 1), false},
        {"one byte after a pattern", Kind::Platform, kPattern + "x", false},
        {"negative layout length", Kind::Platform, int16(1) + std::string(1, '\1') + int16(-12), false},
        {"two jelly layouts", Kind::Jelly, kJelly + kJelly, true},
        {"negative spare length", Kind::Jelly, int16(3) + counted("00") + int16(-1), false},
        {"codes past the end", Kind::Jelly, int16(3) + counted("00") + counted("") + int16(2) + "1", false},
        {"a group", Kind::Group, kGroup, true},
        {"group entries past the end", Kind::Group, kGroup.substr(0, kGroup.size() - 2), false},
        {"a pattern read as a group", Kind::Group, kPattern, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(framed(c.kind, c.bytes), c.whole);
    }
}

TEST(LevelFileFramingTest, FramingARecordGivesItsFieldsAndWhatBrokeIt) {
    // After kPattern comes a second record whose layout length says 12 but only 3 bytes follow.
    const std::string bytes = kPattern + int16(9) + std::string(1, '\0') + int16(12) + "111";
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    LevelFileFraming::Span spans[LevelFileFraming::kMaxFields];
    std::size_t offset = 0;
    std::size_t framedFields = 0;
    std::string fault;
    ASSERT_EQ(LevelFileFraming::frameRecord(Kind::Platform, data, bytes.size(), offset, spans, framedFields, fault),
              LevelFileFraming::Outcome::Framed);
    EXPECT_EQ(offset, kPattern.size());
    EXPECT_EQ(framedFields, LevelFileFraming::fieldCount(Kind::Platform));
    // The layout after the id, the choice byte and its count; one jelly id at the end.
    EXPECT_EQ(spans[2].offset, 5u);
    EXPECT_EQ(spans[2].count, 12u);
    EXPECT_EQ(spans[4].count, 1u);
    // int16At reads the little-endian value at the span's start, here the 3 that kPattern ends
    // with.
    EXPECT_EQ(LevelFileFraming::int16At(data + spans[4].offset), 3);

    // The second call starts at offset 23, where the short record begins.
    ASSERT_EQ(LevelFileFraming::frameRecord(Kind::Platform, data, bytes.size(), offset, spans, framedFields, fault),
              LevelFileFraming::Outcome::Cut);
    // A cut record leaves the offset at its start; its id and choice byte were whole.
    EXPECT_EQ(offset, kPattern.size());
    EXPECT_EQ(framedFields, 2u);
    EXPECT_EQ(fault, "the layout runs past the end of the file");
}

TEST(LevelFileFramingTest, FileNamesNameTheirFormat) {
    Kind kind = Kind::Group;
    // kind starts as Group, so the first check shows kindOfFile writes it. The match is
    // case-sensitive, as the lower-case jellydata.txt fails.
    ASSERT_TRUE(LevelFileFraming::kindOfFile("GondolaData.txt", kind));
    EXPECT_EQ(kind, Kind::Platform);
    ASSERT_TRUE(LevelFileFraming::kindOfFile("JellyData.txt", kind));
    EXPECT_EQ(kind, Kind::Jelly);
    ASSERT_TRUE(LevelFileFraming::kindOfFile("GroupData.txt", kind));
    EXPECT_EQ(kind, Kind::Group);
    EXPECT_FALSE(LevelFileFraming::kindOfFile("jellydata.txt", kind));
    EXPECT_FALSE(LevelFileFraming::kindOfFile("Other.txt", kind));
}

}  // namespace
