#pragma once

#include "game/course/TWLJellyObject.h"

namespace VRKLibrary {

// A letter of the bonus word.
class JellyAlphabetObject : public TWLJellyObject {
public:
    // aux: the letter's number from 1; another value picks a letter at random.
    explicit JellyAlphabetObject(int aux);
    ~JellyAlphabetObject() override;

    void createSprite() override;
    void onCollected(TWLGetJellyProtocol* collector) override;

    // 0 to 4: the position in the bonus word.
    int letterIndex = 0;
};

}  // namespace VRKLibrary
