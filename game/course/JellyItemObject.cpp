/*
 * Item jellies play the row's animation and, when collected, call the row's protocol method.
 */
#include "game/course/JellyItemObject.h"

namespace VRKLibrary {

JellyItemObject::~JellyItemObject() = default;

void JellyItemObject::createSprite() {
    playLoopingAnimation(m_row.animation);
}

void JellyItemObject::onCollected(TWLGetJellyProtocol* collector) {
    if (m_row.reportsScore) {
        collector->addJellyScore(getScore());
    }
    (collector->*m_row.report)(jellyId);
    finishCollect("SoundEff_GetItemJelly", m_row.shieldIcon);
}

}  // namespace VRKLibrary
