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
    : m_pTargetedHandlers(nullptr),
      m_pStandardHandlers(nullptr),
      m_bLocked(false),
      m_bToAdd(false),
      m_bToRemove(false),
      m_pHandlersToAdd(nullptr),
      m_pHandlersToRemove(nullptr),
      m_bToQuit(false),
      m_bDispatchEvents(false) {}

GETouchDispatcher::~GETouchDispatcher() {
    for (GEArray* array : {m_pTargetedHandlers, m_pStandardHandlers, m_pHandlersToAdd}) {
        if (array != nullptr) {
            array->release();
        }
    }
    if (m_pHandlersToRemove != nullptr) {
        geCArrayFree(m_pHandlersToRemove);
    }
}

bool GETouchDispatcher::init() {
    m_bDispatchEvents = true;
    auto makeArray = [](GEArray*& array, unsigned int capacity) {
        if (array != nullptr) {
            array->release();
        }
        array = new GEArray();
        array->initWithCapacity(capacity);
    };
    makeArray(m_pTargetedHandlers, kTargetedCapacity);
    makeArray(m_pStandardHandlers, kStandardCapacity);
    makeArray(m_pHandlersToAdd, kQueueCapacity);
    if (m_pHandlersToRemove != nullptr) {
        geCArrayFree(m_pHandlersToRemove);
    }
    m_pHandlersToRemove = geCArrayNew(kQueueCapacity);
    m_bLocked = false;
    m_bToAdd = false;
    m_bToRemove = false;
    m_bToQuit = false;
    return true;
}

void GETouchDispatcher::addStandardDelegate(GETouchDelegate* delegate, int priority) {
    // A handler without a delegate would be called through null at the next touch.
    if (delegate == nullptr) {
        return;
    }
    addHandler(GEStandardTouchHandler::create(delegate, priority), m_pStandardHandlers);
}

void GETouchDispatcher::addTargetedDelegate(GETouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (delegate == nullptr) {
        return;
    }
    addHandler(GETargetedTouchHandler::create(delegate, priority, swallowsTouches), m_pTargetedHandlers);
}

void GETouchDispatcher::addHandler(GETouchHandler* handler, GEArray* array) {
    if (!m_bLocked) {
        forceAddHandler(handler, array);
        return;
    }
    // Removed and added back within one dispatch: the old registration and its
    // priority simply stay.
    GETouchDelegate* delegate = handler->getDelegate();
    if (geCArrayContainsValue(m_pHandlersToRemove, delegate)) {
        geCArrayRemoveValue(m_pHandlersToRemove, delegate);
        return;
    }
    m_pHandlersToAdd->addObject(handler);
    m_bToAdd = true;
}

void GETouchDispatcher::removeDelegate(GETouchDelegate* delegate) {
    if (delegate == nullptr) {
        return;
    }
    if (!m_bLocked) {
        forceRemoveDelegate(delegate);
        return;
    }
    if (GETouchHandler* queued = findHandler(m_pHandlersToAdd, delegate)) {
        m_pHandlersToAdd->removeObject(queued);
        return;
    }
    geCArrayAppendValueWithResize(m_pHandlersToRemove, delegate);
    m_bToRemove = true;
}

void GETouchDispatcher::removeAllDelegates() {
    if (m_bLocked) {
        m_bToQuit = true;
        return;
    }
    m_pStandardHandlers->removeAllObjects();
    m_pTargetedHandlers->removeAllObjects();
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
    for (GEArray* array : {m_pStandardHandlers, m_pTargetedHandlers}) {
        if (GETouchHandler* handler = findHandler(array, delegate)) {
            array->removeObject(handler);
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

void GETouchDispatcher::touches(GESet* touches, void* event, unsigned int phase) {
    m_bLocked = true;
    const unsigned int targetedCount = m_pTargetedHandlers->count();
    const unsigned int standardCount = m_pStandardHandlers->count();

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
    m_bLocked = false;
    applyQueuedChanges();
}

void GETouchDispatcher::dispatchTargeted(GESet* touches, GESet* working, bool usesCopy, void* event,
                                         unsigned int phase) {
    for (GEObject* object : *touches) {
        auto* touch = static_cast<GETouch*>(object);
        for (GEObject* handlerObject : *m_pTargetedHandlers) {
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
                    case kTouchEnded:
                        delegate->touchEnded(touch, event);
                        claimed->removeObject(touch);
                        break;
                    case kTouchCancelled:
                        delegate->touchCancelled(touch, event);
                        claimed->removeObject(touch);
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
    for (GEObject* handlerObject : *m_pStandardHandlers) {
        GETouchDelegate* delegate = static_cast<GETouchHandler*>(handlerObject)->getDelegate();
        switch (phase) {
            case kTouchBegan:
                delegate->touchesBegan(working, event);
                break;
            case kTouchMoved:
                delegate->touchesMoved(working, event);
                break;
            case kTouchEnded:
                delegate->touchesEnded(working, event);
                break;
            case kTouchCancelled:
                delegate->touchesCancelled(working, event);
                break;
            default:
                break;
        }
    }
}

void GETouchDispatcher::applyQueuedChanges() {
    if (m_bToRemove) {
        m_bToRemove = false;
        for (unsigned int i = 0; i < m_pHandlersToRemove->num; ++i) {
            forceRemoveDelegate(static_cast<GETouchDelegate*>(m_pHandlersToRemove->arr[i]));
        }
        geCArrayRemoveAllValues(m_pHandlersToRemove);
    }
    if (m_bToAdd) {
        m_bToAdd = false;
        for (GEObject* object : *m_pHandlersToAdd) {
            auto* handler = static_cast<GETouchHandler*>(object);
            if (dynamic_cast<GETargetedTouchHandler*>(handler) != nullptr) {
                forceAddHandler(handler, m_pTargetedHandlers);
            } else {
                forceAddHandler(handler, m_pStandardHandlers);
            }
        }
        m_pHandlersToAdd->removeAllObjects();
    }
    if (m_bToQuit) {
        m_bToQuit = false;
        m_pStandardHandlers->removeAllObjects();
        m_pTargetedHandlers->removeAllObjects();
    }
}

void GETouchDispatcher::touchesBegan(GESet* touches, void* event) {
    if (m_bDispatchEvents) {
        this->touches(touches, event, kTouchBegan);
    }
}

void GETouchDispatcher::touchesMoved(GESet* touches, void* event) {
    if (m_bDispatchEvents) {
        this->touches(touches, event, kTouchMoved);
    }
}

void GETouchDispatcher::touchesEnded(GESet* touches, void* event) {
    if (m_bDispatchEvents) {
        this->touches(touches, event, kTouchEnded);
    }
}

void GETouchDispatcher::touchesCancelled(GESet* touches, void* event) {
    if (m_bDispatchEvents) {
        this->touches(touches, event, kTouchCancelled);
    }
}

}  // namespace engine
