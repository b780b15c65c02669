/*
 * Holds the keypad delegates, each wrapped in a GEKeypadHandler, in a GEArray that the dispatcher
 * creates and releases itself. Adding appends a new handler without checking for duplicates;
 * removing drops the first handler whose delegate matches. A key press walks a copy of the list
 * and calls the matching method on each delegate.
 */
#include "engine/core/GEKeypadDispatcher.h"

#include "engine/core/GEArray.h"
#include "engine/core/GEKeypadDelegate.h"
#include "engine/core/GEKeypadHandler.h"

namespace engine {

GEKeypadDispatcher::GEKeypadDispatcher() : m_delegates(new GEArray()) {}

GEKeypadDispatcher::~GEKeypadDispatcher() {
    m_delegates->release();
}

void GEKeypadDispatcher::addDelegate(GEKeypadDelegate* delegate) {
    if (delegate != nullptr) {
        forceAddDelegate(delegate);
    }
}

void GEKeypadDispatcher::removeDelegate(GEKeypadDelegate* delegate) {
    if (delegate != nullptr) {
        forceRemoveDelegate(delegate);
    }
}

void GEKeypadDispatcher::forceAddDelegate(GEKeypadDelegate* delegate) {
    // A null handler, from failed creation, leaves the list unchanged.
    if (GEKeypadHandler* handler = GEKeypadHandler::create(delegate)) {
        m_delegates->addObject(handler);
    }
}

void GEKeypadDispatcher::forceRemoveDelegate(GEKeypadDelegate* delegate) {
    for (GEObject* object : *m_delegates) {
        auto* handler = static_cast<GEKeypadHandler*>(object);
        if (handler->getDelegate() == delegate) {
            m_delegates->removeObject(handler);
            // Returning right after the removal means the loop never advances over the array it
            // has just changed, and only one of several registrations goes.
            return;
        }
    }
}

bool GEKeypadDispatcher::dispatchKeypadMSG(KeypadMSGType type) {
    if (m_delegates->count() == 0) {
        return false;
    }
    // The copy keeps every handler of this key press alive while delegates
    // change the list.
    auto* handlers = new GEArray();
    handlers->addObjectsFromArray(m_delegates);
    for (GEObject* object : *handlers) {
        GEKeypadDelegate* delegate = static_cast<GEKeypadHandler*>(object)->getDelegate();
        if (type == kTypeBackClicked) {
            delegate->backKeyPressed();
        } else if (type == kTypeMenuClicked) {
            delegate->menuKeyPressed();
        }
    }
    handlers->release();
    return true;
}

}  // namespace engine
