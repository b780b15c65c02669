/*
 * Wraps one keypad delegate for the keypad dispatcher's list, holding it through
 * assignRetainedDelegate from setDelegate until the destructor sets null. create builds it through
 * createInitialised, and initWithDelegate here always succeeds.
 */
#include "engine/core/GEKeypadHandler.h"

#include "engine/core/GECreate.h"
#include "engine/core/GEKeypadDelegate.h"
#include "engine/core/GERetained.h"

namespace engine {

GEKeypadHandler::GEKeypadHandler() : m_delegate(nullptr) {}

GEKeypadHandler::~GEKeypadHandler() {
    setDelegate(nullptr);
}

GEKeypadHandler* GEKeypadHandler::create(GEKeypadDelegate* delegate) {
    return createInitialised<GEKeypadHandler>([&](GEKeypadHandler* handler) {
        return handler->initWithDelegate(delegate);
    });
}

bool GEKeypadHandler::initWithDelegate(GEKeypadDelegate* delegate) {
    setDelegate(delegate);
    return true;
}

void GEKeypadHandler::setDelegate(GEKeypadDelegate* delegate) {
    assignRetainedDelegate(m_delegate, delegate);
}

}  // namespace engine
