#pragma once

namespace engine {

class GESet;
class GETouch;

// Everything that wants touches. Targeted registrations get the single-touch
// calls, standard registrations the set calls. Implementers are GEObjects too,
// so the dispatcher can keep them alive while they are registered.
class GETouchDelegate {
public:
    virtual ~GETouchDelegate() = default;

    // True claims the touch: its moves and its end then come to this delegate.
    virtual bool touchBegan(GETouch* touch, void* event);
    virtual void touchMoved(GETouch* touch, void* event);
    virtual void touchEnded(GETouch* touch, void* event);
    virtual void touchCancelled(GETouch* touch, void* event);

    virtual void touchesBegan(GESet* touches, void* event);
    virtual void touchesMoved(GESet* touches, void* event);
    virtual void touchesEnded(GESet* touches, void* event);
    virtual void touchesCancelled(GESet* touches, void* event);
};

}  // namespace engine
