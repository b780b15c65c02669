#pragma once

namespace engine {

class GESet;

// Receives the touch sets the GL view builds, one call per phase. The event is
// always null; it is kept so receivers can share signatures with the delegates.
class EGLTouchDelegate {
public:
    virtual void touchesBegan(GESet* touches, void* event) = 0;
    virtual void touchesMoved(GESet* touches, void* event) = 0;
    virtual void touchesEnded(GESet* touches, void* event) = 0;
    virtual void touchesCancelled(GESet* touches, void* event) = 0;
    virtual ~EGLTouchDelegate() = default;
};

}  // namespace engine
