#pragma once

#include "engine/extensions/GEBAnimationManagerDelegate.h"
#include "game/foundation/BlankET.h"

namespace engine::extension {
class GEBAnimationManager;
}  // namespace engine::extension

namespace VRKLibrary {

// ScreenId::kEffectTest: plays the fever timelines of the effect scene file one
// after another (start, loading, end) and stays on the last frame.
class T_GEBiEffectEventTarget : public BlankET, public engine::extension::GEBAnimationManagerDelegate {
public:
    static constexpr char kLayoutFile[] = "t_effect.gebi";
    static constexpr int kNone = 0;
    static constexpr int kStartFinished = 1;
    static constexpr int kLoadingFinished = 2;
    static constexpr int kEndFinished = 3;

    ~T_GEBiEffectEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void onFixedUpdate(float dt) override;
    void onSequenceFinished(const char* name) override;

    int getCurrentCode() const { return m_currentCode; }

private:
    engine::extension::GEBAnimationManager* m_timelines = nullptr;
    int m_lastCode = kNone;
    int m_currentCode = kNone;
};

}  // namespace VRKLibrary
