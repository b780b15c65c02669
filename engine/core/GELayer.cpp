/*
 * Gives a scene node switches for touch, accelerometer and keypad input and keeps the director's
 * dispatchers in step with them. While the layer is off the scene a switch only changes its flag;
 * onEnter registers whatever is on and onExit takes it off again. suspendInput and restoreInput
 * remove and re-add the touch and keypad registrations without changing the switches. They record
 * what was removed in the two suspended marks, so a restore puts back exactly that.
 */
#include "engine/core/GELayer.h"

#include "engine/core/GEArray.h"
#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEKeypadDispatcher.h"
#include "engine/core/GETouchDispatcher.h"
#include "engine/platform/GEAccelerometer.h"

namespace engine {

GELayer::GELayer()
    : m_touchEnabled(false),
      m_accelerometerEnabled(false),
      m_keypadEnabled(false),
      m_touchSuspended(false),
      m_keypadSuspended(false) {
    setAnchorPoint(GEPoint(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
}

GELayer::~GELayer() = default;

GELayer* GELayer::create() {
    return createInitialised<GELayer>([&](GELayer* layer) { return layer->init(); });
}

bool GELayer::init() {
    // The keypad switch is not reset here; touch, accelerometer and both marks are.
    GENode::setContentSize(GEDirector::sharedDirector()->getWinSize());
    m_touchEnabled = false;
    m_accelerometerEnabled = false;
    m_touchSuspended = false;
    m_keypadSuspended = false;
    return true;
}

bool GELayer::touchBegan(GETouch*, void*) {
    return true;
}

void GELayer::touchMoved(GETouch*, void*) {}
void GELayer::touchEnded(GETouch*, void*) {}
void GELayer::touchCancelled(GETouch*, void*) {}
void GELayer::touchesBegan(GESet*, void*) {}
void GELayer::touchesMoved(GESet*, void*) {}
void GELayer::touchesEnded(GESet*, void*) {}
void GELayer::touchesCancelled(GESet*, void*) {}
void GELayer::didAccelerate(GEAcceleration*) {}

namespace {
GETouchDispatcher* touchDispatcher() {
    return GEDirector::sharedDirector()->getTouchDispatcher();
}
GEKeypadDispatcher* keypadDispatcher() {
    return GEDirector::sharedDirector()->getKeypadDispatcher();
}
void setAccelerometerDelegate(GEAccelerometerDelegate* delegate) {
    if (GEAccelerometer* accelerometer = GEDirector::sharedDirector()->getAccelerometer()) {
        accelerometer->setDelegate(delegate);
    }
}
}  // namespace

void GELayer::registerWithTouchDispatcher() {
    if (GETouchDispatcher* dispatcher = touchDispatcher()) {
        dispatcher->addStandardDelegate(this, 0);
    }
}

void GELayer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) {
        return;
    }
    m_touchEnabled = enabled;
    // Off the scene only the flag changes; onEnter acts on it later.
    if (!m_running) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
        // The dispatcher holds the layer again, so the suspended mark no longer applies.
        m_touchSuspended = false;
    } else if (GETouchDispatcher* dispatcher = touchDispatcher()) {
        dispatcher->removeDelegate(this);
    }
}

void GELayer::setAccelerometerEnabled(bool enabled) {
    if (m_accelerometerEnabled == enabled) {
        return;
    }
    m_accelerometerEnabled = enabled;
    if (m_running) {
        // The accelerometer takes one delegate through setDelegate, so enabling here replaces
        // whichever layer held it.
        setAccelerometerDelegate(enabled ? this : nullptr);
    }
}

void GELayer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled) {
        return;
    }
    m_keypadEnabled = enabled;
    if (!m_running) {
        return;
    }
    if (GEKeypadDispatcher* dispatcher = keypadDispatcher()) {
        if (enabled) {
            dispatcher->addDelegate(this);
            m_keypadSuspended = false;
        } else {
            dispatcher->removeDelegate(this);
        }
    }
}

void GELayer::onEnter() {
    // Registered before the children enter, so a parent layer ranks first
    // among equal priorities. What entering registers is no longer suspended:
    // the marks always say what the dispatchers hold.
    if (m_touchEnabled) {
        registerWithTouchDispatcher();
        m_touchSuspended = false;
    }
    GENode::onEnter();
    if (m_accelerometerEnabled) {
        setAccelerometerDelegate(this);
    }
    if (m_keypadEnabled) {
        if (GEKeypadDispatcher* dispatcher = keypadDispatcher()) {
            dispatcher->addDelegate(this);
        }
        m_keypadSuspended = false;
    }
}

void GELayer::onEnterTransitionFinished() {
    if (m_accelerometerEnabled) {
        // Set again once a transition ends, so this layer holds the accelerometer even if a layer
        // that left during the transition cleared it in its onExit.
        setAccelerometerDelegate(this);
    }
    GENode::onEnterTransitionFinished();
}

void GELayer::onExit() {
    // Taken off before the children exit, mirroring onEnter. The suspended marks stay as they are;
    // the next onEnter clears them when it registers.
    if (m_touchEnabled) {
        if (GETouchDispatcher* dispatcher = touchDispatcher()) {
            dispatcher->removeDelegate(this);
        }
    }
    if (m_accelerometerEnabled) {
        setAccelerometerDelegate(nullptr);
    }
    if (m_keypadEnabled) {
        if (GEKeypadDispatcher* dispatcher = keypadDispatcher()) {
            dispatcher->removeDelegate(this);
        }
    }
    GENode::onExit();
}

void GELayer::suspendInput() {
    // A suspended layer stays as it is: one restore undoes any number of suspends.
    if (m_touchEnabled && !m_touchSuspended) {
        if (GETouchDispatcher* dispatcher = touchDispatcher()) {
            dispatcher->removeDelegate(this);
        }
        m_touchSuspended = true;
    }
    if (m_keypadEnabled && !m_keypadSuspended) {
        if (GEKeypadDispatcher* dispatcher = keypadDispatcher()) {
            dispatcher->removeDelegate(this);
        }
        m_keypadSuspended = true;
    }
}

void GELayer::restoreInput() {
    // A layer off the scene only loses its marks: entering registers it.
    if (m_touchSuspended) {
        m_touchSuspended = false;
        // The switch is read again: a layer switched off while suspended is not put back, though
        // its mark is still cleared.
        if (m_touchEnabled && m_running) {
            registerWithTouchDispatcher();
        }
    }
    if (m_keypadSuspended) {
        m_keypadSuspended = false;
        if (m_keypadEnabled && m_running) {
            if (GEKeypadDispatcher* dispatcher = keypadDispatcher()) {
                dispatcher->addDelegate(this);
            }
        }
    }
}

namespace {
template <typename Operation>
void forEachDescendantLayer(GENode* node, Operation operation) {
    GEArray* descendants = node->getAllDescendants();
    if (descendants == nullptr) {
        return;
    }
    for (GEObject* object : *descendants) {
        if (auto* layer = dynamic_cast<GELayer*>(object)) {
            // Every descendant that is a GELayer is handled. Other nodes are passed over, but
            // layers beneath them are still reached because the list holds all descendants.
            operation(layer);
        }
    }
}
}  // namespace

void GELayer::suspendInputWithChildren() {
    suspendInput();
    // This layer first, then its descendants in the order getAllDescendants gives.
    forEachDescendantLayer(this, [](GELayer* layer) { layer->suspendInput(); });
}

void GELayer::restoreInputWithChildren() {
    restoreInput();
    forEachDescendantLayer(this, [](GELayer* layer) { layer->restoreInput(); });
}

}  // namespace engine
