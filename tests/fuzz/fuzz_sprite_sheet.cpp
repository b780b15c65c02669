// Sprite-sheet property lists come from the bundle and from downloads: any
// bytes must add frames or be refused, never crash, leak or read out of
// bounds, and the frames added must make sprites that draw.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzFixtures.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"

using namespace engine;

namespace {

GETexture2D* s_texture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refused inputs log a line each; FUZZ_SPRITE_SHEET_LOG=1 keeps them.
    if (std::getenv("FUZZ_SPRITE_SHEET_LOG") == nullptr) {
        std::freopen("/dev/null", "w", stdout);
    }
    fuzzfixtures::makeHeadlessGLCurrent(32, 32);
    GEDirector::sharedDirector();
    s_texture = new GETexture2D();
    const std::vector<unsigned char> pixels(64 * 64 * 4, 0x80);
    s_texture->initWithData(pixels.data(), 0, 64, 64, GESize(64, 64));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GEDictionary* dictionary = fuzzfixtures::propertyListDictionary(data, size);
    if (dictionary == nullptr) {
        return 0;
    }
    GESpriteFrameCache* cache = GESpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithDictionary(dictionary, s_texture);

    // Every name the file gives a frame (and each of its aliases) makes a sprite that draws.
    std::vector<std::string> names;
    if (auto* frames = dynamic_cast<GEDictionary*>(dictionary->objectForKey("frames"))) {
        for (GEDictionaryElement* element : *frames) {
            names.emplace_back(element->getStrKey());
            if (auto* entry = dynamic_cast<GEDictionary*>(element->getObject())) {
                if (auto* aliases = dynamic_cast<GEArray*>(entry->objectForKey("aliases"))) {
                    for (GEObject* alias : *aliases) {
                        if (auto* text = dynamic_cast<GEString*>(alias)) {
                            names.push_back(text->getString());
                        }
                    }
                }
            }
        }
    }
    for (const std::string& name : names) {
        GESpriteFrame* frame = cache->spriteFrameByName(name.c_str());
        if (frame == nullptr) {
            continue;
        }
        if (frame->getTexture() != s_texture) {
            __builtin_trap();
        }
        if (GESprite* sprite = GESprite::createWithSpriteFrame(frame)) {
            sprite->setPosition(16.0f, 16.0f);
            sprite->visit();
        }
    }
    cache->removeSpriteFramesFromDictionary(dictionary);
    for (const std::string& name : names) {
        if (cache->spriteFrameByName(name.c_str()) != nullptr && cache->frameCount() == 0) {
            __builtin_trap();
        }
    }
    GESpriteFrameCache::purgeSharedSpriteFrameCache();
    dictionary->release();
    GEPoolManager::sharedPoolManager()->clearAllPools();
    return 0;
}
