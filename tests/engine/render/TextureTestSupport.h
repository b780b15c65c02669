#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GEPoolManager.h"
#include "engine/render/GEAnimationCache.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETextureCache.h"
#include "tests/engine/render/RenderTestFixture.h"

#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"

namespace texturetest {

using testsupport::Bytes;
using testsupport::hasImageMagick;
using testsupport::hasPython;
using testsupport::quoted;
using testsupport::runCommand;
using TempFolder = testsupport::TemporaryFolder;

inline void writeFile(const std::string& path, const Bytes& bytes) {
    testsupport::writeBytes(path, bytes);
}

// Writes a property list with Python's plistlib from a Python expression.
inline bool writePlist(const std::string& path, const std::string& pythonValue) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string script = "import plistlib\nwith open(" + quoted(path) + ", 'wb') as f:\n    plistlib.dump(" +
                               pythonValue + ", f)\n";
    std::string output;
    const bool ok = runCommand("python3 -c " + quoted(script), &output);
    if (!ok) {
        ADD_FAILURE() << "plistlib failed: " << output;
    }
    return ok;
}

// Writes an image with ImageMagick: "convert <arguments> <path>".
inline bool convertImage(const std::string& arguments, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string output;
    const bool ok = runCommand("convert " + arguments + " " + quoted(path), &output);
    if (!ok) {
        ADD_FAILURE() << "convert failed: " << output;
    }
    return ok;
}

// The render fixture with a scratch folder and every texture-related cache
// emptied afterwards.
class TextureTest : public enginetest::RenderTest {
protected:
    void TearDown() override {
        testsupport::forgetFilesAndStores();
        enginetest::RenderTest::TearDown();
    }

    // A cleared frame with GL in its default state and nothing cached about it.
    void freshFrame() {
        resetGL();
        engine::glStateCacheInvalidate();
    }

    TempFolder folder;
};

}  // namespace texturetest
