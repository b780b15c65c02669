/*
 * Base registration: init sets the priority and the delegate through setDelegate, and the
 * destructor clears the delegate through the same setter.
 */
#include "engine/core/GETouchHandler.h"

#include "engine/core/GERetained.h"
#include "engine/core/GETouchDelegate.h"

namespace engine {

GETouchHandler::GETouchHandler() : m_delegate(nullptr), m_priority(0) {}

GETouchHandler::~GETouchHandler() {
    setDelegate(nullptr);
}

bool GETouchHandler::initWithDelegate(GETouchDelegate* delegate, int priority) {
    setDelegate(delegate);
    m_priority = priority;
    return true;
}

// The base follows no touches, so there is nothing to cancel.
void GETouchHandler::cancelTouches(GESet*) {}

void GETouchHandler::setDelegate(GETouchDelegate* delegate) {
    assignRetainedDelegate(m_delegate, delegate);
}

}  // namespace engine
