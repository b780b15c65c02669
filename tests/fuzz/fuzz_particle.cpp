// Particle files come from the bundle and from downloads, and carry their own
// image as base64 of a compressed PNG: any bytes must load or be refused with
// a logged error, never crash, leak or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/fuzz/FuzzFixtures.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/GEParticleSystemQuad.h"
#include "engine/render/GETextureCache.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refused inputs log a line each; FUZZ_PARTICLE_LOG=1 keeps them.
    if (std::getenv("FUZZ_PARTICLE_LOG") == nullptr) {
        std::freopen("/dev/null", "w", stdout);
    }
    // Embedded images become real textures.
    fuzzfixtures::makeHeadlessGLCurrent(16, 16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::GEDictionary* dictionary = fuzzfixtures::propertyListDictionary(data, size);
    if (dictionary == nullptr) {
        return 0;
    }
    auto* system = new engine::GEParticleSystemQuad();
    if (system->initWithDictionary(dictionary)) {
        for (int frame = 0; frame < 3; ++frame) {
            system->update(0.1f);
        }
        system->visit();
        system->unscheduleUpdate();
    }
    system->release();
    dictionary->release();
    engine::GEPoolManager::sharedPoolManager()->clearAllPools();
    engine::GETextureCache::purgeSharedTextureCache();
    return 0;
}
