/*
 * Default bodies do nothing, so a delegate overrides only the calls it needs; touchBegan returns
 * false, so an unchanged targeted delegate claims no touch.
 */
#include "engine/core/GETouchDelegate.h"

namespace engine {

bool GETouchDelegate::touchBegan(GETouch*, void*) {
    return false;
}

void GETouchDelegate::touchMoved(GETouch*, void*) {}

void GETouchDelegate::touchEnded(GETouch*, void*) {}

void GETouchDelegate::touchCancelled(GETouch*, void*) {}

void GETouchDelegate::touchesBegan(GESet*, void*) {}

void GETouchDelegate::touchesMoved(GESet*, void*) {}

void GETouchDelegate::touchesEnded(GESet*, void*) {}

void GETouchDelegate::touchesCancelled(GESet*, void*) {}

}  // namespace engine
