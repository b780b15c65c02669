#pragma once

#include "engine/core/GERect.h"
#include "game/foundation/VRKSingleton.h"

namespace VRKLibrary {

// The jelly geometry of the tuning table, shared by every jelly of the
// process: the collision box of a jelly and the horizontal jelly lines that
// the level data refers to (line k lies at lowest + k x gap).
class TWLJellyTuning : public VRKSingleton<TWLJellyTuning> {
public:
    // Fire balls fly on every fourth line from line 1, so they need at least this many.
    static constexpr int kMinFireBallLineCount = 4;

    ~TWLJellyTuning() override;

    // Reads the values unless they are loaded and reload is not 1.
    void loadJellyTuning(int reload);

    // y of line k.
    float lineY(int line) const { return jellyLineLowestY + static_cast<float>(line) * jellyLineGapY; }

    // All 0 until loaded.
    engine::GERect jellyCollisionBox;
    float jellyLineLowestY = 0.0f;
    float jellyLineGapY = 0.0f;
    // Truncated towards zero.
    int jellyLineCount = 0;

private:
    friend class VRKSingleton<TWLJellyTuning>;
    TWLJellyTuning() = default;

    bool m_loaded = false;
};

// The tuning for the jellies, as the run scene asks for it when it builds its
// jelly manager (reload 1 reads it again).
void loadJellyTuning(int reload);

}  // namespace VRKLibrary
