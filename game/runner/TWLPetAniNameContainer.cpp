/*
 * Names the pet's animations and keeps only the current pet's atlas loaded. The constructor builds
 * one format per code and then sets the default pet. Each later name change unloads the old pet's
 * animations before the new pet's animations are loaded.
 */
#include "game/runner/TWLPetAniNameContainer.h"

#include <string>

#include "game/foundation/VRKAnimationManager.h"

namespace VRKLibrary {

namespace {

constexpr const char* kAnimationFileEnd = "_aniinfo.plist";

}  // namespace

TWLPetAniNameContainer::TWLPetAniNameContainer() {
    buildFormats();
    // Formats already exist and the current name is still empty, so this resolves to pet01 and
    // loads its animations through afterNameChange.
    setDefaultName(kDefaultPet);
}

TWLPetAniNameContainer::~TWLPetAniNameContainer() = default;

void TWLPetAniNameContainer::buildFormats() {
    for (int code = 0; code < kCodeCount; ++code) {
        // Code 0 gets "%s1" and code 9 gets "%s10", so for pet01 code 0 resolves to "pet011".
        setFormat(code, ("%s" + std::to_string(code + 1)).c_str());
    }
}

bool TWLPetAniNameContainer::beforeNameChange(const char*) {
    const std::string& current = getCurrentName();
    if (!current.empty()) {
        // An empty current name means nothing has been loaded yet, as on the first change from the
        // constructor.
        VRKAnimationManager::getInstance()->unloadAnimationsWithAtlas(current, current + kAnimationFileEnd);
    }
    return true;
}

void TWLPetAniNameContainer::afterNameChange() {
    const std::string& current = getCurrentName();
    if (!current.empty()) {
        VRKAnimationManager::getInstance()->loadAnimationsWithAtlas(current, current + kAnimationFileEnd);
    }
}

}  // namespace VRKLibrary
