/*
 * Sets up tests that load compiled scene files, each with a temporary bundle folder as the
 * resource root, on top of GLSceneTest's running scene. A test first writes its inputs into the
 * bundle: compile runs tools/scenec.py over a JSON description, writeImage makes a one-colour PNG,
 * and writeSheet makes a plist sheet over such an image. It then calls load, which reads a file
 * through a GEBReader on the default loader library. The free helpers fetch children by index and
 * capture what is printed to stdout.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GEArray.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/render/GEAnimationCache.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETextureCache.h"
#include "tests/engine/extensions/GLSceneFixture.h"
#include "tests/engine/render/TextureTestSupport.h"
#include "tests/support/EngineState.h"

namespace enginetest {

// Scene files compiled at test time from JSON by the project's scene compiler,
// into a bundle folder of their own, with the sheets and images they use.
class SceneFileTest : public GLSceneTest {
protected:
    void SetUp() override {
        GLSceneTest::SetUp();
        // The skip comes after the base setup because gtest still runs TearDown for a test skipped
        // in SetUp, and the base teardown purges the director this setup made.
        if (!texturetest::hasPython()) {
            GTEST_SKIP() << "python3 is needed to compile the scene fixtures";
        }
        // Points resource lookups at the bundle, where compile and the writers put their files.
        engine::PlatformDirectories::setResourceRoot(bundle.path());
    }

    void TearDown() override {
        GLSceneTest::TearDown();
        testsupport::forgetFilesAndStores();
    }

    // Compiles the JSON description into <bundle>/<name>; inline embedded
    // documents land beside it.
    void compile(const std::string& name, const std::string& json) {
        const std::string source = bundle.file(name + ".json");
        // The JSON source sits in the bundle beside its output, named <name>.json.
        texturetest::writeFile(source, texturetest::Bytes(json.begin(), json.end()));
        std::string output;
        // The compiler's printed output is kept only for the failure message. ASSERT_TRUE returns
        // from this helper, not from the calling test.
        const bool ok = texturetest::runCommand("python3 " + texturetest::quoted(std::string(PROJECT_SOURCE_DIR) +
                                                                                 "/tools/scenec.py") +
                                                    " " + texturetest::quoted(source) + " -o " +
                                                    texturetest::quoted(bundle.file(name)),
                                                &output);
        ASSERT_TRUE(ok) << "scene compiler: " << output;
    }

    // A w x h RGBA image of one colour in the bundle.
    void writeImage(const std::string& name, int w, int h, const std::string& colour) {
        // The script writes a minimal PNG. The hex colour is one 4-byte pixel, repeated w times
        // per row, and each row is led by filter byte 0. The file has an IHDR with 8 bits per
        // channel and colour type 6 (RGBA), one zlib IDAT and an IEND, each chunk followed by its
        // CRC.
        const std::string script = "import struct, zlib\n"
                                   "w, h, px = " + std::to_string(w) + ", " + std::to_string(h) + ", bytes.fromhex('" +
                                   colour + "')\n"
                                   "raw = b''.join(b'\\x00' + px * w for _ in range(h))\n"
                                   "def chunk(k, d): return struct.pack('>I', len(d)) + k + d + "
                                   "struct.pack('>I', zlib.crc32(k + d))\n"
                                   "png = b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, "
                                   "0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')\n"
                                   "open(" + texturetest::quoted(bundle.file(name)) + ", 'wb').write(png)\n";
        std::string output;
        ASSERT_TRUE(texturetest::runCommand("python3 -c " + texturetest::quoted(script), &output)) << output;
    }

    // A sprite sheet over a 32 x 32 image with 16 x 16 frames "a.png" .. "d.png".
    void writeSheet(const std::string& plistName, const std::string& imageName) {
        // The whole image is one colour, so the four frames differ only in where they sit: a at
        // (0, 0), b at (16, 0), c at (0, 16) and d at (16, 16).
        writeImage(imageName, 32, 32, "ff0000ff");
        ASSERT_TRUE(texturetest::writePlist(
            bundle.file(plistName),
            "{'metadata': {'format': 0, 'textureFileName': '" + imageName + "'}, 'frames': {"
            "'a.png': {'x': 0, 'y': 0, 'width': 16, 'height': 16, 'offsetX': 0, 'offsetY': 0, 'originalWidth': 16, "
            "'originalHeight': 16},"
            "'b.png': {'x': 16, 'y': 0, 'width': 16, 'height': 16, 'offsetX': 0, 'offsetY': 0, 'originalWidth': 16, "
            "'originalHeight': 16},"
            "'c.png': {'x': 0, 'y': 16, 'width': 16, 'height': 16, 'offsetX': 0, 'offsetY': 0, 'originalWidth': 16, "
            "'originalHeight': 16},"
            "'d.png': {'x': 16, 'y': 16, 'width': 16, 'height': 16, 'offsetX': 0, 'offsetY': 0, 'originalWidth': 16, "
            "'originalHeight': 16}}}"));
    }

    // Loads a compiled file on the default library, as the game's screens do.
    engine::GENode* load(const std::string& name, engine::GEObject* owner = nullptr) {
        auto* reader = new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(),
                                                        nullptr, nullptr, nullptr);
        // Autoreleased, so the reader is freed when the pool is drained rather than here.
        reader->autorelease();
        return reader->loadFile(name.c_str(), owner);
    }

    texturetest::TempFolder bundle;
};

inline unsigned int childCount(engine::GENode* node) {
    // A node with no children array counts as having 0 children.
    return node->getChildren() != nullptr ? node->getChildren()->count() : 0;
}

template <typename T = engine::GENode>
T* childAt(engine::GENode* node, unsigned int index) {
    // An index past the end, or a child that is not a T, gives nullptr.
    return index < childCount(node) ? dynamic_cast<T*>(node->getChildren()->objectAtIndex(index)) : nullptr;
}

// Everything GELog printed while the function ran.
template <typename Function>
std::string logOf(Function&& function) {
    ::testing::internal::CaptureStdout();
    function();
    return ::testing::internal::GetCapturedStdout();
}

}  // namespace enginetest
