/*
 * Loads particle systems from plist files written into the test folder and checks where their
 * textures come from: an image embedded as gzipped base64 data, an image file named beside the
 * plist, or nothing at all. Each test builds a one-particle file with particleFile, writes it with
 * writePlist, loads it through load, and then checks the texture, the blend function or a drawn
 * pixel. drawnColour forces a single emission and reads the pixel at the emitter's source
 * position. Every loaded system is collected in systems so that TearDown can unschedule it before
 * the base fixture tears down.
 */
#include <cstdlib>
#include <string>

#include "engine/core/GEDirector.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEParticleSystemQuad.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureCache.h"
#include "tests/engine/render/ParticleTestSupport.h"

using namespace engine;
using enginetest::RGBA;
using texturetest::TextureTest;

namespace {

// One white particle of size 12 that lives long, with the given texture entries.
std::string particleFile(const std::string& textureEntries) {
    // The dictionary puts the emitter at (32, 24) and sets a finish size of -1, so the particle
    // keeps size 12 and covers the pixel that drawnColour reads. textureEntries is appended after
    // the trailing comma and supplies the texture keys.
    return particletest::pythonDict(
        "'maxParticles': 1, 'particleLifespan': 100.0, 'duration': -1.0, 'emitterType': 0,"
        "'angle': 0.0, 'speed': 0.0, 'startParticleSize': 12.0, 'finishParticleSize': -1.0,"
        "'startColorRed': 1.0, 'startColorGreen': 1.0, 'startColorBlue': 1.0, 'startColorAlpha': 1.0,"
        "'finishColorRed': 1.0, 'finishColorGreen': 1.0, 'finishColorBlue': 1.0, 'finishColorAlpha': 1.0,"
        "'blendFuncSource': 1, 'blendFuncDestination': 771, 'sourcePositionx': 32.0, 'sourcePositiony': 24.0," +
        textureEntries);
}

class ParticleFileTest : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        // A fixed seed makes the random variances the same in every run.
        std::srand(9);
        GEDirector::sharedDirector()->setContentScaleFactor(1.0f);
        // These external tools build the plist files and the embedded images. Skipping from SetUp
        // still lets TearDown run, and it pairs with the base SetUp above.
        if (!texturetest::hasPython() || !texturetest::hasImageMagick() || !particletest::hasGzipAndBase64()) {
            GTEST_SKIP() << "needs python3 plistlib, ImageMagick, gzip and base64";
        }
    }
    void TearDown() override {
        // Each stored system is unscheduled before the base teardown, so none of them is updated
        // after the test ends.
        for (GEParticleSystem* system : systems) {
            system->unscheduleUpdate();
        }
        systems.clear();
        TextureTest::TearDown();
    }

    GEParticleSystemQuad* load(const std::string& path) {
        GEParticleSystemQuad* system = GEParticleSystemQuad::create(path.c_str());
        // A failed load returns null. Only real systems are stored, because TearDown calls into
        // each one.
        if (system != nullptr) {
            systems.push_back(system);
        }
        return system;
    }

    // The colour at the system's particle after one update and a draw.
    RGBA drawnColour(GEParticleSystemQuad* system) {
        // Resetting GL and the state cache keeps this draw from depending on bindings left by an
        // earlier draw.
        resetGL();
        glStateCacheInvalidate();
        // One particle per 100 s by the file's rate; no need to wait for it.
        system->setEmissionRate(1000.0f);
        // At 1000 per second, a 0.01 s update passes the emission interval ten times, but the
        // file's maxParticles of 1 caps the system at one particle.
        system->update(0.01f);
        EXPECT_EQ(system->getParticleCount(), 1u);
        usePixelProjection();
        system->visit();
        // (32, 24) is the file's sourcePosition, where the still particle sits.
        return pixelAt(32, 24);
    }

    std::vector<GEParticleSystem*> systems;
};

TEST_F(ParticleFileTest, AnEmbeddedGzippedPngLoadsAndDraws) {
    // An empty result would mean the tools produced nothing, so the test stops here rather than in
    // the load.
    const std::string image = particletest::embeddedImage("-size 4x4 xc:'rgb(0,0,255)'");
    ASSERT_FALSE(image.empty());
    const std::string path = folder.file("fx/blue.plist");
    ASSERT_TRUE(texturetest::writePlist(
        path, particleFile("'textureFileName': '', 'textureImageData': '" + image + "'")));

    GEParticleSystemQuad* system = load(path);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    // A width of 4 matches the 4x4 image, which shows that the embedded data was decoded.
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4u);
    EXPECT_EQ(system->getPlistFile(), path);
    // An opaque PNG is not premultiplied: the file's {1, 771} becomes alpha blending.
    EXPECT_EQ(system->getBlendFunc(), (BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(drawnColour(system), (RGBA{0, 0, 255, 255}));

    // Loading the same file again uses the cached texture.
    GEParticleSystemQuad* again = load(path);
    ASSERT_NE(again, nullptr);
    // Both loads of one path return the same texture pointer.
    EXPECT_EQ(again->getTexture(), system->getTexture());
}

TEST_F(ParticleFileTest, FilesInOneFolderNeverShowEachOthersEmbeddedImage) {
    const std::string red = particletest::embeddedImage("-size 2x2 xc:'rgb(255,0,0)'");
    const std::string green = particletest::embeddedImage("-size 2x2 xc:'rgb(0,255,0)'");
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(green.empty());
    const std::string redPath = folder.file("fx/red.plist");
    const std::string greenPath = folder.file("fx/green.plist");
    ASSERT_TRUE(
        texturetest::writePlist(redPath, particleFile("'textureFileName': '', 'textureImageData': '" + red + "'")));
    ASSERT_TRUE(texturetest::writePlist(greenPath,
                                        particleFile("'textureFileName': '', 'textureImageData': '" + green + "'")));

    GEParticleSystemQuad* first = load(redPath);
    GEParticleSystemQuad* second = load(greenPath);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both files have an empty texture name and sit in the same folder. Their textures must still
    // be distinct, and each must draw its own colour.
    EXPECT_NE(first->getTexture(), second->getTexture());
    EXPECT_EQ(drawnColour(first), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(drawnColour(second), (RGBA{0, 255, 0, 255}));
}

TEST_F(ParticleFileTest, ANamedImageIsFoundBesideTheFileAndAMissingOneLeavesNoTexture) {
    // spark.png is written next to named.plist, and the plist names it only by its bare file name.
    ASSERT_TRUE(texturetest::convertImage("-size 3x3 xc:'rgb(255,255,0)'", folder.file("fx/spark.png")));
    const std::string named = folder.file("fx/named.plist");
    ASSERT_TRUE(texturetest::writePlist(named, particleFile("'textureFileName': 'spark.png'")));
    GEParticleSystemQuad* system = load(named);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    // The cache holds the texture under the full path beside the plist, so a lookup by that path
    // must return the system's texture.
    EXPECT_EQ(system->getTexture(),
              GETextureCache::sharedTextureCache()->textureForKey(folder.file("fx/spark.png").c_str()));
    EXPECT_EQ(drawnColour(system), (RGBA{255, 255, 0, 255}));

    // A missing image with no embedded data: loaded, without a texture, and
    // the popup switch is as it was.
    GEFileUtils::setPopupNotify(true);
    const std::string missing = folder.file("fx/missing.plist");
    ASSERT_TRUE(texturetest::writePlist(missing, particleFile("'textureFileName': 'nowhere.png'")));
    GEParticleSystemQuad* bare = load(missing);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTexture(), nullptr);
    EXPECT_TRUE(GEFileUtils::isPopupNotify());

    const std::string empty = folder.file("fx/empty.plist");
    // An empty textureImageData with no textureFileName still loads, but gives no texture.
    ASSERT_TRUE(texturetest::writePlist(empty, particleFile("'textureImageData': ''")));
    GEParticleSystemQuad* plain = load(empty);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTexture(), nullptr);
}

TEST_F(ParticleFileTest, EmbeddedDataThatIsNotAnImageFailsTheLoad) {
    std::string notImage;
    // The data is validly gzipped and base64-encoded but is not an image. Decoding it must fail,
    // and the whole load fails with it.
    ASSERT_TRUE(texturetest::runCommand("printf 'just text' | gzip -c | base64 -w0", &notImage));
    const std::string path = folder.file("fx/text.plist");
    ASSERT_TRUE(texturetest::writePlist(
        path, particleFile("'textureFileName': '', 'textureImageData': '" + notImage + "'")));
    EXPECT_EQ(load(path), nullptr);

    // Cut short: half of a real embedded image.
    const std::string image = particletest::embeddedImage("-size 16x16 plasma:");
    // The size check keeps the half-length prefix long enough to be a real but incomplete stream.
    ASSERT_GT(image.size(), 40u);
    const std::string cut = folder.file("fx/cut.plist");
    ASSERT_TRUE(texturetest::writePlist(
        cut, particleFile("'textureFileName': '', 'textureImageData': '" + image.substr(0, image.size() / 2) + "'")));
    EXPECT_EQ(load(cut), nullptr);
}

TEST_F(ParticleFileTest, AFileThatCannotBeReadLoadsWithEveryValueZero) {
    // absent.plist is never written. The load still returns a system, but with zero particle
    // slots, so an update emits nothing.
    GEParticleSystemQuad* system = load(folder.file("absent.plist"));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 0u);
    system->update(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

}  // namespace
