#pragma once

#include "game/course/TWLGetJellyProtocol.h"
#include "game/course/TWLJellyObject.h"

namespace VRKLibrary {

// An item jelly: an animation, a star and a banner, and the buff it reports.
// The item classes differ only in their row of this description.
class JellyItemObject : public TWLJellyObject {
public:
    struct Row {
        const char* animation;
        int star;
        int banner;
        // Most items add their score first; the invincible boost adds none.
        bool reportsScore;
        void (TWLGetJellyProtocol::*report)(int jellyId);
        // The shield icon flies to the HUD.
        bool shieldIcon;
    };

    explicit JellyItemObject(const Row& row) : m_row(row) {}
    ~JellyItemObject() override;

    void createSprite() override;
    void onCollected(TWLGetJellyProtocol* collector) override;

protected:
    int starEffectType() const override { return m_row.star; }
    int bannerEffectType() const override { return m_row.banner; }

private:
    const Row& m_row;
};

}  // namespace VRKLibrary
