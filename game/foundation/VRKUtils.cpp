/*
 * Counts the users of each sprite sheet with a list that holds one entry per user. A sheet is
 * loaded into the shared frame cache only at its first add and unloaded only at its last remove.
 */
#include "game/foundation/VRKUtils.h"

#include <algorithm>

#include "engine/platform/GEFileUtils.h"
#include "engine/render/GESpriteFrameCache.h"

namespace VRKLibrary {

namespace {

std::string plistOf(const std::string& sheet) {
    return sheet + ".plist";
}

}  // namespace

void VRKUtils::addSpriteFrames(const std::string& sheet) {
    if (std::find(loadedSheets.begin(), loadedSheets.end(), sheet) == loadedSheets.end()) {
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plistOf(sheet).c_str());
    }
    // Pushed on every call, so two adds then one remove keep the frames: [A, A] becomes [A], and
    // the cache is left alone until no A remains.
    loadedSheets.push_back(sheet);
}

void VRKUtils::removeSpriteFrames(const std::string& sheet) {
    const auto entry = std::find(loadedSheets.begin(), loadedSheets.end(), sheet);
    if (entry != loadedSheets.end()) {
        loadedSheets.erase(entry);
    }
    if (std::find(loadedSheets.begin(), loadedSheets.end(), sheet) == loadedSheets.end()) {
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(plistOf(sheet).c_str());
    }
}

std::string VRKUtils::fullPath(const std::string& path) {
    return engine::GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(path.c_str());
}

}  // namespace VRKLibrary
