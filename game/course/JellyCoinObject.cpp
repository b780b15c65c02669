/*
 * Coin jellies: each shows the looping coin animation and, when collected, adds its score and one
 * coin, or five when big is set.
 */
#include "game/course/JellyCoinObject.h"

#include "game/course/TWLGetJellyProtocol.h"

namespace VRKLibrary {

JellyCoinObject::JellyCoinObject() = default;

JellyCoinObject::~JellyCoinObject() = default;

void JellyCoinObject::createSprite() {
    playLoopingAnimation("jelly_coin0");
}

void JellyCoinObject::onCollected(TWLGetJellyProtocol* collector) {
    collector->addJellyScore(getScore());
    // The id goes with the count, so the collector knows which jelly paid it.
    collector->addJellyCoins(jellyId, big ? kBigCoins : kCoins);
    finishCollect("SoundEff_GetCoinJelly", false);
}

}  // namespace VRKLibrary
