#pragma once

#include "engine/core/GEGeometry.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GESprite;
}

namespace VRKLibrary {

class VRKGESprite;

// ScreenId::kLifeUse, between Play and the run: a heart flies from the stat
// bar's life to Play, then grows and fades over a burst there; one step later
// the run's loading screen (ScreenId::kRunLoading) replaces the whole scene.
// It blocks the lobby's input meanwhile. The animation moves only in the fixed
// step, so a slow frame stretches it.
class PlayLifeAniEventTarget : public VRKEventTarget {
public:
    static constexpr float kUpdateInterval = 1.0f / 60.0f;
    static constexpr char kSheet[] = "stat.plist";
    static constexpr char kHeartFrame[] = "stat_life.png";
    static constexpr char kBurstAnimations[] = "stat_life_use_aniinfo.plist";
    static constexpr char kBurstAnimation[] = "stat_life_use0";
    static constexpr float kStartScale = 1.2f;
    static constexpr float kEndScale = 2.0f;

    PlayLifeAniEventTarget();
    ~PlayLifeAniEventTarget() override;

    void onFixedUpdate(float dt) override;
    bool blocksInputBelow() override { return true; }
    void buildUI() override;
    void releaseUI() override;

    void resetSprites();
    void releaseContent();
    void buildContent();
    // Leaves for the run's loading screen in a new scene; nothing while the
    // screen manager is locked, and never once the screen is off the stack.
    void finish();
    // Both points in world space; the durations in seconds.
    void setup(const engine::GEPoint& start, const engine::GEPoint& end, float flightDuration, float burstDuration);

    engine::GESprite* getHeart() const { return m_heart; }
    VRKGESprite* getBurst() const { return m_burst; }
    bool isDone() const { return m_done; }

private:
    engine::GESprite* m_heart = nullptr;
    VRKGESprite* m_burst = nullptr;
    float m_flightDuration = 0.0f;
    float m_flightTime = 0.0f;
    engine::GEPoint m_start;
    engine::GEPoint m_end;
    float m_startScale = kStartScale;
    float m_endScale = kEndScale;
    float m_burstDuration = 0.0f;
    float m_burstTime = 0.0f;
    bool m_done = false;
    bool m_finished = false;
    bool m_animationsLoaded = false;
};

}  // namespace VRKLibrary
