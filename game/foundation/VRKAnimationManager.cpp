/*
 * Reads an animation description file into named VRKAnimationData records and keeps a use count
 * per name in the animations map. Loading and unloading both reread the file, so unloadAnimations
 * works out the same "<name><i>" names that loadAnimations made, as long as the file is unchanged.
 * Frames are looked up in the sprite-frame cache, so the atlas has to be added before
 * loadAnimations runs, which is the order loadAnimationsWithAtlas keeps.
 */
#include "game/foundation/VRKAnimationManager.h"

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/foundation/VRKUtils.h"

using engine::GEArray;
using engine::GEDictionary;
using engine::GELog;
using engine::GEString;

namespace VRKLibrary {

namespace {

// The file's three entries; the lists are null when missing or of another kind.
struct AnimationFile {
    std::string name;
    GEArray* animationList = nullptr;
    GEArray* frameNames = nullptr;
};

// A file that is missing or empty gives the default AnimationFile, with an empty name and null
// lists, and the callers then do nothing.
AnimationFile readAnimationFile(const std::string& path) {
    AnimationFile file;
    GEDictionary* root = GEDictionary::createWithContentsOfFile(VRKUtils::getInstance()->fullPath(path).c_str());
    if (root == nullptr || root->count() == 0) {
        GELog("VRKAnimationManager: the animation file %s cannot be read", path.c_str());
        return file;
    }
    file.name = root->valueForKey("name")->getString();
    file.animationList = dynamic_cast<GEArray*>(root->objectForKey("animationlist"));
    file.frameNames = dynamic_cast<GEArray*>(root->objectForKey("framelist"));
    return file;
}

// For example, base "walk" and index 2 give "walk2".
std::string animationName(const std::string& base, unsigned int index) {
    return base + std::to_string(index);
}

// The frames of one "animationlist" entry, from the sprite-frame cache.
GEArray* framesOf(GEDictionary* entry, GEArray* frameNames, const std::string& path) {
    GEArray* frames = GEArray::create();
    auto* list = dynamic_cast<GEArray*>(entry->objectForKey("FrameList"));
    if (list == nullptr) {
        return frames;
    }
    engine::GESpriteFrameCache* cache = engine::GESpriteFrameCache::sharedSpriteFrameCache();
    for (engine::GEObject* element : *list) {
        const auto* indexText = dynamic_cast<GEString*>(element);
        // An element that is not text gives -1, which fails the range check below and leads to the
        // log-and-skip path.
        const int index = indexText != nullptr ? indexText->intValue() : -1;
        // An index is used only inside framelist: with 5 frame names, index 5 or -1 yields no
        // name.
        const auto* frameName = (frameNames != nullptr && index >= 0 &&
                                 static_cast<unsigned int>(index) < frameNames->count())
                                    ? dynamic_cast<GEString*>(frameNames->objectAtIndex(static_cast<unsigned int>(index)))
                                    : nullptr;
        engine::GESpriteFrame* frame =
            frameName != nullptr ? cache->spriteFrameByName(frameName->getString().c_str()) : nullptr;
        if (frame == nullptr) {
            // The frame is left out rather than shown as nothing.
            GELog("VRKAnimationManager: %s names a frame (index %d) that is not loaded", path.c_str(), index);
            // Skipping shortens the animation: with FrameList ["0","9"] and 5 frame names, the
            // animation gets one frame.
            continue;
        }
        frames->addObject(frame);
    }
    return frames;
}

}  // namespace

VRKAnimationManager::~VRKAnimationManager() = default;

void VRKAnimationManager::loadAnimations(const std::string& path) {
    const AnimationFile file = readAnimationFile(path);
    if (file.animationList == nullptr) {
        return;
    }
    // The entry's position in the list becomes the name suffix, so entries are named by their
    // order in the file, not by any key.
    for (unsigned int i = 0; i < file.animationList->count(); ++i) {
        auto* entry = dynamic_cast<GEDictionary*>(file.animationList->objectAtIndex(i));
        if (entry == nullptr) {
            // The first entry that is not a dictionary ends the load, and the entries after it are
            // not defined.
            break;
        }
        GEArray* frames = framesOf(entry, file.frameNames, path);
        // The "FPS" value is taken as the delay per frame as it stands: 0.1 shows each frame for
        // 0.1 s.
        const float delay = entry->valueForKey("FPS")->floatValue();
        // A name that already exists keeps its first frames and only gains a use, so reloading a
        // changed file does not update it.
        addAnimation(new VRKAnimationData(frames, delay), animationName(file.name, i));
    }
}

void VRKAnimationManager::unloadAnimations(const std::string& path) {
    const AnimationFile file = readAnimationFile(path);
    if (file.animationList == nullptr) {
        return;
    }
    for (unsigned int i = 0; i < file.animationList->count(); ++i) {
        // One release per entry index, including entries the load skipped or stopped at; for names
        // that are not loaded, releaseAnimation just returns false.
        releaseAnimation(animationName(file.name, i));
    }
}

void VRKAnimationManager::loadAnimationsWithAtlas(const std::string& sheet, const std::string& path) {
    // Frames go into the cache first, because framesOf looks them up there.
    VRKUtils::getInstance()->addSpriteFrames(sheet);
    loadAnimations(path);
}

void VRKAnimationManager::unloadAnimationsWithAtlas(const std::string& sheet, const std::string& path) {
    VRKUtils::getInstance()->removeSpriteFrames(sheet);
    unloadAnimations(path);
}

void VRKAnimationManager::addAnimation(VRKAnimationData* data, const std::string& name) {
    // Ownership is taken at once, so the record is destroyed on every path that does not store it,
    // a duplicate name included.
    std::unique_ptr<VRKAnimationData> record(data);
    if (record == nullptr) {
        return;
    }
    auto existing = animations.find(name);
    if (existing != animations.end()) {
        // The incoming record goes unused: loading the same file twice leaves one record with use
        // count 2.
        existing->second->useCount += 1;
        return;
    }
    record->useCount = 1;
    animations.emplace(name, std::move(record));
}

bool VRKAnimationManager::releaseAnimation(const std::string& name) {
    auto existing = animations.find(name);
    if (existing == animations.end()) {
        return false;
    }
    // A name loaded twice needs two releases: the first leaves the count at 1, the second erases
    // the record.
    existing->second->useCount -= 1;
    if (existing->second->useCount <= 0) {
        // Erasing destroys the record through unique_ptr, so any pointer returned by findAnimation
        // dangles after this.
        animations.erase(existing);
    }
    return true;
}

VRKAnimationData* VRKAnimationManager::findAnimation(const std::string& name) const {
    const auto existing = animations.find(name);
    // A non-owning pointer that stays valid until the last release of the name.
    return existing != animations.end() ? existing->second.get() : nullptr;
}

}  // namespace VRKLibrary
