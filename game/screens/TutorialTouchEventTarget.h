#pragma once

#include "game/foundation/VRKEventTarget.h"

namespace VRKLibrary {

// ScreenId::kTutorialTouch: the invisible screen over a tutorial tip. It blocks
// every touch below it and closes at the first touch that begins at least a
// second after the tip appeared, which ends the tip.
class TutorialTouchEventTarget : public VRKEventTarget {
public:
    static constexpr float kUpdateInterval = 1.0f / 60.0f;
    static constexpr float kTouchDelay = 1.0f;

    TutorialTouchEventTarget();
    ~TutorialTouchEventTarget() override;

    void touchesBegan(engine::GESet* touches, void* event) override;
    void touchesMoved(engine::GESet* touches, void* event) override;
    void touchesEnded(engine::GESet* touches, void* event) override;
    void onFixedUpdate(float dt) override;
    bool blocksInputBelow() override;
    void buildUI() override;
    void releaseUI() override;

    bool isShown() const { return m_shown; }

private:
    bool m_shown = false;
    bool m_touched = false;
    float m_delay = kTouchDelay;
};

}  // namespace VRKLibrary
