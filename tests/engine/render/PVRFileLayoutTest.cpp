#include <gtest/gtest.h>

#include "engine/render/PVRFileLayout.h"
#include "tests/engine/render/PVRTestFiles.h"

using namespace engine;
using pvrtest::Bytes;
using pvrtest::pvrFile;

namespace {

constexpr PVRCapabilities kMesa = {true, false};
constexpr std::uint32_t kRGBA8888 = 18;
constexpr std::uint32_t kRGB565 = 19;
constexpr std::uint32_t kRGB555 = 20;

bool read(const Bytes& file, PVRFileLayout* layout, PVRCapabilities capabilities = kMesa) {
    return readPVRFileLayout(file.data(), file.size(), capabilities, layout);
}

}  // namespace

TEST(PVRFileLayout, SplitsAMipmapChainIntoLevelsThatHalve) {
    // 4x4, 2x2, 1x1 of RGBA8888; the smallest levels are padded to 2x2 blocks.
    const Bytes data(4 * 4 * 4 + 2 * 2 * 4 + 2 * 2 * 4, 0x5A);
    const Bytes file = pvrFile(4, 4, kRGBA8888, data);
    PVRFileLayout layout;
    ASSERT_TRUE(read(file, &layout));
    EXPECT_EQ(layout.width, 4u);
    EXPECT_EQ(layout.height, 4u);
    EXPECT_EQ(layout.pixelFormat, 0);
    EXPECT_TRUE(layout.hasAlpha);
    ASSERT_EQ(layout.numberOfMipmaps, 3u);
    const unsigned int lengths[] = {64, 16, 16};
    std::size_t offset = 52;
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.mipmaps[i].address, file.data() + offset) << "level " << i;
        EXPECT_EQ(layout.mipmaps[i].length, lengths[i]) << "level " << i;
        offset += lengths[i];
    }
}

TEST(PVRFileLayout, CompressedLevelsAreCountedInBlocks) {
    // PVRTC4: an 8x8 level takes 2x2 blocks of 16 pixels at 4 bits, 32 bytes,
    // and so do all the smaller levels.
    const Bytes file = pvrFile(8, 8, 25, Bytes(32 * 4, 0));
    PVRFileLayout layout;
    ASSERT_TRUE(read(file, &layout));
    EXPECT_EQ(layout.pixelFormat, 8);
    ASSERT_EQ(layout.numberOfMipmaps, 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.mipmaps[i].length, 32u) << "level " << i;
    }
    // PVRTC2 blocks are 8x4 pixels at 2 bits: 16x8 is 2x2 blocks of 8 bytes.
    const Bytes two = pvrFile(16, 8, 24, Bytes(32, 0));
    ASSERT_TRUE(read(two, &layout));
    EXPECT_EQ(layout.pixelFormat, 9);
    ASSERT_EQ(layout.numberOfMipmaps, 1u);
    EXPECT_EQ(layout.mipmaps[0].length, 32u);
}

TEST(PVRFileLayout, NoDataMeansNoLevelsAndTheAlphaMaskDecidesAlpha) {
    PVRFileLayout layout;
    ASSERT_TRUE(read(pvrFile(8, 8, kRGB565, Bytes(), 0), &layout));
    EXPECT_EQ(layout.numberOfMipmaps, 0u);
    EXPECT_EQ(layout.pixelFormat, 2);
    EXPECT_FALSE(layout.hasAlpha);
}

TEST(PVRFileLayout, RefusesWhatCannotBeUploaded) {
    struct Case {
        const char* what;
        Bytes file;
        PVRCapabilities capabilities;
    };
    Bytes wrongTag = pvrFile(2, 2, kRGBA8888, Bytes(16, 0));
    wrongTag[47] = '?';
    Bytes bgra = pvrFile(2, 2, 26, Bytes(16, 0));
    const Bytes header = pvrFile(2, 2, kRGBA8888, Bytes());
    const Case cases[] = {
        {"an empty file", Bytes(), kMesa},
        {"a header cut short", Bytes(header.begin(), header.begin() + 51), kMesa},
        {"a wrong tag", wrongTag, kMesa},
        {"RGB555, which has no row", pvrFile(2, 2, kRGB555, Bytes(8, 0)), kMesa},
        {"BGRA8888 without support", bgra, kMesa},
        {"a size that is not a power of two without NPOT", pvrFile(3, 2, kRGBA8888, Bytes(24, 0)), {false, false}},
    };
    for (const Case& c : cases) {
        PVRFileLayout layout;
        EXPECT_FALSE(read(c.file, &layout, c.capabilities)) << c.what;
    }
    PVRFileLayout layout;
    EXPECT_TRUE(read(bgra, &layout, {true, true})) << "BGRA8888 with support";
}

TEST(PVRFileLayout, NeverReadsPastTheEndOfTheFile) {
    PVRFileLayout layout;
    // The header claims more data than the file holds.
    EXPECT_FALSE(read(pvrFile(4, 4, kRGBA8888, Bytes(64, 0), 0xFF, 65), &layout));
    EXPECT_FALSE(read(pvrFile(4, 4, kRGBA8888, Bytes(64, 0), 0xFF, 0xFFFFFFFF - 1), &layout));
    // A level shorter than its pixels: GL would read its full size.
    EXPECT_FALSE(read(pvrFile(4, 4, kRGBA8888, Bytes(63, 0)), &layout));
    // Huge dimensions must not wrap into a small level size.
    EXPECT_FALSE(read(pvrFile(0x80000000u, 0x80000000u, kRGBA8888, Bytes(64, 0)), &layout));
    // The last level of a chain may be exactly its pixels, without the block padding.
    EXPECT_TRUE(read(pvrFile(2, 2, kRGBA8888, Bytes(16 + 4, 0)), &layout));
    EXPECT_EQ(layout.numberOfMipmaps, 2u);
    EXPECT_EQ(layout.mipmaps[1].length, 4u);
}

TEST(PVRFileLayout, BoundsTheNumberOfLevels) {
    // Every 1x1 RGB565 level takes 2x2 blocks: 8 bytes. Sixteen fit the table,
    // a seventeenth does not.
    PVRFileLayout layout;
    ASSERT_TRUE(read(pvrFile(1, 1, kRGB565, Bytes(8 * 16, 0)), &layout));
    EXPECT_EQ(layout.numberOfMipmaps, 16u);
    EXPECT_FALSE(read(pvrFile(1, 1, kRGB565, Bytes(8 * 17, 0)), &layout));
}
