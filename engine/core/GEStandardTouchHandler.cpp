#include "engine/core/GEStandardTouchHandler.h"

#include "engine/core/GECreate.h"

namespace engine {

GEStandardTouchHandler* GEStandardTouchHandler::create(GETouchDelegate* delegate, int priority) {
    return createInitialised<GEStandardTouchHandler>([&](GEStandardTouchHandler* handler) {
        return handler->initWithDelegate(delegate, priority);
    });
}

}  // namespace engine
