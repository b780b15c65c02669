/*
 * Owns the run's shared effect manager. It is created on first use and destroyed by
 * purgeSharedManager, after which the next sharedManager call builds a new one. Construction loads
 * the effect sheet and its animation files, then makes a sprite batch node of capacity 29.
 * Unloading takes these apart in the reverse order.
 */
#include "game/runner/TWBatchNodeEffectMgr.h"

#include "engine/render/GESpriteBatchNode.h"

namespace VRKLibrary {

namespace {

TWBatchNodeEffectMgr* s_shared = nullptr;

}  // namespace

// The bound is kAnimationFileCount: more names will not compile, and fewer leave null entries at
// the end.
const char* const TWBatchNodeEffectMgr::kAnimationFiles[kAnimationFileCount] = {
    "effect01_shield_aniinfo.plist", "effect05_magnet_aniinfo.plist", "effect06_coin_aniinfo.plist",
    "effect07_sjelly_aniinfo.plist", "effect_double_jump_aniinfo.plist"};

TWBatchNodeEffectMgr* TWBatchNodeEffectMgr::sharedManager() {
    if (s_shared == nullptr) {
        s_shared = new TWBatchNodeEffectMgr(kTexture);
        s_shared->becomeShared();
    }
    return s_shared;
}

void TWBatchNodeEffectMgr::purgeSharedManager() {
    delete s_shared;
    s_shared = nullptr;
}

TWBatchNodeEffectMgr::TWBatchNodeEffectMgr(const char* textureFile) {
    // Called from the constructor, this runs this class's loadResources, not any override in a
    // further subclass.
    loadResources();
    setNode(engine::GESpriteBatchNode::create(textureFile, kCapacity));
    frameUpdateEnabled = true;
}

TWBatchNodeEffectMgr::~TWBatchNodeEffectMgr() {
    // Likewise, in the destructor this class's unloadResources runs.
    unloadResources();
}

void TWBatchNodeEffectMgr::loadResources() {
    loadSheet(kSheet, kAnimationFiles, kAnimationFileCount);
}

void TWBatchNodeEffectMgr::unloadResources() {
    // A manager whose loaded flag is false leaves everything as it is.
    if (!loaded) {
        return;
    }
    // Effects go before their batch node, and the node goes before the sheet it draws from.
    removeAllObjects();
    setNode(nullptr);
    unloadSheet(kSheet, kAnimationFiles, kAnimationFileCount);
}

}  // namespace VRKLibrary
