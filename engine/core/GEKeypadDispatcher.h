#pragma once

#include "GEObject.h"

namespace engine {

class GEArray;
class GEKeypadDelegate;

// Keeps the layers that want the back and menu keys, in registration order.
// The target platform has no such keys, so nothing is ever delivered; the list
// only records who asked.
class GEKeypadDispatcher : public GEObject {
public:
    GEKeypadDispatcher();
    ~GEKeypadDispatcher() override;

    // The same delegate added twice is registered twice and needs two removals.
    void addDelegate(GEKeypadDelegate* delegate);
    void removeDelegate(GEKeypadDelegate* delegate);

    void forceAddDelegate(GEKeypadDelegate* delegate);
    void forceRemoveDelegate(GEKeypadDelegate* delegate);

private:
    GEArray* m_pDelegates;
};

}  // namespace engine
