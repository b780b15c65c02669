/*
 * Checks the scene reader's lowest-level decoding against byte forms written by hand or by
 * SceneDocumentWriter: gamma-coded integers, typed floats, bytes and bools, reads that run out of
 * data, and the path and text helpers. PrimitiveReader starts a GEBReader document on the given
 * bytes. When it goes out of scope it releases the reader and drains the pools, so each case gets
 * a fresh reader.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GEData.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "tests/engine/extensions/SceneDocumentWriter.h"
#include "tests/engine/extensions/SceneTestFixture.h"

using namespace engine;
using namespace engine::extension;
using scenetest::Bytes;
using scenetest::SceneDocumentWriter;

namespace {

// A reader positioned at the start of the given bytes.
class PrimitiveReader {
public:
    explicit PrimitiveReader(const Bytes& bytes) {
        GEDirector::sharedDirector();
        m_reader = new GEBReader(GENodeLoaderLibrary::getDefaultLibrary(), nullptr, nullptr, nullptr);
        GEData* data = scenetest::dataOf(bytes);
        m_reader->beginDocument(data, nullptr);
        data->release();
    }
    ~PrimitiveReader() {
        m_reader->release();
        GEPoolManager::sharedPoolManager()->clearAllPools();
    }
    // Copies are deleted because two copies would each release the one reader.
    PrimitiveReader(const PrimitiveReader&) = delete;
    PrimitiveReader& operator=(const PrimitiveReader&) = delete;
    GEBReader* operator->() { return m_reader; }

private:
    GEBReader* m_reader;
};

struct IntegerCase {
    bool isSigned;
    std::int32_t value;
    Bytes bytes;
};

// The byte forms every scene-file tool agrees on.
const IntegerCase kIntegerCases[] = {
    {false, 0, {0x01}},          {false, 1, {0x02}},       {false, 2, {0x06}},
    {false, 3, {0x04}},          {false, 4, {0x14}},       {false, 100, {0xC0, 0x14}},
    {false, 255, {0x00, 0x01, 0x00}},
    {true, 0, {0x01}},           {true, 1, {0x06}},        {true, -1, {0x02}},
    {true, 2, {0x14}},           {true, -2, {0x04}},       {true, 100, {0x80, 0x49}},
};

}  // namespace

TEST(SceneReaderPrimitives, EncodedIntegersMatchTheKnownByteForms) {
    // An unsigned v is coded as gamma(v + 1). A signed v is coded as 2v + 1 above 0, -2v below 0,
    // and 1 at 0. Unsigned 2 becomes 3, bits 0, 1, 1 from the low bit, giving byte 0x06; signed -1
    // becomes 2, bits 0, 1, 0, giving 0x02.
    for (const IntegerCase& c : kIntegerCases) {
        const Bytes written = c.isSigned ? SceneDocumentWriter::signedInt(c.value)
                                         : SceneDocumentWriter::unsignedInt(static_cast<std::uint32_t>(c.value));
        EXPECT_EQ(written, c.bytes) << (c.isSigned ? "signed " : "unsigned ") << c.value;

        // A marker byte after the number shows where the reader stopped.
        Bytes stream = c.bytes;
        stream.push_back(0xAB);
        PrimitiveReader reader(stream);
        EXPECT_EQ(reader->readEncodedInt(c.isSigned), c.value) << (c.isSigned ? "signed " : "unsigned ") << c.value;
        // The marker follows directly, so the reader skipped the padding bits of the number's last
        // byte.
        EXPECT_EQ(reader->readByte(), 0xAB) << "the number ends on a byte boundary";
        EXPECT_FALSE(reader->hasFailed());
    }
}

TEST(SceneReaderPrimitives, LargeAndNegativeIntegersRoundTrip) {
    // The lowest int32 is written as an expression because 2147483648 alone does not fit an int
    // literal. Coding it needs -2v = 2^32, beyond 32 bits.
    const std::int32_t values[] = {-2147483647 - 1, -65536, -129, 127, 4096, 2147483647};
    for (std::int32_t value : values) {
        PrimitiveReader reader(SceneDocumentWriter::signedInt(value));
        EXPECT_EQ(reader->readEncodedInt(true), value);
    }
    // 0xFFFFFFFF is coded as 2^32 and comes back through the int32 return, so it is compared after
    // a cast.
    PrimitiveReader reader(SceneDocumentWriter::unsignedInt(0xFFFFFFFFu));
    EXPECT_EQ(static_cast<std::uint32_t>(reader->readEncodedInt(false)), 0xFFFFFFFFu);
}

TEST(SceneReaderPrimitives, EncodedFloatsByType) {
    // 0, 1, -1, 0.5; type 4 with signed 1; type 5 with 2.5 little-endian; type 200 reads four bytes too.
    const Bytes bytes = {0, 1, 2, 3, 4, 0x06, 5, 0x00, 0x00, 0x20, 0x40, 200, 0x00, 0x00, 0x80, 0xBF, 0x7E};
    PrimitiveReader reader(bytes);
    EXPECT_EQ(reader->readEncodedFloat(), 0.0f);
    EXPECT_EQ(reader->readEncodedFloat(), 1.0f);
    EXPECT_EQ(reader->readEncodedFloat(), -1.0f);
    EXPECT_EQ(reader->readEncodedFloat(), 0.5f);
    EXPECT_EQ(reader->readEncodedFloat(), 1.0f);
    EXPECT_EQ(reader->readEncodedFloat(), 2.5f);
    EXPECT_EQ(reader->readEncodedFloat(), -1.0f);
    // The 16 bytes before the marker are four one-byte types, 2 bytes for type 4, and 5 bytes each
    // for types 5 and 200.
    EXPECT_EQ(reader->readByte(), 0x7E);
    EXPECT_FALSE(reader->hasFailed());
}

TEST(SceneReaderPrimitives, BytesAndBoolsIgnoreTheBitPosition) {
    PrimitiveReader reader({0x00, 0x02, 0xFF});
    EXPECT_FALSE(reader->readBool());
    EXPECT_TRUE(reader->readBool());
    EXPECT_EQ(reader->readByte(), 0xFF);
}

TEST(SceneReaderPrimitives, ReadsPastTheEndFailAndYieldZero) {
    struct Case {
        const char* what;
        Bytes bytes;
        int reads;  // which read runs out
    };
    const Case cases[] = {
        {"byte", {}, 0},
        {"integer cut inside its zeros", {0x00}, 1},
        {"integer cut inside its value bits", {0x00, 0x01}, 1},
        {"float cut inside its four bytes", {5, 1, 2, 3}, 2},
    };
    // {0x00} ends inside the zero run. {0x00, 0x01} ends the run after eight zeros and then needs
    // eight value bits that are not there. {5, 1, 2, 3} gives type 5 only three of its four bytes.
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        PrimitiveReader reader(c.bytes);
        // reads picks the method that meets the end: readByte, readEncodedInt, or readEncodedFloat
        // for any other value.
        switch (c.reads) {
            case 0:
                EXPECT_EQ(reader->readByte(), 0) << c.what;
                break;
            case 1:
                EXPECT_EQ(reader->readEncodedInt(false), 0) << c.what;
                break;
            default:
                EXPECT_EQ(reader->readEncodedFloat(), 0.0f) << c.what;
                break;
        }
        EXPECT_TRUE(reader->hasFailed()) << c.what;
        const std::string output = testing::internal::GetCapturedStdout();
        // Each failure also prints a line carrying the reader's prefix.
        EXPECT_NE(output.find("Engine: GEBReader:"), std::string::npos) << c.what << ": " << output;
    }
}

TEST(SceneReaderPrimitives, AnIntegerOfMoreThanSixtyFourBitsFails) {
    // 64 zero bits and more: no such number fits the 64-bit arithmetic.
    Bytes bytes(9, 0x00);
    // Nine zero bytes are 72 leading zeros, more than 63. The 0xFF bytes after them supply the
    // terminating one and 79 further bits, enough for the 72 value bits, so the failure comes from
    // the width and not from running out.
    bytes.push_back(0xFF);
    bytes.insert(bytes.end(), 9, 0xFF);
    testing::internal::CaptureStdout();
    PrimitiveReader reader(bytes);
    EXPECT_EQ(reader->readEncodedInt(false), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(reader->hasFailed());
}

TEST(SceneReaderPrimitives, TextHelpers) {
    GEDirector::sharedDirector();
    // baseFileName keeps what follows the last '/', or the whole name when there is none.
    // stripExtension cuts from the last '.', so a.b.gebi keeps a.b, and a name with no dot is
    // unchanged.
    EXPECT_EQ(GEBReader::baseFileName("ui/popup/ok.plist")->getString(), "ok.plist");
    EXPECT_EQ(GEBReader::baseFileName("ok.plist")->getString(), "ok.plist");
    EXPECT_EQ(GEBReader::stripExtension("scenes/a.b.gebi")->getString(), "scenes/a.b");
    EXPECT_EQ(GEBReader::stripExtension("noext")->getString(), "noext");
    EXPECT_EQ(GEBReader::joinStrings("lobby", ".gebi")->getString(), "lobby.gebi");
    GEPoolManager::sharedPoolManager()->clearAllPools();
}
