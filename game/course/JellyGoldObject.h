#pragma once

#include "game/course/TWLJellyObject.h"

namespace VRKLibrary {

// A gold coin: the coin drawn half as large again, worth ten coins.
class JellyGoldObject : public TWLJellyObject {
public:
    static constexpr int kCoins = 10;
    static constexpr float kScale = 1.5f;

    JellyGoldObject();
    ~JellyGoldObject() override;

    void createSprite() override;
    void onCollected(TWLGetJellyProtocol* collector) override;

protected:
    int starEffectType() const override { return 2; }
};

}  // namespace VRKLibrary
