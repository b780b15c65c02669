/*
 * Maps each of the 34 animation codes to a name pattern filled in with the current character's
 * name, adding the "x2" suffix when the size factor times the content scale reaches 2. A change of
 * character unloads the old character's four animation sets before the change and loads the new
 * one's after it, so only the current character's sets stay loaded. The size mode is capped by the
 * content scale, and any change to it clears the name cache so names are built again.
 */
#include "game/runner/TWLCharacterAniNameContainer.h"

#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/VRKAnimationManager.h"

namespace VRKLibrary {

namespace {

// The animation of each code: "_1" files hold the run's animations, "_2" files the fever's.
constexpr const char* kFormats[TWLCharacterAniNameContainer::kCodeCount] = {
    "%s_10",  "%s_112", "%s_113", "%s_14",  "%s_15",  "%s_14",  "%s_14",  "%s_16",  "%s_14",
    "%s_11",  "%s_12",  "%s_13",  "%s_14",  "%s_17",  "%s_18",  "%s_19",  "%s_110", "%s_111",
    "%s_14",  "%s_111", "%s_114", "%s_115", "%s_115", "%s_114", "%s_14",  "%s_21",  "%s_22",
    "%s_23",  "%s_24",  "%s_25",  "%s_26",  "%s_27",  "%s_28",  "%s_29",
};

constexpr const char* kDoubleSize = "x2";

}  // namespace

TWLCharacterAniNameContainer::TWLCharacterAniNameContainer() {
    buildFormats();
    setDefaultName(kDefaultCharacter);
}

TWLCharacterAniNameContainer::~TWLCharacterAniNameContainer() = default;

void TWLCharacterAniNameContainer::buildFormats() {
    for (int code = 0; code < kCodeCount; ++code) {
        setFormat(code, kFormats[code]);
    }
}

std::string TWLCharacterAniNameContainer::formatName(const std::string& format) {
    // The product is truncated: factor 1 at scale 1.5 gives 1 and normal names, while factor 1 at
    // scale 2 gives 2 and "x2" names.
    const auto size = static_cast<int>(static_cast<float>(m_sizeFactor) * TWLAppConfig::getContentScale());
    return fill(format, size >= 2 ? getCurrentName() + kDoubleSize : getCurrentName());
}

bool TWLCharacterAniNameContainer::beforeNameChange(const char*) {
    // Skips unloading while no character name is held yet.
    if (!getCurrentName().empty()) {
        unloadAnimations(getCurrentName());
    }
    return true;
}

void TWLCharacterAniNameContainer::afterNameChange() {
    if (!getCurrentName().empty()) {
        loadAnimations(getCurrentName());
    }
}

void TWLCharacterAniNameContainer::setCharacterName(const char* name) {
    setName(name);
    setSizeMode(1);
}

void TWLCharacterAniNameContainer::setSizeMode(int n) {
    const float scale = TWLAppConfig::getContentScale();
    // Keeps factor times scale within 2. For example, n 2 at scale 2 makes 4, so n becomes 1, and
    // n 2 at scale 1.5 makes 3, so n becomes int(1.33), which is 1.
    if (static_cast<float>(n) * scale > 2.0f) {
        n = static_cast<int>(2.0f / scale);
    }
    // Cached names were built with the old factor, so they are dropped only when the factor really
    // changes.
    if (n != m_sizeFactor) {
        m_sizeFactor = n;
        clearNameCache();
    }
}

void TWLCharacterAniNameContainer::loadAnimations(const std::string& name) {
    VRKAnimationManager* animations = VRKAnimationManager::getInstance();
    const std::string big = name + kDoubleSize;
    // Only the _1 lists are loaded together with an atlas; the _2 lists are loaded without one.
    animations->loadAnimationsWithAtlas(name, name + "_1_aniinfo.plist");
    animations->loadAnimations(name + "_2_aniinfo.plist");
    animations->loadAnimationsWithAtlas(big, big + "_1_aniinfo.plist");
    animations->loadAnimations(big + "_2_aniinfo.plist");
}

void TWLCharacterAniNameContainer::unloadAnimations(const std::string& name) {
    VRKAnimationManager* animations = VRKAnimationManager::getInstance();
    const std::string big = name + kDoubleSize;
    // For each size, the _2 list is unloaded before the _1 list and its atlas, the reverse of the
    // loading order.
    animations->unloadAnimations(name + "_2_aniinfo.plist");
    animations->unloadAnimationsWithAtlas(name, name + "_1_aniinfo.plist");
    animations->unloadAnimations(big + "_2_aniinfo.plist");
    animations->unloadAnimationsWithAtlas(big, big + "_1_aniinfo.plist");
}

}  // namespace VRKLibrary
