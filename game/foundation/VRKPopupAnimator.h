#pragma once

#include "engine/render/GECallFunc.h"

namespace engine {
class GEActionInterval;
class GENode;
class GEObject;
}  // namespace engine

namespace VRKLibrary {

class VRKEventTarget;

// How a popup springs open and shrinks away, and the guard that lets one
// showing close only once. From the moment the shrink starts the popup and
// every layer in it take no more touches or keys, and a second close is
// refused: a quick second press can neither change the popup's answer nor
// start another close (which could push a screen twice).
//
// The popup base (PopupScreen) holds one for every popup: springOpen (or
// reset) as a showing begins, beginClose from the buttons.
class VRKPopupAnimator {
public:
    static constexpr float kDuration = 0.15f;
    static constexpr float kClosedScale = 0.01f;

    // A new showing: not closing, and the root (when there is one) scaled to
    // 0.01 and springing to 1.0 with an exponential ease-out.
    void springOpen(engine::GENode* root);
    // A new showing that does not spring open.
    void reset() { m_closing = false; }

    // Closes the popup: its input is suspended, the root shrinks to 0.01 with
    // an exponential ease-in, then endStep runs on target (it pops the popup).
    // Without a root the end step runs at once. False, and nothing happens,
    // when this showing's close has already started.
    bool beginClose(VRKEventTarget* popup, engine::GENode* root, engine::GEObject* target,
                    engine::SEL_CallFunc endStep);
    bool isClosing() const { return m_closing; }

    // The spring and the shrink, new each time, for nodes that move with the root.
    static engine::GEActionInterval* createOpeningAction();
    static engine::GEActionInterval* createClosingAction();

private:
    bool m_closing = false;
};

}  // namespace VRKLibrary
