/*
 * Forwards the course's hook calls to shared singletons and returns their results unchanged. Tips
 * go to the tutorial manager, jelly effects go to the batch-node effect manager, and HUD effects
 * go to the HUD effect manager.
 */
#include "game/runner/TWLCourseEffectHooks.h"

#include "engine/core/GENode.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/runner/TWBatchNodeEffectMgr.h"
#include "game/runner/TWLEffect.h"
#include "game/runner/TWLGameHudEffectManager.h"

namespace VRKLibrary {

bool TWLCourseEffectHooks::showTutorialTip(int type, int id, int flag, VRKBaseObject* object) {
    return TWLTutorialManager::getInstance()->showTip(type, id, flag, object);
}

TWLCourseEffect* TWLCourseEffectHooks::addEffect(int type, const engine::GEPoint& position, float duration) {
    return TWBatchNodeEffectMgr::sharedManager()->addEffect(type, position, duration);
}

void TWLCourseEffectHooks::addHudEffect(int type, const engine::GEPoint& worldPosition, float duration) {
    TWLGameHudEffectManager* hud = TWLGameHudEffectManager::sharedManager();
    engine::GENode* node = hud->getNode();
    // Conversion needs the node to sit in a tree. With no node or no parent, the world position is
    // used as it is.
    const engine::GEPoint at =
        node != nullptr && node->getParent() != nullptr ? node->convertToNodeSpace(worldPosition) : worldPosition;
    hud->addEffect(type, at, duration);
}

}  // namespace VRKLibrary
