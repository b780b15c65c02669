#pragma once

#include "game/course/TWLJellyObject.h"

namespace VRKLibrary {

// A coin: one coin, five when the pet made it big.
class JellyCoinObject : public TWLJellyObject {
public:
    static constexpr int kCoins = 1;
    static constexpr int kBigCoins = 5;

    JellyCoinObject();
    ~JellyCoinObject() override;

    void createSprite() override;
    void onCollected(TWLGetJellyProtocol* collector) override;
};

}  // namespace VRKLibrary
