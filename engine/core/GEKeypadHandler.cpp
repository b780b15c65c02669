#include "engine/core/GEKeypadHandler.h"

#include "engine/core/GEKeypadDelegate.h"
#include "engine/core/GERetained.h"

namespace engine {

GEKeypadHandler::GEKeypadHandler() : m_delegate(nullptr) {}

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
    assignRetainedDelegate(m_delegate, delegate);
}

}  // namespace engine
