/*
 * Letter jellies: each picks a letter of the bonus word when it is built, draws that letter's
 * frame and reports the letter when collected.
 */
#include "game/course/JellyAlphabetObject.h"

#include <cstdlib>
#include <string>

#include "engine/render/GESpriteFrameCache.h"
#include "game/course/TWLCourseServices.h"
#include "game/course/TWLGetJellyProtocol.h"
#include "game/foundation/VRKGESprite.h"

namespace VRKLibrary {

JellyAlphabetObject::JellyAlphabetObject(int aux) {
    const int count = TWLCourseServices::getInstance()->getBonusLetterCount();
    // With 5 letters, aux 3 gives index 2; aux 0 or 9 gives a random index from 0 to 4; with no
    // letters the index stays 0.
    if (aux >= 1 && aux <= count) {
        letterIndex = aux - 1;
    } else if (count >= 1) {
        letterIndex = std::rand() % count;
    }
}

JellyAlphabetObject::~JellyAlphabetObject() = default;

void JellyAlphabetObject::createSprite() {
    // The frame name is built from the letter's text; if no frame has that name, the sprite keeps
    // the frame it already shows.
    const std::string name = "jelly_alphabet_" + TWLCourseServices::getInstance()->getBonusLetter(letterIndex) + ".png";
    engine::GESpriteFrame* frame =
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
    if (frame != nullptr) {
        getSprite()->setDisplayFrame(frame);
    }
}

void JellyAlphabetObject::onCollected(TWLGetJellyProtocol* collector) {
    collector->addJellyScore(getScore());
    // The collector is given the letter's index, not its text.
    collector->collectBonusLetter(jellyId, letterIndex);
    finishCollect("SoundEff_GetAlphabetJelly", false);
}

}  // namespace VRKLibrary
