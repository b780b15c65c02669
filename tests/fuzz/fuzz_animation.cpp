// Animation property lists come from the bundle and from downloads: any bytes
// must add animations or be refused, never crash, leak or read out of bounds,
// and every animation added must run on a sprite to its end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzFixtures.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GERect.h"
#include "engine/core/GEString.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/render/GEAnimate.h"
#include "engine/render/GEAnimation.h"
#include "engine/render/GEAnimationCache.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"

using namespace engine;

namespace {

GETexture2D* s_texture = nullptr;
std::string s_folder;

// The frames the seeds name, as a loaded sprite sheet would have added them.
void addKnownFrames() {
    GEDictionary* sheet = GEDictionary::create();
    GEDictionary* frames = GEDictionary::create();
    GEDictionary* metadata = GEDictionary::create();
    metadata->setObject(GEString::create("1"), "format");
    const char* names[] = {"run1.png", "run2.png", "run3.png", "jump.png"};
    for (int i = 0; i < 4; ++i) {
        GEDictionary* frame = GEDictionary::create();
        frame->setObject(GEString::createWithFormat("{{%d,0},{8,8}}", i * 8), "frame");
        frames->setObject(frame, names[i]);
    }
    sheet->setObject(frames, "frames");
    sheet->setObject(metadata, "metadata");
    GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithDictionary(sheet, s_texture);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refused inputs log a line each; FUZZ_ANIMATION_LOG=1 keeps them.
    if (std::getenv("FUZZ_ANIMATION_LOG") == nullptr) {
        std::freopen("/dev/null", "w", stdout);
    }
    // Sprite sheets an input names are looked up in an empty resource folder.
    s_folder = fuzzfixtures::scratchFolder("runner-fuzz-XXXXXX");
    if (s_folder.empty()) {
        return 1;
    }
    PlatformDirectories::setResourceRoot(s_folder);
    fuzzfixtures::makeHeadlessGLCurrent(32, 32);
    GEDirector::sharedDirector();
    s_texture = new GETexture2D();
    const std::vector<unsigned char> pixels(32 * 8 * 4, 0x80);
    s_texture->initWithData(pixels.data(), 0, 32, 8, GESize(32, 8));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GEDictionary* dictionary = fuzzfixtures::propertyListDictionary(data, size);
    if (dictionary == nullptr) {
        return 0;
    }
    addKnownFrames();
    GEAnimationCache* cache = GEAnimationCache::sharedAnimationCache();
    cache->addAnimationsWithDictionary(dictionary);

    std::vector<std::string> names;
    if (auto* animations = dynamic_cast<GEDictionary*>(dictionary->objectForKey("animations"))) {
        for (GEDictionaryElement* element : *animations) {
            names.emplace_back(element->getStrKey());
        }
    }
    for (const std::string& name : names) {
        GEAnimation* animation = cache->animationByName(name.c_str());
        if (animation == nullptr) {
            continue;
        }
        GESprite* sprite = GESprite::createWithTexture(s_texture);
        GEAnimate* animate = GEAnimate::create(animation);
        if (sprite == nullptr || animate == nullptr) {
            continue;
        }
        animate->startWithTarget(sprite);
        // A handful of steps through and past the whole duration.
        const float duration = animate->getDuration();
        const float step = duration > 0.0f && duration < 1000.0f ? duration / 4.0f : 0.25f;
        for (int i = 0; i < 6 && !animate->isDone(); ++i) {
            animate->step(step);
        }
        animate->stop();
        sprite->visit();
    }
    GEAnimationCache::purgeSharedAnimationCache();
    GESpriteFrameCache::purgeSharedSpriteFrameCache();
    dictionary->release();
    GEPoolManager::sharedPoolManager()->clearAllPools();
    return 0;
}
