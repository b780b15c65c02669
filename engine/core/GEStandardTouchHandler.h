#pragma once

#include "engine/core/GETouchHandler.h"

namespace engine {

// A registration that receives every touch left over by the targeted handlers,
// as one set per phase.
class GEStandardTouchHandler : public GETouchHandler {
public:
    // Autoreleased; null when initialisation fails.
    static GEStandardTouchHandler* create(GETouchDelegate* delegate, int priority);
};

}  // namespace engine
