#include "engine/core/GETouchDispatcher.h"

#include "engine/core/GEArray.h"
#include "engine/core/GESet.h"
#include "engine/core/GEStandardTouchHandler.h"
#include "engine/core/GETargetedTouchHandler.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDelegate.h"
#include "engine/core/PlainArrays.h"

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
    // Removed and added back within one dispatch: the old registration and its
    // priority simply stay.
    GETouchDelegate* delegate = handler->getDelegate();
    if (geCArrayContainsValue(m_handlersToRemove, delegate)) {
        geCArrayRemoveValue(m_handlersToRemove, delegate);
        m_toRemove = m_handlersToRemove->num > 0;
        return;
    }
    // A delegate is held once per list, whether registered or on its way.
    if (findHandler(array, delegate) != nullptr || findQueuedHandler(delegate, array) != nullptr) {
        return;
    }
    m_handlersToAdd->addObject(handler);
    m_toAdd = true;
}

void GETouchDispatcher::removeDelegate(GETouchDelegate* delegate) {
    if (delegate == nullptr) {
        return;
    }
    if (!m_locked) {
        forceRemoveDelegate(delegate);
        return;
    }
    // The queue holds only what the lists do not, so the last call inside a
    // dispatch decides whether the delegate ends registered, whatever came
    // before it.
    for (GEArray* array : {m_standardHandlers, m_targetedHandlers}) {
        if (GETouchHandler* queued = findQueuedHandler(delegate, array)) {
            m_handlersToAdd->removeObject(queued);
        }
    }
    m_toAdd = m_handlersToAdd->count() > 0;
    const bool registered =
        findHandler(m_standardHandlers, delegate) != nullptr || findHandler(m_targetedHandlers, delegate) != nullptr;
    if (!registered || geCArrayContainsValue(m_handlersToRemove, delegate)) {
        return;
    }
    geCArrayAppendValueWithResize(m_handlersToRemove, delegate);
    m_toRemove = true;
    // Told now, while whoever removes it is still there to hear its answer.
    cancelTouchesOf(delegate);
}

void GETouchDispatcher::removeAllDelegates() {
    if (m_locked) {
        m_toQuit = true;
        return;
    }
    m_standardHandlers->removeAllObjects();
    m_targetedHandlers->removeAllObjects();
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
            handler->retain();
            array->removeObject(handler);
            handler->cancelTouches(nullptr);
            handler->release();
        }
    }
}

void GETouchDispatcher::cancelTouchesOf(GETouchDelegate* delegate) {
    for (GEArray* array : {m_standardHandlers, m_targetedHandlers}) {
        if (GETouchHandler* handler = findHandler(array, delegate)) {
            handler->retain();
            handler->cancelTouches(nullptr);
            handler->release();
        }
    }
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
    m_locked = true;
    const unsigned int targetedCount = m_targetedHandlers->count();
    const unsigned int standardCount = m_standardHandlers->count();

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
    m_locked = false;
    applyQueuedChanges();
}

void GETouchDispatcher::dispatchTargeted(GESet* touches, GESet* working, bool usesCopy, void* event,
                                         unsigned int phase) {
    for (GEObject* object : *touches) {
        auto* touch = static_cast<GETouch*>(object);
        for (GEObject* handlerObject : *m_targetedHandlers) {
            auto* handler = static_cast<GETargetedTouchHandler*>(handlerObject);
            GETouchDelegate* delegate = handler->getDelegate();
            GESet* claimed = handler->getClaimedTouches();
            bool concerned = false;
            if (phase == kTouchBegan) {
                concerned = delegate->touchBegan(touch, event);
                if (concerned) {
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
        switch (phase) {
            case kTouchBegan:
                delegate->touchesBegan(working, event);
                handler->holdTouches(working);
                break;
            case kTouchMoved:
                delegate->touchesMoved(working, event);
                break;
            case kTouchEnded:
                handler->letGoOfTouches(working);
                delegate->touchesEnded(working, event);
                break;
            case kTouchCancelled:
                handler->letGoOfTouches(working);
                delegate->touchesCancelled(working, event);
                break;
            default:
                break;
        }
    }
}

void GETouchDispatcher::cancelFollowedTouches(GESet* touches) {
    m_locked = true;
    for (GEArray* array : {m_targetedHandlers, m_standardHandlers}) {
        for (GEObject* handler : *array) {
            static_cast<GETouchHandler*>(handler)->cancelTouches(touches);
        }
    }
    m_locked = false;
    applyQueuedChanges();
}

void GETouchDispatcher::applyQueuedChanges() {
    if (m_toRemove) {
        m_toRemove = false;
        for (unsigned int i = 0; i < m_handlersToRemove->num; ++i) {
            forceRemoveDelegate(static_cast<GETouchDelegate*>(m_handlersToRemove->arr[i]));
        }
        geCArrayRemoveAllValues(m_handlersToRemove);
    }
    if (m_toAdd) {
        m_toAdd = false;
        for (GEObject* object : *m_handlersToAdd) {
            auto* handler = static_cast<GETouchHandler*>(object);
            forceAddHandler(handler, listFor(handler));
        }
        m_handlersToAdd->removeAllObjects();
    }
    if (m_toQuit) {
        m_toQuit = false;
        m_standardHandlers->removeAllObjects();
        m_targetedHandlers->removeAllObjects();
    }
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
