// Particle files come from the bundle and from downloads, and carry their own
// image as base64 of a compressed PNG: any bytes must load or be refused with
// a logged error, never crash, leak or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/platform/PropertyListReader.h"
#include "engine/render/GEParticleSystemQuad.h"
#include "engine/render/GETextureCache.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refused inputs log a line each; FUZZ_PARTICLE_LOG=1 keeps them.
    if (std::getenv("FUZZ_PARTICLE_LOG") == nullptr) {
        std::freopen("/dev/null", "w", stdout);
    }
    unsetenv("DISPLAY");
    // Embedded images become real textures. Made here, the view goes before
    // the view registry it sits in when the process ends.
    static std::unique_ptr<engine::EAGLView> view = engine::EAGLView::viewWithFrame(
        engine::GERect(0, 0, 16, 16), engine::kEAGLColorFormatRGBA8, GL_DEPTH_COMPONENT16);
    if (view) {
        view->makeCurrent();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PropertyListValue root;
    std::string error;
    if (!engine::PropertyListReader::parse(reinterpret_cast<const char*>(data), size, root, error) ||
        root.type != engine::PropertyListValue::Type::Dictionary) {
        return 0;
    }
    auto* dictionary = new engine::GEDictionary();
    for (std::size_t i = 0; i < root.keys.size(); ++i) {
        engine::GEFileUtils::sharedFileUtils()->addValueToDictionary(root.keys[i], root.values[i], dictionary);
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
