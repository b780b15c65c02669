/*
 * Tests the ZipUtils inflate helpers against streams written by Python's zlib and gzip modules and
 * by the gzip tool inside a TemporaryFolder, so every expected byte comes from an independent
 * encoder. inflateMemory and inflateMemoryWithHint take a buffer and return output that the tests
 * free with delete[]. inflateGZipFile and inflateGEZFile read a path and return output freed with
 * std::free. Failure is checked the same way throughout: out starts as a non-null sentinel and
 * must come back null, with 0 from the in-memory calls and -1 from the file calls.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

#include "engine/core/ZipUtils.h"
#include "engine/platform/GEFileUtils.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testsupport::TemporaryFolder;

namespace {

// Views the string's bytes as the unsigned buffer the inflate functions take; the string must
// outlive the pointer.
const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Narrows the size to the unsigned int length parameter; every input here is far below that range.
unsigned int lengthOf(const std::string& s) {
    return static_cast<unsigned int>(s.size());
}

// Streams made by Python's zlib and gzip modules in a temporary folder.
class ZipUtilsTest : public ::testing::Test {
protected:
    // Every test builds its input with python3, so the whole suite is skipped without it.
    void SetUp() override {
        if (!testsupport::hasProgram("python3")) {
            GTEST_SKIP() << "python3 is not installed";
        }
        ASSERT_TRUE(folder.valid());
        GEFileUtils::setPopupNotify(false);
    }
    void TearDown() override { testsupport::forgetFilesAndStores(); }

    // Writes name.raw, name.zlib and name.gz for `size` bytes of a compressible
    // but not uniform pattern.
    void makeStreams(const std::string& name, int size) {
        // The pattern (i*i + i//977) % 253 compresses well but is not constant, so output written
        // at a wrong offset would show up as wrong bytes; all three files come from the same d.
        ASSERT_TRUE(folder.run("python3 -c \"import zlib,gzip; d=bytes((i*i+i//977)%253 for i in range(" +
                               std::to_string(size) + ")); n='" + name +
                               "'; open(n+'.raw','wb').write(d); open(n+'.zlib','wb').write(zlib.compress(d)); "
                               "open(n+'.gz','wb').write(gzip.compress(d))\""));
        raw = folder.read(name + ".raw");
        zlibStream = folder.read(name + ".zlib");
        gzipStream = folder.read(name + ".gz");
        ASSERT_EQ(raw.size(), static_cast<std::size_t>(size));
    }

    // Writes a GEZ container with the given header fields around `size` bytes
    // compressed by Python's zlib.
    std::string makeGEZ(const std::string& name, const char* magic, int type, int version, long announcedDelta,
                        int size, int cutBytes = 0) {
        // The header is big-endian '>4sHHII': 4 bytes of magic, a 16-bit type, a 16-bit version, a
        // 32-bit zero and a 32-bit announced length of len(d) plus announcedDelta, 16 bytes in
        // all. It is followed by the zlib stream with cutBytes taken off its end. With size 100
        // and delta -100 the header announces 0.
        const std::string script = "import zlib,struct; d=bytes((i*31)%256 for i in range(" + std::to_string(size) +
                                   ")); z=zlib.compress(d); z=z[:len(z)-" + std::to_string(cutBytes) +
                                   "]; open('" + name + ".raw','wb').write(d); open('" + name +
                                   "','wb').write(struct.pack('>4sHHII', b'" + magic + "', " + std::to_string(type) +
                                   ", " + std::to_string(version) + ", 0, len(d)+(" + std::to_string(announcedDelta) +
                                   ")) + z)";
        // ASSERT_TRUE needs a void function, so a failing script is recorded here but does not
        // stop the test.
        EXPECT_TRUE(folder.run("python3 -c \"" + script + "\""));
        return folder.file(name);
    }

    TemporaryFolder folder;
    std::string raw;
    std::string zlibStream;
    std::string gzipStream;
};

TEST_F(ZipUtilsTest, ZlibAndGzipInflateToTheSameBytesPastTheFirstBuffer) {
    // 300,000 bytes: more than the first 256 KB buffer, so it has to double.
    makeStreams("big", 300000);
    // Both the zlib and gzip wrappings of the same data must inflate to raw through the same entry
    // point.
    for (const std::string* stream : {&zlibStream, &gzipStream}) {
        unsigned char* out = nullptr;
        const int length = inflateMemory(bytesOf(*stream), lengthOf(*stream), &out);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(length, 300000);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(length)), raw);
        delete[] out;
    }
}

TEST_F(ZipUtilsTest, TinyHintsGrowUntilTheStreamFits) {
    makeStreams("small", 5000);
    // Hints of zero, far too small, one byte short of, equal to and one over the 5000-byte output
    // must all end with the whole output.
    for (unsigned int hint : {0u, 1u, 7u, 4999u, 5000u, 5001u}) {
        SCOPED_TRACE(hint);
        unsigned char* out = nullptr;
        const int length = inflateMemoryWithHint(bytesOf(zlibStream), lengthOf(zlibStream), &out, hint);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(length)), raw);
        delete[] out;
    }
}

TEST_F(ZipUtilsTest, StreamsThatInflatePastTheCapAreRefused) {
    // A few hundred KiB of zlib that would inflate to the cap plus one MiB.
    const std::size_t size = kInflateMaxOutputLength + (1u << 20);
    std::string compressed;
    z_stream deflater{};
    ASSERT_EQ(deflateInit(&deflater, Z_BEST_COMPRESSION), Z_OK);
    std::string zeros(1u << 20, '\0');
    unsigned char chunk[1 << 16];
    // Feeds the same 1 MiB of zeros pass after pass, finishing the stream on the pass that reaches
    // size; the inner loop drains deflate's output in 64 KiB chunks until a chunk is left partly
    // unused.
    for (std::size_t fed = 0; fed < size; fed += zeros.size()) {
        deflater.next_in = reinterpret_cast<Bytef*>(zeros.data());
        deflater.avail_in = static_cast<uInt>(zeros.size());
        const int flush = fed + zeros.size() >= size ? Z_FINISH : Z_NO_FLUSH;
        do {
            deflater.next_out = chunk;
            deflater.avail_out = sizeof chunk;
            deflate(&deflater, flush);
            compressed.append(reinterpret_cast<char*>(chunk), sizeof chunk - deflater.avail_out);
        } while (deflater.avail_out == 0);
    }
    deflateEnd(&deflater);

    // A non-null sentinel, so the test shows the call writes nullptr on refusal rather than
    // leaving out as it was.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(inflateMemory(bytesOf(compressed), lengthOf(compressed), &out), 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(ZipUtilsTest, CutOrDamagedStreamsFailInsteadOfGrowingForever) {
    makeStreams("cut", 300000);
    struct Case {
        const char* what;
        std::string input;
        int status;
    };
    std::string flippedZlib = zlibStream;
    // XOR with 0x55 flips several bits of one byte in the middle of the compressed data.
    flippedZlib[flippedZlib.size() / 2] = static_cast<char>(flippedZlib[flippedZlib.size() / 2] ^ 0x55);
    std::string flippedGzipCrc = gzipStream;
    // The gzip trailer is a 4-byte CRC-32 followed by a 4-byte length, so size - 6 falls inside
    // the CRC while the deflate data stays intact.
    flippedGzipCrc[flippedGzipCrc.size() - 6] = static_cast<char>(flippedGzipCrc[flippedGzipCrc.size() - 6] ^ 1);
    // Streams that stop early must give Z_BUF_ERROR and damaged ones Z_DATA_ERROR, rather than
    // making the output buffer keep growing.
    const Case cases[] = {
        {"empty input", "", Z_BUF_ERROR},
        {"zlib header only", zlibStream.substr(0, 2), Z_BUF_ERROR},
        {"half a zlib stream", zlibStream.substr(0, zlibStream.size() / 2), Z_BUF_ERROR},
        {"zlib stream without its checksum", zlibStream.substr(0, zlibStream.size() - 4), Z_BUF_ERROR},
        {"gzip stream without its trailer", gzipStream.substr(0, gzipStream.size() - 8), Z_BUF_ERROR},
        {"damaged zlib stream", flippedZlib, Z_DATA_ERROR},
        {"gzip stream with a wrong CRC", flippedGzipCrc, Z_DATA_ERROR},
        {"plain text", "this is not compressed data at all", Z_DATA_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        unsigned int outLength = 1;
        // The core call returns the zlib status and, on failure, both clears out and sets the
        // length to 0; the hint of 1024 is far below the 300000-byte output.
        EXPECT_EQ(inflateMemoryWithHintCore(bytesOf(c.input), lengthOf(c.input), &out, &outLength, 1024), c.status);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(outLength, 0u);

        out = reinterpret_cast<unsigned char*>(1);
        // The wrapper turns the same failures into a 0 length and a null pointer.
        EXPECT_EQ(inflateMemory(bytesOf(c.input), lengthOf(c.input), &out), 0);
        EXPECT_EQ(out, nullptr);
    }
}

TEST_F(ZipUtilsTest, GzipFilesAndPlainFilesReadWhole) {
    // Sizes around the 512 KB first read and the 1 MB second request.
    for (int size : {0, 1, 524288, 1000000, 1572864}) {
        SCOPED_TRACE(size);
        // gzip -n leaves the name and time out of the header, so packed.gz depends only on the
        // data.
        ASSERT_TRUE(folder.run("python3 -c \"open('plain','wb').write(bytes((i*7+i//300)%256 for i in range(" +
                               std::to_string(size) + ")))\" && gzip -c -n plain > packed.gz"));
        const std::string expected = folder.read("plain");
        // The plain file must come back unchanged, and packed.gz must inflate to the same bytes.
        for (const char* name : {"plain", "packed.gz"}) {
            SCOPED_TRACE(name);
            unsigned char* out = nullptr;
            const int length = inflateGZipFile(folder.file(name).c_str(), &out);
            ASSERT_EQ(length, size);
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(length)), expected);
            std::free(out);
        }
    }
}

// Several gzip members one after the other, as "cat a.gz b.gz" makes them:
// every member counts, as zcat reads them, in memory and from a file.
TEST_F(ZipUtilsTest, GzipFilesOfSeveralMembersReadWholeAsZcatReadsThem) {
    if (!testsupport::hasProgram("gzip") || !testsupport::hasProgram("zcat")) {
        GTEST_SKIP() << "gzip is not installed";
    }
    // a holds 300000 bytes, b the 14-byte line 'second member\n' and c nothing, so members.gz has
    // three members with an empty one in the middle; padded.gz is the same stream plus 512 zero
    // bytes.
    ASSERT_TRUE(folder.run("python3 -c \"open('a','wb').write(bytes((i*7)%251 for i in range(300000)))\" && "
                           "printf 'second member\\n' > b && : > c && "
                           "gzip -c -n a > a.gz && gzip -c -n b > b.gz && gzip -c -n c > c.gz && "
                           "cat a.gz c.gz b.gz > members.gz && zcat members.gz > expected && "
                           "cat members.gz > padded.gz && head -c 512 /dev/zero >> padded.gz"));
    const std::string expected = folder.read("expected");
    // 300000 + 14, since the empty member c adds nothing.
    ASSERT_EQ(expected.size(), 300000u + 14u);
    // The padded copy must give the same bytes, so the zeros after the last member are not read as
    // another member or as an error.
    for (const char* name : {"members.gz", "padded.gz"}) {
        SCOPED_TRACE(name);
        const std::string members = folder.read(name);
        unsigned char* out = nullptr;
        const int length = inflateMemory(bytesOf(members), lengthOf(members), &out);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(length)), expected);
        delete[] out;
    }

    unsigned char* out = nullptr;
    const int length = inflateGZipFile(folder.file("members.gz").c_str(), &out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(length)), expected);
    std::free(out);

    // A damaged second member fails the whole stream.
    std::string damaged = folder.read("members.gz");
    // size - 6 lies in the CRC of the last member, the one made from b.
    damaged[damaged.size() - 6] = static_cast<char>(damaged[damaged.size() - 6] ^ 1);
    out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(inflateMemory(bytesOf(damaged), lengthOf(damaged), &out), 0);
    EXPECT_EQ(out, nullptr);
}

// A gzip file is held to the same ceiling as the in-memory inflate, whether
// one member passes it or several together do.
TEST_F(ZipUtilsTest, GzipFilesThatInflatePastTheCapAreRefused) {
    if (!testsupport::hasProgram("gzip")) {
        GTEST_SKIP() << "gzip is not installed";
    }
    // beyond is one byte over the cap in a single member; half is just over half, so twice.gz
    // holds two members that each pass alone but together total the cap plus 2.
    const std::string beyond = std::to_string(kInflateMaxOutputLength + 1u);
    const std::string half = std::to_string(kInflateMaxOutputLength / 2u + 1u);
    ASSERT_TRUE(folder.run("head -c " + beyond + " /dev/zero | gzip -c -n > beyond.gz && "
                           "head -c " + half + " /dev/zero | gzip -c -n > half.gz && cat half.gz half.gz > twice.gz"));
    for (const char* name : {"beyond.gz", "twice.gz"}) {
        SCOPED_TRACE(name);
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        testing::internal::CaptureStdout();
        // Refusal returns -1, clears out and prints a line containing 'inflates to more than' to
        // stdout.
        EXPECT_EQ(inflateGZipFile(folder.file(name).c_str(), &out), -1);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, nullptr);
        EXPECT_NE(log.find("inflates to more than"), std::string::npos) << log;
    }
    unsigned char* out = nullptr;
    // A lone half member is accepted, so the limit applies to the sum of all members, not to each
    // member.
    EXPECT_EQ(inflateGZipFile(folder.file("half.gz").c_str(), &out), static_cast<int>(kInflateMaxOutputLength / 2u + 1u));
    std::free(out);
}

TEST_F(ZipUtilsTest, TruncatedOrMissingGzipFilesFail) {
    // The first 3000 bytes of the gzip of 700000 bytes keep a valid header but end mid-stream; a
    // missing path must fail the same way.
    ASSERT_TRUE(folder.run("python3 -c \"open('plain','wb').write(bytes((i*7)%256 for i in range(700000)))\" && "
                           "gzip -c -n plain > full.gz && head -c 3000 full.gz > cut.gz"));
    for (const char* name : {"cut.gz", "missing.gz"}) {
        SCOPED_TRACE(name);
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(inflateGZipFile(folder.file(name).c_str(), &out), -1);
        EXPECT_EQ(out, nullptr);
    }
}

TEST_F(ZipUtilsTest, GEZContainersInflateOnlyWhenTheHeaderHolds) {
    struct Case {
        const char* what;
        const char* magic;
        int type;
        int version;
        long announcedDelta;
        int size;
        int cutBytes;
        bool ok;
    };
    // Versions 0 and 2 are accepted and 3 is refused; deltas of 1 and -1 are refused too, so the
    // announced length must match the inflated size exactly.
    const Case cases[] = {
        {"version 2, zlib", "CCZ!", 0, 2, 0, 70000, 0, true},
        {"version 0, zlib", "CCZ!", 0, 0, 0, 10, 0, true},
        {"version 3", "CCZ!", 0, 3, 0, 100, 0, false},
        {"compression type 1", "CCZ!", 1, 2, 0, 100, 0, false},
        {"wrong magic", "CCZ?", 0, 2, 0, 100, 0, false},
        {"announces more than it holds", "CCZ!", 0, 2, 1, 100, 0, false},
        {"announces less than it holds", "CCZ!", 0, 2, -1, 100, 0, false},
        {"announces nothing", "CCZ!", 0, 2, -100, 100, 0, false},
        {"announces more than the cap", "CCZ!", 0, 2, static_cast<long>(kGEZMaxUncompressedLength), 100, 0, false},
        {"stream cut short", "CCZ!", 0, 2, 0, 70000, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file name is rewritten in every case, so tex.gez.raw always holds the current
        // case's data.
        const std::string path = makeGEZ("tex.gez", c.magic, c.type, c.version, c.announcedDelta, c.size, c.cutBytes);
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        testing::internal::CaptureStdout();
        const int length = inflateGEZFile(path.c_str(), &out);
        const std::string log = testing::internal::GetCapturedStdout();
        if (c.ok) {
            ASSERT_EQ(length, c.size);
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(length)),
                      folder.read("tex.gez.raw"));
            // A success prints nothing, while every refusal logs a line starting with 'Engine: '.
            EXPECT_EQ(log, "");
            std::free(out);
        } else {
            EXPECT_EQ(length, -1);
            EXPECT_EQ(out, nullptr);
            EXPECT_EQ(log.rfind("Engine: ", 0), 0u) << log;
        }
    }
}

TEST_F(ZipUtilsTest, GEZDataShorterThanItsHeaderIsRefused) {
    // Files of 0, 4 and 15 bytes are all shorter than the 16-byte header that makeGEZ writes; the
    // last is one byte short.
    for (const std::string& bytes : {std::string(), std::string("CCZ!"), std::string("CCZ!\0\0\0\0\0\0\0\0\0\0\0", 15)}) {
        SCOPED_TRACE(bytes.size());
        folder.write("short.gez", bytes);
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(inflateGEZFile(folder.file("short.gez").c_str(), &out), -1);
        EXPECT_EQ(out, nullptr);
    }
    // A null path and a path in a missing directory must make both file readers return -1 and
    // clear out.
    for (const char* path : {static_cast<const char*>(nullptr), "/nonexistent/absent.gez"}) {
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(inflateGEZFile(path, &out), -1);
        EXPECT_EQ(out, nullptr);
        out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(inflateGZipFile(path, &out), -1);
        EXPECT_EQ(out, nullptr);
    }
}

}  // namespace
