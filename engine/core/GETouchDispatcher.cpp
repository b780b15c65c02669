#include "engine/core/GETouchDispatcher.h"

#include "engine/core/GEArray.h"
#include "engine/core/GESet.h"
#include "engine/core/GEStandardTouchHandler.h"
#include "engine/core/GETargetedTouchHandler.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDelegate.h"
#include "engine/core/PlainArrays.h"

#include <algorithm>
#include <vector>

namespace engine {

GETouchDispatcher::GETouchDispatcher()
    : m_targetedHandlers(nullptr),
      m_standardHandlers(nullptr),
      m_locked(false),
      m_toAdd(false),
      m_toRemove(false),
      m_handlersToAdd(nullptr),
      m_handlersToRemove(nullptr),
      m_toQuit(false),
      m_dispatchEvents(false) {}

GETouchDispatcher::~GETouchDispatcher() {
    forgetCancelledTouches(nullptr);
    for (GEArray* array : {m_targetedHandlers, m_standardHandlers, m_handlersToAdd}) {
        if (array != nullptr) {
            array->release();
        }
    }
    if (m_handlersToRemove != nullptr) {
        geCArrayFree(m_handlersToRemove);
    }
}

bool GETouchDispatcher::init() {
    m_dispatchEvents = true;
    auto makeArray = [](GEArray*& array, unsigned int capacity) {
        if (array != nullptr) {
            array->release();
        }
        array = new GEArray();
        array->initWithCapacity(capacity);
    };
    makeArray(m_targetedHandlers, kTargetedCapacity);
    makeArray(m_standardHandlers, kStandardCapacity);
    makeArray(m_handlersToAdd, kQueueCapacity);
    if (m_handlersToRemove != nullptr) {
        geCArrayFree(m_handlersToRemove);
    }
    m_handlersToRemove = geCArrayNew(kQueueCapacity);
    forgetCancelledTouches(nullptr);
    m_locked = false;
    m_toAdd = false;
    m_toRemove = false;
    m_toQuit = false;
    return true;
}

void GETouchDispatcher::addStandardDelegate(GETouchDelegate* delegate, int priority) {
    // A handler without a delegate would be called through null at the next touch.
    if (delegate == nullptr) {
        return;
    }
    addHandler(GEStandardTouchHandler::create(delegate, priority), m_standardHandlers);
}

void GETouchDispatcher::addTargetedDelegate(GETouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (delegate == nullptr) {
        return;
    }
    addHandler(GETargetedTouchHandler::create(delegate, priority, swallowsTouches), m_targetedHandlers);
}

void GETouchDispatcher::addHandler(GETouchHandler* handler, GEArray* array) {
    if (!m_locked) {
        forceAddHandler(handler, array);
        return;
    }
    // Inside a dispatch the queue ends where the same calls made one after
    // another would: a delegate is held once per list, with the priority of
    // the add that registered it, and an add after its removal registers it
    // afresh, at the priority asked now.
    GETouchDelegate* delegate = handler->getDelegate();
    if (findQueuedHandler(delegate, array) != nullptr) {
        return;
    }
    if (findHandler(array, delegate) != nullptr && !isLeaving(delegate)) {
        return;
    }
    m_handlersToAdd->addObject(handler);
    m_toAdd = true;
}

void GETouchDispatcher::removeDelegate(GETouchDelegate* delegate) {
    if (delegate == nullptr) {
        return;
    }
    for (GEArray* array : {m_standardHandlers, m_targetedHandlers}) {
        if (GETouchHandler* queued = findQueuedHandler(delegate, array)) {
            m_handlersToAdd->removeObject(queued);
        }
    }
    m_toAdd = m_handlersToAdd->count() > 0;
    const bool registered =
        findHandler(m_standardHandlers, delegate) != nullptr || findHandler(m_targetedHandlers, delegate) != nullptr;
    if (!registered || isLeaving(delegate)) {
        return;
    }
    // Outside a dispatch the removal is queued all the same, so whatever the
    // delegate does when it hears its touches cancelled follows the queue's
    // rules and comes after the removal.
    const bool dispatching = m_locked;
    m_locked = true;
    geCArrayAppendValueWithResize(m_handlersToRemove, delegate);
    m_toRemove = true;
    // Told now, while whoever removes it is still there to hear its answer;
    // from here on it is offered nothing.
    cancelTouchesOf(delegate);
    if (!dispatching) {
        applyQueuedChanges();
    }
}

void GETouchDispatcher::removeAllDelegates() {
    m_toQuit = true;
    if (!m_locked) {
        applyQueuedChanges();
    }
}

void GETouchDispatcher::forceAddHandler(GETouchHandler* handler, GEArray* array) {
    unsigned int index = 0;
    for (GEObject* object : *array) {
        auto* existing = static_cast<GETouchHandler*>(object);
        if (existing->getDelegate() == handler->getDelegate()) {
            return;
        }
        if (existing->getPriority() < handler->getPriority()) {
            ++index;
        }
    }
    array->insertObject(handler, index);
}

void GETouchDispatcher::forceRemoveDelegate(GETouchDelegate* delegate) {
    for (GEArray* array : {m_standardHandlers, m_targetedHandlers}) {
        if (GETouchHandler* handler = findHandler(array, delegate)) {
            // Out of the list before it goes: a delegate freed with it may
            // reach the dispatcher on its way out.
            handler->retain();
            array->removeObject(handler);
            handler->release();
        }
    }
}

void GETouchDispatcher::cancelTouchesOf(GETouchDelegate* delegate) {
    if (GETouchHandler* handler = findHandler(m_standardHandlers, delegate)) {
        // It hears no more of these, even if it comes back before they end.
        rememberCancelledTouches(static_cast<GEStandardTouchHandler*>(handler)->getHeldTouches(), delegate);
    }
    for (GEArray* array : {m_standardHandlers, m_targetedHandlers}) {
        if (GETouchHandler* handler = findHandler(array, delegate)) {
            handler->retain();
            handler->cancelTouches(nullptr);
            handler->release();
        }
    }
}

bool GETouchDispatcher::isLeaving(GETouchDelegate* delegate) const {
    return geCArrayContainsValue(m_handlersToRemove, delegate);
}

GETouchHandler* GETouchDispatcher::findHandler(GEArray* array, GETouchDelegate* delegate) const {
    for (GEObject* object : *array) {
        auto* handler = static_cast<GETouchHandler*>(object);
        if (handler->getDelegate() == delegate) {
            return handler;
        }
    }
    return nullptr;
}

GETouchHandler* GETouchDispatcher::findQueuedHandler(GETouchDelegate* delegate, GEArray* array) const {
    for (GEObject* object : *m_handlersToAdd) {
        auto* handler = static_cast<GETouchHandler*>(object);
        if (handler->getDelegate() == delegate && listFor(handler) == array) {
            return handler;
        }
    }
    return nullptr;
}

GEArray* GETouchDispatcher::listFor(GETouchHandler* handler) const {
    return dynamic_cast<GETargetedTouchHandler*>(handler) != nullptr ? m_targetedHandlers : m_standardHandlers;
}

void GETouchDispatcher::touches(GESet* touches, void* event, unsigned int phase) {
    // A dispatch started from inside a callback leaves the queue to the
    // outermost one, which is still walking the lists.
    const bool outermost = !m_locked;
    m_locked = true;
    const unsigned int targetedCount = m_targetedHandlers->count();
    const unsigned int standardCount = m_standardHandlers->count();
    if (phase == kTouchBegan) {
        forgetCancelledTouches(touches);
    }

    // Swallowed touches must vanish only from what the standard handlers see.
    const bool usesCopy = targetedCount > 0 && standardCount > 0;
    GESet* working = usesCopy ? touches->mutableCopy() : touches;

    if (targetedCount > 0) {
        dispatchTargeted(touches, working, usesCopy, event, phase);
    }
    if (standardCount > 0 && working->count() > 0) {
        dispatchStandard(working, event, phase);
    }

    if (usesCopy) {
        working->release();
    }
    if (phase == kTouchEnded || phase == kTouchCancelled) {
        forgetCancelledTouches(touches);
    }
    if (outermost) {
        applyQueuedChanges();
    }
}

void GETouchDispatcher::dispatchTargeted(GESet* touches, GESet* working, bool usesCopy, void* event,
                                         unsigned int phase) {
    for (GEObject* object : *touches) {
        auto* touch = static_cast<GETouch*>(object);
        for (GEObject* handlerObject : *m_targetedHandlers) {
            auto* handler = static_cast<GETargetedTouchHandler*>(handlerObject);
            GETouchDelegate* delegate = handler->getDelegate();
            // Told of its touches when its removal was asked; its owner may
            // be gone by now.
            if (isLeaving(delegate)) {
                continue;
            }
            GESet* claimed = handler->getClaimedTouches();
            bool concerned = false;
            if (phase == kTouchBegan) {
                concerned = delegate->touchBegan(touch, event);
                // One that left from inside its answer still takes the touch
                // from those behind it, but follows nothing it would never
                // hear the end of.
                if (concerned && !isLeaving(delegate)) {
                    claimed->addObject(touch);
                }
            } else if (claimed->containsObject(touch)) {
                concerned = true;
                switch (phase) {
                    case kTouchMoved:
                        delegate->touchMoved(touch, event);
                        break;
                    // The claim ends before the delegate hears it, so a delegate
                    // that leaves from inside its answer is not told twice.
                    case kTouchEnded:
                        claimed->removeObject(touch);
                        delegate->touchEnded(touch, event);
                        break;
                    case kTouchCancelled:
                        claimed->removeObject(touch);
                        delegate->touchCancelled(touch, event);
                        break;
                    default:
                        break;
                }
            }
            if (concerned && handler->isSwallowsTouches()) {
                if (usesCopy) {
                    working->removeObject(touch);
                }
                break;
            }
        }
    }
}

void GETouchDispatcher::dispatchStandard(GESet* working, void* event, unsigned int phase) {
    for (GEObject* handlerObject : *m_standardHandlers) {
        auto* handler = static_cast<GEStandardTouchHandler*>(handlerObject);
        GETouchDelegate* delegate = handler->getDelegate();
        if (isLeaving(delegate)) {
            continue;
        }
        if (phase == kTouchBegan) {
            // Held before it hears them, so leaving from inside its answer
            // cancels them as well.
            handler->holdTouches(working);
            delegate->touchesBegan(working, event);
            continue;
        }
        if (phase != kTouchMoved) {
            handler->letGoOfTouches(working);
        }
        GESet* heard = copyTouchesHeardBy(delegate, working);
        if (heard->count() > 0) {
            switch (phase) {
                case kTouchMoved:
                    delegate->touchesMoved(heard, event);
                    break;
                case kTouchEnded:
                    delegate->touchesEnded(heard, event);
                    break;
                case kTouchCancelled:
                    delegate->touchesCancelled(heard, event);
                    break;
                default:
                    break;
            }
        }
        heard->release();
    }
}

void GETouchDispatcher::cancelFollowedTouches(GESet* touches) {
    const bool outermost = !m_locked;
    m_locked = true;
    for (GEArray* array : {m_targetedHandlers, m_standardHandlers}) {
        for (GEObject* object : *array) {
            auto* handler = static_cast<GETouchHandler*>(object);
            if (!isLeaving(handler->getDelegate())) {
                handler->cancelTouches(touches);
            }
        }
    }
    forgetCancelledTouches(touches);
    if (outermost) {
        applyQueuedChanges();
    }
}

void GETouchDispatcher::rememberCancelledTouches(GESet* touches, GETouchDelegate* delegate) {
    for (GEObject* touch : *touches) {
        touch->retain();
        m_cancelledTouches.push_back(CancelledTouch{static_cast<GETouch*>(touch), delegate});
    }
}

void GETouchDispatcher::forgetCancelledTouches(GESet* touches) {
    auto over = std::remove_if(m_cancelledTouches.begin(), m_cancelledTouches.end(),
                               [touches](const CancelledTouch& cancelled) {
                                   if (touches != nullptr && !touches->containsObject(cancelled.touch)) {
                                       return false;
                                   }
                                   cancelled.touch->release();
                                   return true;
                               });
    m_cancelledTouches.erase(over, m_cancelledTouches.end());
}

GESet* GETouchDispatcher::copyTouchesHeardBy(GETouchDelegate* delegate, GESet* touches) const {
    auto toldCancelled = [&](GEObject* touch) {
        return std::any_of(m_cancelledTouches.begin(), m_cancelledTouches.end(),
                           [&](const CancelledTouch& cancelled) {
                               return cancelled.delegate == delegate && cancelled.touch == touch;
                           });
    };
    if (std::none_of(touches->begin(), touches->end(), toldCancelled)) {
        touches->retain();
        return touches;
    }
    auto* heard = new GESet();
    for (GEObject* touch : *touches) {
        if (!toldCancelled(touch)) {
            heard->addObject(touch);
        }
    }
    return heard;
}

void GETouchDispatcher::applyQueuedChanges() {
    // Letting a handler go may free its delegate; whatever that registers on
    // its way out is queued and applied in the next round.
    m_locked = true;
    while (m_toRemove || m_toAdd || m_toQuit) {
        std::vector<GETouchDelegate*> leaving;
        if (m_toRemove) {
            m_toRemove = false;
            for (unsigned int i = 0; i < m_handlersToRemove->num; ++i) {
                leaving.push_back(static_cast<GETouchDelegate*>(m_handlersToRemove->arr[i]));
            }
            geCArrayRemoveAllValues(m_handlersToRemove);
        }
        std::vector<GETouchHandler*> joining;
        if (m_toAdd) {
            m_toAdd = false;
            for (GEObject* object : *m_handlersToAdd) {
                object->retain();
                joining.push_back(static_cast<GETouchHandler*>(object));
            }
            m_handlersToAdd->removeAllObjects();
        }
        const bool quit = m_toQuit;
        m_toQuit = false;

        // Nothing is said here: each was told of its touches when its removal
        // was asked, and its owner may be gone since.
        for (GETouchDelegate* delegate : leaving) {
            forceRemoveDelegate(delegate);
        }
        for (GETouchHandler* handler : joining) {
            forceAddHandler(handler, listFor(handler));
            handler->release();
        }
        if (quit) {
            m_standardHandlers->removeAllObjects();
            m_targetedHandlers->removeAllObjects();
        }
    }
    m_locked = false;
}

void GETouchDispatcher::touchesBegan(GESet* touches, void* event) {
    if (m_dispatchEvents) {
        this->touches(touches, event, kTouchBegan);
    }
}

void GETouchDispatcher::touchesMoved(GESet* touches, void* event) {
    if (m_dispatchEvents) {
        this->touches(touches, event, kTouchMoved);
    }
}

void GETouchDispatcher::touchesEnded(GESet* touches, void* event) {
    if (m_dispatchEvents) {
        this->touches(touches, event, kTouchEnded);
    } else {
        cancelFollowedTouches(touches);
    }
}

void GETouchDispatcher::touchesCancelled(GESet* touches, void* event) {
    if (m_dispatchEvents) {
        this->touches(touches, event, kTouchCancelled);
    } else {
        cancelFollowedTouches(touches);
    }
}

}  // namespace engine
