#pragma once

#include "engine/core/GEObject.h"

namespace engine {

class GEArray;
class GEKeypadDelegate;

// Keeps the layers that want the back and menu keys, in registration order.
// A phone without such keys never delivers any; on the desktop Escape and F1
// stand for them.
class GEKeypadDispatcher : public GEObject {
public:
    enum KeypadMSGType { kTypeBackClicked = 1, kTypeMenuClicked = 2 };

    GEKeypadDispatcher();
    ~GEKeypadDispatcher() override;

    // The same delegate added twice is registered twice and needs two removals.
    void addDelegate(GEKeypadDelegate* delegate);
    void removeDelegate(GEKeypadDelegate* delegate);

    void forceAddDelegate(GEKeypadDelegate* delegate);
    void forceRemoveDelegate(GEKeypadDelegate* delegate);

    // Tells every registered delegate, in registration order; a delegate may
    // remove itself or others meanwhile. False when nobody was registered.
    bool dispatchKeypadMSG(KeypadMSGType type);

private:
    GEArray* m_delegates;
};

}  // namespace engine
