/*
 * Gold coin jellies: the coin animation scaled up, worth ten coins when collected.
 */
#include "game/course/JellyGoldObject.h"

#include "game/course/TWLGetJellyProtocol.h"
#include "game/foundation/VRKGESprite.h"

namespace VRKLibrary {

JellyGoldObject::JellyGoldObject() = default;

JellyGoldObject::~JellyGoldObject() = default;

void JellyGoldObject::createSprite() {
    playLoopingAnimation("jelly_coin0");
    // The scale is multiplied after the animation is started, so whatever scale the sprite already
    // has is kept and enlarged.
    getSprite()->setScale(getSprite()->getScale() * kScale);
}

void JellyGoldObject::onCollected(TWLGetJellyProtocol* collector) {
    collector->addJellyScore(getScore());
    collector->addJellyCoins(jellyId, kCoins);
    finishCollect("SoundEff_GetCoinJelly", false);
}

}  // namespace VRKLibrary
