#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEString.h"
#include "engine/render/GEParticleSystem.h"
#include "engine/render/GETexture2D.h"
#include "tests/engine/render/TextureTestSupport.h"

namespace particletest {

// A property-list value given as Python source for plistlib.
inline std::string pythonDict(const std::string& entries) {
    return "{" + entries + "}";
}

// An image file made by ImageMagick, gzipped and base64-encoded by the
// system's tools: the embedded-image form of particle files. Empty on failure.
inline std::string embeddedImage(const std::string& convertArguments) {
    std::string text;
    const std::string command = "convert " + convertArguments + " png:- | gzip -9 -c | base64 -w0";
    if (!texturetest::runCommand("bash -c " + texturetest::quoted("set -o pipefail; " + command), &text) ||
        text.empty()) {
        ADD_FAILURE() << "could not make an embedded image: " << text;
        return "";
    }
    return text;
}

inline bool hasGzipAndBase64() {
    return texturetest::runCommand("gzip --version") && texturetest::runCommand("base64 --version");
}

// A dictionary as a particle file reads, built in code for parameter tables.
inline engine::GEDictionary* dictionaryOf(std::initializer_list<std::pair<const char*, std::string>> values) {
    auto* dictionary = engine::GEDictionary::create();
    for (const auto& value : values) {
        dictionary->setObject(engine::GEString::create(value.second), value.first);
    }
    return dictionary;
}

// Releases a system that the scheduler also holds.
inline void discard(engine::GEParticleSystem* system) {
    system->unscheduleUpdate();
    system->release();
}

// The texture fixture at content scale 1 with a fixed random seed (so the
// particles come out the same every run) and a 1x1 opaque red texture.
class RedTextureParticleTest : public texturetest::TextureTest {
protected:
    explicit RedTextureParticleTest(unsigned int seed) : m_seed(seed) {}

    void SetUp() override {
        texturetest::TextureTest::SetUp();
        std::srand(m_seed);
        engine::GEDirector::sharedDirector()->setContentScaleFactor(1.0f);
        const unsigned char red[] = {255, 0, 0, 255};
        texture = new engine::GETexture2D();
        texture->initWithData(red, engine::kGETexture2DPixelFormat_RGBA8888, 1, 1, engine::GESize(1, 1));
    }
    void TearDown() override {
        texture->release();
        texturetest::TextureTest::TearDown();
    }

    engine::GETexture2D* texture = nullptr;

private:
    unsigned int m_seed;
};

}  // namespace particletest
