#include "engine/core/GEStandardTouchHandler.h"

namespace engine {

GEStandardTouchHandler* GEStandardTouchHandler::create(GETouchDelegate* delegate, int priority) {
    auto* handler = new GEStandardTouchHandler();
    if (!handler->initWithDelegate(delegate, priority)) {
        handler->release();
        return nullptr;
    }
    handler->autorelease();
    return handler;
}

}  // namespace engine
