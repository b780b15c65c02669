#include "engine/core/GEKeypadHandler.h"

#include "engine/core/GEKeypadDelegate.h"

namespace engine {

namespace {

GEObject* objectOf(GEKeypadDelegate* delegate) {
    return dynamic_cast<GEObject*>(delegate);
}

}  // namespace

GEKeypadHandler::GEKeypadHandler() : m_pDelegate(nullptr) {}

GEKeypadHandler::~GEKeypadHandler() {
    setDelegate(nullptr);
}

GEKeypadHandler* GEKeypadHandler::create(GEKeypadDelegate* delegate) {
    auto* handler = new GEKeypadHandler();
    if (!handler->initWithDelegate(delegate)) {
        handler->release();
        return nullptr;
    }
    handler->autorelease();
    return handler;
}

bool GEKeypadHandler::initWithDelegate(GEKeypadDelegate* delegate) {
    setDelegate(delegate);
    return true;
}

void GEKeypadHandler::setDelegate(GEKeypadDelegate* delegate) {
    if (GEObject* incoming = objectOf(delegate)) {
        incoming->retain();
    }
    if (GEObject* outgoing = objectOf(m_pDelegate)) {
        outgoing->release();
    }
    m_pDelegate = delegate;
}

}  // namespace engine
