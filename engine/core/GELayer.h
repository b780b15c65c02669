#pragma once

#include "engine/core/GEAccelerometerDelegate.h"
#include "engine/core/GEKeypadDelegate.h"
#include "engine/core/GENode.h"
#include "engine/core/GETouchDelegate.h"

namespace engine {

// A node that can receive input: touches, the accelerometer and the back and
// menu keys. The switches take effect on the director's dispatchers only
// while the layer is running. Input can also be suspended and restored
// without touching the switches, so a screen above can mute those below it.
class GELayer : public GENode, public GETouchDelegate, public GEAccelerometerDelegate, public GEKeypadDelegate {
public:
    GELayer();
    ~GELayer() override;

    static GELayer* create();
    // Window-sized content; all input off.
    virtual bool init();

    // Touch callbacks do nothing; a targeted layer that does not override
    // touchBegan claims every touch.
    bool touchBegan(GETouch* touch, void* event) override;
    void touchMoved(GETouch* touch, void* event) override;
    void touchEnded(GETouch* touch, void* event) override;
    void touchCancelled(GETouch* touch, void* event) override;
    void touchesBegan(GESet* touches, void* event) override;
    void touchesMoved(GESet* touches, void* event) override;
    void touchesEnded(GESet* touches, void* event) override;
    void touchesCancelled(GESet* touches, void* event) override;
    void didAccelerate(GEAcceleration* acceleration) override;

    // A standard delegate at priority 0; layers that want single touches override it.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onEnterTransitionFinished() override;
    void onExit() override;

    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled);
    void setAccelerometerEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void setKeypadEnabled(bool enabled);

    // Takes the layer off the touch and keypad dispatchers (where its switches
    // put it) and marks what it took; the accelerometer stays. Suspending a
    // suspended layer changes nothing, so one restore undoes any number;
    // whatever registers the layer again (entering, its switch) clears the mark.
    void suspendInput();
    // Puts back what suspendInput took, as far as the switches still ask for it.
    void restoreInput();
    // The same for this layer and every layer below it, at any depth.
    void suspendInputWithChildren();
    void restoreInputWithChildren();

    bool isTouchSuspended() const { return m_touchSuspended; }
    bool isKeypadSuspended() const { return m_keypadSuspended; }

protected:
    bool m_touchEnabled;
    bool m_accelerometerEnabled;
    bool m_keypadEnabled;
    bool m_touchSuspended;
    bool m_keypadSuspended;
};

}  // namespace engine
