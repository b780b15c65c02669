#pragma once

#include "engine/render/GECallFunc.h"
#include "game/foundation/BlankET.h"
#include "game/foundation/VRKPopupAnimator.h"

namespace engine {
class GENode;
}

namespace VRKLibrary {

// A popup: a scene-file screen over others that takes the input of every
// screen below it and closes once per showing. From the moment its close
// begins it takes no more touches or keys and a second close is refused, so
// a quick second press can neither change its answer nor pop it (or push
// what it leads to) twice. It may spring open and shrink away.
class PopupScreen : public BlankET {
public:
    static constexpr char kButtonSound[] = "SoundEff_UIButton";

    // True: every screen below takes no input while the popup is up.
    bool blocksInputBelow() override;

protected:
    // A new showing, not closing; the root, when one is given, springs open.
    void beginShowing(engine::GENode* springingRoot = nullptr);
    // Closes this showing: the root, when one is given, shrinks away, then
    // the end step runs on this popup (without one, the popup is popped).
    // False, and nothing happens, once this showing's close has begun.
    bool closeOnce(engine::GENode* shrinkingRoot = nullptr, engine::SEL_CallFunc endStep = nullptr);
    // The button sound, then closeOnce; a press that closes nothing is silent.
    bool closeOnPress(engine::GENode* shrinkingRoot = nullptr, engine::SEL_CallFunc endStep = nullptr);
    bool isClosing() const { return m_animator.isClosing(); }
    // Takes the popup off the screen manager's stack.
    void popSelf();

private:
    VRKPopupAnimator m_animator;
};

}  // namespace VRKLibrary
