#pragma once

#include "engine/core/GERect.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The platforms' values of the tuning table, shared by every platform of the
// process: each group is read once, by the first platform that needs it, and
// never again (even if the table changes).
class TWLPlatformTuning : public VRKSingleton<TWLPlatformTuning> {
public:
    // Fixed boxes (offset from the position, and size): a floor tile, and a
    // fire ball or fever block.
    static constexpr float kFloorBox[4] = {-30.0f, -60.0f, 60.0f, 60.0f};
    static constexpr float kBlockBox[4] = {-20.0f, -20.0f, 40.0f, 40.0f};

    ~TWLPlatformTuning() override;

    const engine::GERect& smallSpikeBox();
    const engine::GERect& largeSpikeBox();
    float slideY();
    const engine::GERect& slideBox();
    const engine::GERect& fireBallBox();
    float railY();
    const engine::GERect& railEndBox();
    float railMoverGapY();
    float railMoverLength();
    const engine::GERect& railMoverBox();

private:
    friend class VRKSingleton<TWLPlatformTuning>;
    TWLPlatformTuning() = default;

    // The entry pair "<name>_ColBoxOffset" (OffsetX, OffsetY) and "<name>_ColBoxSize" (Width, Height).
    static engine::GERect readBox(const char* name);
    static float readValue(const char* name);
    void readSlide();
    void readRailMover();

    engine::GERect m_smallSpikeBox;
    engine::GERect m_largeSpikeBox;
    engine::GERect m_slideBox;
    engine::GERect m_fireBallBox;
    engine::GERect m_railEndBox;
    engine::GERect m_railMoverBox;
    float m_slideY = 0.0f;
    float m_railY = 0.0f;
    float m_railMoverGapY = 0.0f;
    float m_railMoverLength = 0.0f;
    bool m_smallSpikeRead = false;
    bool m_largeSpikeRead = false;
    bool m_slideRead = false;
    bool m_fireBallRead = false;
    bool m_railRead = false;
    bool m_railEndRead = false;
    bool m_railMoverRead = false;
};

}  // namespace VRKLibrary
