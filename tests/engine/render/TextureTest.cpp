/*
 * Tests how raw pixels are turned into GL textures and how the texture cache shares them. Static
 * helpers convert decoded RGBA or RGB bytes to each storage format and choose the unpack
 * alignment; initWithData uploads and sets sizes, maxS/maxT and premultiplied alpha. The cache
 * tests cover decoding a file only once per path, returning null for missing or undecodable
 * images, addDecodedImage with and without a key, and removeUnusedTextures dropping textures that
 * only the cache still holds. PVR files are loaded plain, gzipped and in the zlib container that
 * gezOf builds. Files that the current GL cannot take are refused without anything being cached.
 */
#include <zlib.h>

#include <cstring>
#include <filesystem>

#include "engine/core/GEDirector.h"
#include "engine/core/GEImage.h"
#include "engine/render/GEConfiguration.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"
#include "tests/engine/render/PVRTestFiles.h"
#include "tests/engine/render/TextureTestSupport.h"

using namespace engine;
using texturetest::Bytes;
using texturetest::TextureTest;

namespace {

std::uint16_t first16(const std::unique_ptr<unsigned char[]>& pixels) {
    std::uint16_t value = 0;
    // Copies the first two bytes in host order into an aligned value, so one packed 16-bit texel
    // can be compared as a number.
    std::memcpy(&value, pixels.get(), sizeof(value));
    return value;
}

// A GEZ container: "CCZ!", zlib type 0, version 2, reserved, big-endian length, then zlib.
Bytes gezOf(const Bytes& plain) {
    // compressBound gives the worst-case size; compress then shrinks size to the bytes actually
    // written, and the resize trims the buffer to that.
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    Bytes packed(size);
    compress(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size()));
    packed.resize(size);
    Bytes out = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0};
    const auto length = static_cast<std::uint32_t>(plain.size());
    // Shifts of 24, 16, 8 and 0 write the length most significant byte first, so a length of 300
    // becomes 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(length >> shift));
    }
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

}  // namespace

TEST(TexturePixels, ConvertsDecodedPixelsToEachStorageFormat) {
    const unsigned char rgba[] = {0xFF, 0x80, 0x40, 0x20};
    // Each channel keeps its top bits. For RGBA4444 the four channels become F, 8, 4 and 2, giving
    // 0xF842. For RGB565, 0xFF >> 3 = 31, 0x80 >> 2 = 32 and 0x40 >> 3 = 8.
    EXPECT_EQ(first16(GETexture2D::convertPixels(rgba, 1, 1, 4, kGETexture2DPixelFormat_RGBA4444)), 0xF842);
    EXPECT_EQ(first16(GETexture2D::convertPixels(rgba, 1, 1, 4, kGETexture2DPixelFormat_RGB565)),
              (31 << 11) | (32 << 5) | 8);
    // Red, green and blue each keep five bits (31, 16, 8), and alpha 0x20 is below half, so its
    // one bit is 0.
    EXPECT_EQ(first16(GETexture2D::convertPixels(rgba, 1, 1, 4, kGETexture2DPixelFormat_RGB5A1)),
              (31 << 11) | (16 << 6) | (8 << 1) | 0);
    const unsigned char rgb[] = {0x08, 0x04, 0xF8};
    // Three-channel input converts the same way: 0x08 >> 3 = 1, 0x04 >> 2 = 1 and 0xF8 >> 3 = 31.
    EXPECT_EQ(first16(GETexture2D::convertPixels(rgb, 1, 1, 3, kGETexture2DPixelFormat_RGB565)),
              (1 << 11) | (1 << 5) | 31);
    auto alpha = GETexture2D::convertPixels(rgba, 1, 1, 4, kGETexture2DPixelFormat_A8);
    EXPECT_EQ(alpha[0], 0x20);
    auto dropped = GETexture2D::convertPixels(rgba, 1, 1, 4, kGETexture2DPixelFormat_RGB888);
    EXPECT_EQ(Bytes(dropped.get(), dropped.get() + 3), (Bytes{0xFF, 0x80, 0x40}));
    EXPECT_EQ(GETexture2D::convertPixels(rgba, 1, 1, 4, kGETexture2DPixelFormat_RGBA8888), nullptr)
        << "RGBA8888 uses the image's bytes as they are";
}

TEST(TexturePixels, RowsArePackedSoGLNeverReadsPastTheLastRow) {
    struct Case {
        int format;
        unsigned int width;
        GLint alignment;
    } cases[] = {
        {kGETexture2DPixelFormat_RGBA8888, 3, 4}, {kGETexture2DPixelFormat_RGB888, 3, 1},
        {kGETexture2DPixelFormat_RGB888, 4, 4},   {kGETexture2DPixelFormat_RGB888, 2, 1},
        {kGETexture2DPixelFormat_A8, 2, 1},       {kGETexture2DPixelFormat_RGB565, 1, 1},
        {kGETexture2DPixelFormat_RGB565, 2, 4},
    };
    // Alignment is 4 when a row's byte count is a multiple of 4 and 1 otherwise. For example,
    // RGB888 at width 4 is 12 bytes, giving 4; at width 2 it is 6 bytes, giving 1 even though 6 is
    // even.
    for (const Case& c : cases) {
        EXPECT_EQ(GETexture2D::unpackAlignmentFor(c.format, c.width), c.alignment)
            << "format " << c.format << " width " << c.width;
    }
}

TEST_F(TextureTest, UploadsRawPixelsWithSizesAndAlignment) {
    const unsigned char rgba[4 * 2 * 4] = {};
    auto* texture = new GETexture2D();
    // A 4x2 texture holding 3x1 of content gives maxS = 3 / 4 = 0.75 and maxT = 1 / 2 = 0.5.
    ASSERT_TRUE(texture->initWithData(rgba, kGETexture2DPixelFormat_RGBA8888, 4, 2, GESize(3, 1)));
    EXPECT_NE(texture->getName(), 0u);
    EXPECT_EQ(integerState(GL_UNPACK_ALIGNMENT), 4);
    EXPECT_FLOAT_EQ(texture->getMaxS(), 0.75f);
    EXPECT_FLOAT_EQ(texture->getMaxT(), 0.5f);
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
    EXPECT_NE(texture->getShaderProgram(), nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    texture->release();

    const unsigned char rgb[3 * 3] = {};
    texture = new GETexture2D();
    // A 3-pixel RGB888 row is 9 bytes, which is not a multiple of 4, so the upload switches the
    // alignment to 1.
    ASSERT_TRUE(texture->initWithData(rgb, kGETexture2DPixelFormat_RGB888, 3, 1, GESize(3, 1)));
    EXPECT_EQ(integerState(GL_UNPACK_ALIGNMENT), 1);
    texture->release();
}

TEST_F(TextureTest, ContentSizeIsInPointsAtTheContentScale) {
    const Bytes pixels(64 * 32 * 4, 0);
    auto* texture = new GETexture2D();
    ASSERT_TRUE(texture->initWithData(pixels.data(), 0, 64, 32, GESize(64, 32)));
    // At scale 2, 64x32 pixels are 32x16 points. The scale is set back before the checks so a
    // failed expectation cannot leave it at 2 for later tests.
    GEDirector::sharedDirector()->setContentScaleFactor(2.0f);
    const GESize points = texture->getContentSize();
    GEDirector::sharedDirector()->setContentScaleFactor(1.0f);
    EXPECT_FLOAT_EQ(points.width, 32.0f);
    EXPECT_FLOAT_EQ(points.height, 16.0f);
    EXPECT_FLOAT_EQ(texture->getMaxS(), 1.0f);
    EXPECT_FLOAT_EQ(texture->getMaxT(), 1.0f);
    texture->release();
}

TEST_F(TextureTest, TheCacheDecodesAFileOnceAndHandsOutOneTexture) {
    if (!texturetest::hasImageMagick()) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    const std::string path = folder.file("Icon.PNG");
    // A 3x2 half-transparent image, so the cached texture can be checked for size and
    // premultiplied alpha.
    ASSERT_TRUE(texturetest::convertImage("-size 3x2 xc:'rgba(255,0,0,0.5)'", path));
    GETextureCache* cache = GETextureCache::sharedTextureCache();
    GETexture2D* first = cache->addImage(path.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 3u);
    EXPECT_EQ(first->getPixelsHigh(), 2u);
    EXPECT_TRUE(first->hasPremultipliedAlpha());
    EXPECT_EQ(first->retainCount(), 1u) << "only the cache holds it";

    // Gone from the disk, still served: the file is not read again.
    std::filesystem::remove(path);
    // The path is the cache key, so the deleted file is not opened again.
    EXPECT_EQ(cache->addImage(path.c_str()), first);
    EXPECT_EQ(cache->textureForKey(path.c_str()), first);
    EXPECT_EQ(cache->textureCount(), 1u);
}

TEST_F(TextureTest, MissingAndUndecodableImagesGiveNoTexture) {
    const std::string junk = folder.file("junk.png");
    texturetest::writeFile(junk, Bytes{'n', 'o', 't', ' ', 'p', 'n', 'g'});
    GETextureCache* cache = GETextureCache::sharedTextureCache();
    EXPECT_EQ(cache->addImage(folder.file("missing.png").c_str()), nullptr);
    EXPECT_EQ(cache->addImage(junk.c_str()), nullptr);
    EXPECT_EQ(cache->textureCount(), 0u);

    // An image never filled (the decoder refuses anything beyond the GL's
    // texture size) makes no texture and stores nothing.
    auto* image = new GEImage();
    // An image with no pixels yields null and leaves no entry under its key.
    EXPECT_EQ(cache->addDecodedImage(image, "empty"), nullptr);
    EXPECT_EQ(cache->textureForKey("empty"), nullptr);
    image->release();
}

TEST_F(TextureTest, RemoveUnusedTexturesKeepsThoseStillHeld) {
    GETextureCache* cache = GETextureCache::sharedTextureCache();
    cache->removeUnusedTextures();  // empty: nothing to do
    const unsigned char pixel[4] = {1, 2, 3, 4};
    auto* image = new GEImage();
    // One raw 1x1 pixel, decoded once and handed to the cache under several keys.
    ASSERT_TRUE(image->initWithRawData(pixel, 1, 1, 8));
    GETexture2D* held = cache->addDecodedImage(image, "held");
    GETexture2D* unused = cache->addDecodedImage(image, "unused");
    ASSERT_NE(held, nullptr);
    ASSERT_NE(unused, nullptr);
    // Adding under an existing key returns the texture already stored there.
    EXPECT_EQ(cache->addDecodedImage(image, "held"), held);
    held->retain();
    // Until the frame's pool drains both count 2 and stay.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureCount(), 2u);
    GEPoolManager::sharedPoolManager()->clearAllPools();
    // After the drain, "unused" is held only by the cache and is removed; "held" still has the
    // test's extra retain.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureCount(), 1u);
    EXPECT_EQ(cache->textureForKey("held"), held);
    EXPECT_EQ(cache->textureForKey("unused"), nullptr);

    // With a null key, the texture is returned to the caller with one retain and is not stored, so
    // the cache count stays 1 and the test releases it.
    GETexture2D* owned = cache->addDecodedImage(image, nullptr);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->retainCount(), 1u);
    EXPECT_EQ(cache->textureCount(), 1u);
    owned->release();
    held->release();
    image->release();
}

TEST_F(TextureTest, UncompressedPVRFilesUploadPlainGzipAndGEZ) {
    // 2x2 RGBA8888 with a 1x1 level after it.
    Bytes data = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // The second level's four bytes follow the first level's sixteen.
    data.insert(data.end(), {9, 9, 9, 9});
    const Bytes file = pvrtest::pvrFile(2, 2, 18, data);
    texturetest::writeFile(folder.file("plain.pvr"), file);
    texturetest::writeFile(folder.file("sheet.pvr.gez"), gezOf(file));
    texturetest::writeFile(folder.file("copy.pvr"), file);
    // gzip replaces copy.pvr with copy.pvr.gz; without gzip, that case is skipped rather than
    // failed.
    const bool haveGzip = texturetest::runCommand("gzip -n " + texturetest::quoted(folder.file("copy.pvr")));

    GETextureCache* cache = GETextureCache::sharedTextureCache();
    std::vector<std::string> names = {"plain.pvr", "sheet.pvr.gez"};
    if (haveGzip) {
        names.push_back("copy.pvr.gz");
    }
    for (const std::string& name : names) {
        GETexture2D* texture = cache->addImage(folder.file(name).c_str());
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_NE(texture->getName(), 0u) << name;
        EXPECT_EQ(texture->getPixelsWide(), 2u) << name;
        EXPECT_EQ(texture->getPixelFormat(), kGETexture2DPixelFormat_RGBA8888) << name;
        EXPECT_TRUE(texture->hasMipmaps()) << name;
        EXPECT_FALSE(texture->hasPremultipliedAlpha()) << name;
        EXPECT_FLOAT_EQ(texture->getMaxS(), 1.0f) << name;
        // A second load of the same path returns the cached texture.
        EXPECT_EQ(cache->addImage(folder.file(name).c_str()), texture) << name;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, PVRWithoutDataHasNoGLStorage) {
    texturetest::writeFile(folder.file("empty.pvr"), pvrtest::pvrFile(4, 4, 19, Bytes(), 0));
    auto* texture = new GETexture2D();
    ASSERT_TRUE(texture->initWithPVRFile(folder.file("empty.pvr").c_str()));
    // With no data there is no GL name and no mipmaps, but the header's pixel format is still
    // reported.
    EXPECT_EQ(texture->getName(), 0u);
    EXPECT_FALSE(texture->hasMipmaps());
    EXPECT_EQ(texture->getPixelFormat(), kGETexture2DPixelFormat_RGB565);
    texture->release();
}

TEST_F(TextureTest, PVRFilesThisGLCannotTakeAreRefused) {
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {
        {"pvrtc.pvr", pvrtest::pvrFile(8, 8, 25, Bytes(32, 0))},
        {"bgra.pvr", pvrtest::pvrFile(2, 2, 26, Bytes(16, 0))},
        {"short.pvr", pvrtest::pvrFile(4, 4, 18, Bytes(20, 0))},
        {"lying.pvr", pvrtest::pvrFile(2, 2, 18, Bytes(16, 0), 0xFF, 4096)},
    };
    GEConfiguration* configuration = GEConfiguration::sharedConfiguration();
    // The PVRTC and BGRA cases expect refusal, which holds only on a GL offering neither, so the
    // whole test is skipped otherwise.
    if (configuration->isSupportsPVRTC() || configuration->isSupportsBGRA8888()) {
        GTEST_SKIP() << "this GL offers PVRTC or BGRA8888";
    }
    GETextureCache* cache = GETextureCache::sharedTextureCache();
    for (const Case& c : cases) {
        texturetest::writeFile(folder.file(c.name), c.file);
        EXPECT_EQ(cache->addImage(folder.file(c.name).c_str()), nullptr) << c.name;
    }
    // A missing file is refused as well, and the cache stays empty after every refusal.
    EXPECT_EQ(cache->addImage(folder.file("absent.pvr").c_str()), nullptr);
    EXPECT_EQ(cache->textureCount(), 0u);
}
