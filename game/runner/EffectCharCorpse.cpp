/*
 * Loops the current character's lying-down animation at the given point, anchored at its bottom
 * centre. It starts at full opacity and fades over the effect's duration.
 */
#include "game/runner/EffectCharCorpse.h"

#include <string>

#include "engine/core/GENode.h"
#include "game/runner/TWLCharAniNameContainerManager.h"
#include "game/runner/TWLCharacterAniNameContainer.h"

namespace VRKLibrary {

namespace {

constexpr unsigned char kCharCorpseOpacity = 255;

}  // namespace

void EffectCharCorpse::setPosition(const engine::GEPoint& position) {
    getNode()->setPosition(position);
}

void EffectCharCorpse::setup() {
    TWLCharacterAniNameContainer* names = TWLCharAniNameContainerManager::getInstance()->getCurrentContainer();
    // With no current name container there is no name to look up, and an empty name is passed on
    // as it is.
    const std::string name = names != nullptr ? names->getName(kCorpseCode) : std::string();
    playAnimation(name, true);
    engine::GENode* node = getNode();
    node->setVisible(true);
    node->setAnchorPoint(engine::GEPoint(0.5f, 0.0f));
    setOpacity(kCharCorpseOpacity);
    fadeOverDuration();
}

}  // namespace VRKLibrary
