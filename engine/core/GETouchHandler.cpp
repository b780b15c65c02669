#include "engine/core/GETouchHandler.h"

#include "engine/core/GETouchDelegate.h"

namespace engine {

namespace {

GEObject* objectOf(GETouchDelegate* delegate) {
    return dynamic_cast<GEObject*>(delegate);
}

}  // namespace

GETouchHandler::GETouchHandler() : m_pDelegate(nullptr), m_nPriority(0) {}

GETouchHandler::~GETouchHandler() {
    setDelegate(nullptr);
}

bool GETouchHandler::initWithDelegate(GETouchDelegate* delegate, int priority) {
    setDelegate(delegate);
    m_nPriority = priority;
    return true;
}

void GETouchHandler::setDelegate(GETouchDelegate* delegate) {
    if (GEObject* incoming = objectOf(delegate)) {
        incoming->retain();
    }
    if (GEObject* outgoing = objectOf(m_pDelegate)) {
        outgoing->release();
    }
    m_pDelegate = delegate;
}

}  // namespace engine
