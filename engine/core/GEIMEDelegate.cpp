#include "engine/core/GEIMEDelegate.h"

#include "engine/core/GEIMEDispatcher.h"

namespace engine {

GEIMEDelegate::GEIMEDelegate() {
    GEIMEDispatcher::sharedDispatcher()->addDelegate(this);
}

// A copy is a delegate of its own and registers as one.
GEIMEDelegate::GEIMEDelegate(const GEIMEDelegate& /*other*/) : GEIMEDelegate() {}

GEIMEDelegate::~GEIMEDelegate() {
    GEIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool GEIMEDelegate::attachWithIME() {
    return GEIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool GEIMEDelegate::detachWithIME() {
    return GEIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

}  // namespace engine
