/*
 * Keeps named frame animations in one process-wide dictionary and builds them from animation
 * property lists. A file is loaded into a dictionary. Its optional properties entry names sprite
 * sheets, which are loaded into the sprite frame cache first, and gives a format number that
 * selects how each animation entry becomes frames. Frame names are looked up in the sprite frame
 * cache, so an animation can only use frames that were loaded before it is parsed.
 */
#include "engine/render/GEAnimationCache.h"

#include <string>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/render/GEAnimation.h"
#include "engine/render/GEAnimationFrame.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"

namespace engine {

namespace {

GEAnimationCache* s_sharedAnimationCache = nullptr;

// Animation files come from outside: an entry of the wrong kind reads as absent.
template <typename Kind>
Kind* entryOfKind(const GEDictionary* dictionary, const char* key) {
    return dynamic_cast<Kind*>(dictionary->objectForKey(std::string(key)));
}

}  // namespace

GEAnimationCache* GEAnimationCache::sharedAnimationCache() {
    if (s_sharedAnimationCache == nullptr) {
        s_sharedAnimationCache = new GEAnimationCache();
        // init creates the dictionary that every other member reads, so the cache is usable only
        // after this call.
        s_sharedAnimationCache->init();
    }
    return s_sharedAnimationCache;
}

void GEAnimationCache::purgeSharedAnimationCache() {
    if (s_sharedAnimationCache != nullptr) {
        s_sharedAnimationCache->release();
        // The pointer is nulled so that the next sharedAnimationCache call builds a fresh, empty
        // cache.
        s_sharedAnimationCache = nullptr;
    }
}

GEAnimationCache::GEAnimationCache() : m_animations(nullptr) {}

GEAnimationCache::~GEAnimationCache() {
    if (m_animations != nullptr) {
        m_animations->release();
    }
}

bool GEAnimationCache::init() {
    if (m_animations == nullptr) {
        m_animations = new GEDictionary();
    }
    return true;
}

unsigned int GEAnimationCache::animationCount() const {
    return m_animations->count();
}

void GEAnimationCache::addAnimation(GEAnimation* animation, const char* name) {
    if (animation == nullptr || name == nullptr) {
        return;
    }
    // Only GEAnimation objects are stored here, and animationByName relies on that when it casts.
    m_animations->setObject(animation, std::string(name));
}

GEAnimation* GEAnimationCache::animationByName(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    return static_cast<GEAnimation*>(m_animations->objectForKey(std::string(name)));
}

// Format 1: each entry holds a frames array of sprite frame names and a delay, every frame is one
// delay unit and the animation plays once. Names that are not strings or are not in the sprite
// frame cache are skipped, and an entry with no resolvable frame adds nothing.
void GEAnimationCache::addAnimationsFormat1(GEDictionary* animations) {
    GESpriteFrameCache* frameCache = GESpriteFrameCache::sharedSpriteFrameCache();
    for (GEDictionaryElement* element : *animations) {
        auto* animationDictionary = dynamic_cast<GEDictionary*>(element->getObject());
        GEArray* frameNames = animationDictionary != nullptr ? entryOfKind<GEArray>(animationDictionary, "frames")
                                                             : nullptr;
        if (frameNames == nullptr) {
            continue;
        }
        GEArray* frames = GEArray::createWithCapacity(frameNames->count());
        for (GEObject* object : *frameNames) {
            auto* frameName = dynamic_cast<GEString*>(object);
            GESpriteFrame* spriteFrame = frameName != nullptr ? frameCache->spriteFrameByName(frameName->getCString())
                                                              : nullptr;
            if (spriteFrame == nullptr) {
                continue;
            }
            auto* frame = new GEAnimationFrame();
            frame->initWithSpriteFrame(spriteFrame, 1.0f, nullptr);
            frames->addObject(frame);
            frame->release();
        }
        if (frames->count() == 0) {
            continue;
        }
        const float delay = animationDictionary->valueForKey("delay")->floatValue();
        // The entry's key becomes the animation name, and delay is the seconds per unit, so three
        // frames with delay 0.1 last 0.3 seconds.
        addAnimation(GEAnimation::create(frames, delay, 1), element->getStrKey());
    }
}

// Format 2: each entry gives loops, restoreOriginalFrame, delayPerUnit and a frames array of
// dictionaries. Each of those has a spriteframe name, its own delayUnits and an optional
// notification dictionary that becomes the frame's user info. Unlike format 1, an entry whose
// frames all fail to resolve is still added, with no frames.
void GEAnimationCache::addAnimationsFormat2(GEDictionary* animations) {
    GESpriteFrameCache* frameCache = GESpriteFrameCache::sharedSpriteFrameCache();
    for (GEDictionaryElement* element : *animations) {
        auto* animationDictionary = dynamic_cast<GEDictionary*>(element->getObject());
        if (animationDictionary == nullptr) {
            continue;
        }
        const int loops = animationDictionary->valueForKey("loops")->intValue();
        const bool restoreOriginalFrame = animationDictionary->valueForKey("restoreOriginalFrame")->boolValue();
        GEArray* frameEntries = entryOfKind<GEArray>(animationDictionary, "frames");
        if (frameEntries == nullptr) {
            continue;
        }
        GEArray* frames = GEArray::createWithCapacity(frameEntries->count());
        for (GEObject* object : *frameEntries) {
            auto* entry = dynamic_cast<GEDictionary*>(object);
            if (entry == nullptr) {
                continue;
            }
            GESpriteFrame* spriteFrame = frameCache->spriteFrameByName(entry->valueForKey("spriteframe")->getCString());
            if (spriteFrame == nullptr) {
                continue;
            }
            const float delayUnits = entry->valueForKey("delayUnits")->floatValue();
            // A notification that is not a dictionary reads as absent, which gives a frame without
            // user info.
            GEDictionary* userInfo = entryOfKind<GEDictionary>(entry, "notification");
            auto* frame = new GEAnimationFrame();
            frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
            frames->addObject(frame);
            frame->release();
        }
        const float delayPerUnit = animationDictionary->valueForKey("delayPerUnit")->floatValue();
        auto* animation = new GEAnimation();
        animation->initWithAnimationFrames(frames, delayPerUnit, static_cast<unsigned int>(loops));
        animation->setRestoreOriginalFrame(restoreOriginalFrame);
        addAnimation(animation, element->getStrKey());
        // Drops the reference taken by new once the animation has been handed to the cache.
        animation->release();
    }
}

void GEAnimationCache::addAnimationsWithDictionary(GEDictionary* dictionary) {
    if (dictionary == nullptr) {
        return;
    }
    GEDictionary* animations = entryOfKind<GEDictionary>(dictionary, "animations");
    if (animations == nullptr) {
        return;
    }
    GEDictionary* properties = entryOfKind<GEDictionary>(dictionary, "properties");
    // Without properties there are no sprite sheets to load, and the file is read as format 1.
    if (properties == nullptr) {
        addAnimationsFormat1(animations);
        return;
    }
    const int format = properties->valueForKey("format")->intValue();
    // Sheets load before any frame name is looked up, so the animations below can use their
    // frames.
    if (GEArray* spriteSheets = entryOfKind<GEArray>(properties, "spritesheets")) {
        for (GEObject* object : *spriteSheets) {
            if (auto* sheet = dynamic_cast<GEString*>(object)) {
                GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet->getCString());
            }
        }
    }
    if (format == 1) {
        addAnimationsFormat1(animations);
    } else if (format == 2) {
        // Any other format number adds no animations, although its sprite sheets have already been
        // loaded.
        addAnimationsFormat2(animations);
    }
}

void GEAnimationCache::addAnimationsWithFile(const char* plist) {
    if (plist == nullptr) {
        return;
    }
    const char* fullPath = GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(plist);
    // If loading yields null, addAnimationsWithDictionary returns without changing the cache.
    addAnimationsWithDictionary(GEDictionary::createWithContentsOfFile(fullPath));
}

}  // namespace engine
