#pragma once

#include <vector>

#include "engine/core/EGLTouchDelegate.h"
#include "engine/core/GEObject.h"

namespace engine {

class GEArray;
class GESet;
class GETouch;
class GETouchDelegate;
class GETouchHandler;
struct geCArray;

// Hands the view's touch sets to the registered delegates. Targeted handlers
// are offered each touch in priority order and may claim and swallow it; what
// is left goes as one set to the standard handlers. Registrations changed from
// inside a callback take effect when the dispatch is over (the outermost one,
// where a callback dispatches again), and end as the same calls made one after
// another would. A delegate that leaves the dispatcher
// while it follows touches hears them cancelled when its removal is asked, and
// nothing more after that, also of those touches if it comes back before they
// end; touches that end while dispatching is off are cancelled for their
// followers.
class GETouchDispatcher : public GEObject, public EGLTouchDelegate {
public:
    enum TouchPhase : unsigned int { kTouchBegan = 0, kTouchMoved = 1, kTouchEnded = 2, kTouchCancelled = 3 };

    static constexpr unsigned int kTargetedCapacity = 8;
    static constexpr unsigned int kStandardCapacity = 4;
    static constexpr unsigned int kQueueCapacity = 8;

    GETouchDispatcher();
    ~GETouchDispatcher() override;

    bool init();

    bool isDispatchEvents() const { return m_dispatchEvents; }
    // Off drops whole events, but touches that end meanwhile are still ended
    // (cancelled) for the delegates that follow them.
    void setDispatchEvents(bool dispatchEvents) { m_dispatchEvents = dispatchEvents; }

    void addStandardDelegate(GETouchDelegate* delegate, int priority);
    void addTargetedDelegate(GETouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(GETouchDelegate* delegate);
    // The director's teardown: nothing is told, as nothing listens after it.
    void removeAllDelegates();

    // Immediate list changes that tell nobody, for use outside a dispatch.
    void forceAddHandler(GETouchHandler* handler, GEArray* array);
    void forceRemoveDelegate(GETouchDelegate* delegate);
    GETouchHandler* findHandler(GEArray* array, GETouchDelegate* delegate) const;

    void touches(GESet* touches, void* event, unsigned int phase);

    void touchesBegan(GESet* touches, void* event) override;
    void touchesMoved(GESet* touches, void* event) override;
    void touchesEnded(GESet* touches, void* event) override;
    void touchesCancelled(GESet* touches, void* event) override;

private:
    void addHandler(GETouchHandler* handler, GEArray* array);
    void dispatchTargeted(GESet* touches, GESet* working, bool usesCopy, void* event, unsigned int phase);
    void dispatchStandard(GESet* working, void* event, unsigned int phase);
    void cancelFollowedTouches(GESet* touches);
    void cancelTouchesOf(GETouchDelegate* delegate);
    // Queued for removal: told of its touches already, offered nothing more.
    bool isLeaving(GETouchDelegate* delegate) const;
    void rememberCancelledTouches(GESet* touches, GETouchDelegate* delegate);
    // All of them when null.
    void forgetCancelledTouches(GESet* touches);
    // `touches` without those the delegate was told were cancelled; the caller
    // releases it.
    GESet* copyTouchesHeardBy(GETouchDelegate* delegate, GESet* touches) const;
    void applyQueuedChanges();
    GETouchHandler* findQueuedHandler(GETouchDelegate* delegate, GEArray* array) const;
    GEArray* listFor(GETouchHandler* handler) const;

    GEArray* m_targetedHandlers;
    GEArray* m_standardHandlers;
    bool m_locked;
    bool m_toAdd;
    bool m_toRemove;
    GEArray* m_handlersToAdd;
    geCArray* m_handlersToRemove;
    bool m_toQuit;
    bool m_dispatchEvents;

    // A touch a standard delegate was told was cancelled, kept until the touch
    // ends. The touch is retained; the delegate is only compared, never called.
    struct CancelledTouch {
        GETouch* touch;
        GETouchDelegate* delegate;
    };
    std::vector<CancelledTouch> m_cancelledTouches;
};

}  // namespace engine
