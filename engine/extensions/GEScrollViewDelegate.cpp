/*
 * Gives each scroll-view notice an empty default, so a delegate overrides only the notices it
 * needs.
 */
#include "engine/extensions/GEScrollViewDelegate.h"

namespace engine::extension {

void GEScrollViewDelegate::onScrollViewScrolled(GEScrollView*) {}
void GEScrollViewDelegate::onScrollViewZoomed(GEScrollView*) {}
void GEScrollViewDelegate::onScrollViewTouchEnded(GEScrollView*) {}

}  // namespace engine::extension
