/*
 * Shrinks the field's bounds by kTextInset on every side, for both shown and edited text; a field
 * 100 wide holds text 90 wide, starting 5 in.
 */
#include "engine/platform/linux/CustomUITextField.h"

namespace engine {

namespace {
GERect inset(const GERect& bounds, float by) {
    return GERect(bounds.origin.x + by, bounds.origin.y + by, bounds.size.width - 2.0f * by,
                  bounds.size.height - 2.0f * by);
}
}  // namespace

GERect CustomUITextField::textRectForBounds(const GERect& bounds) const {
    return inset(bounds, kTextInset);
}

GERect CustomUITextField::editingRectForBounds(const GERect& bounds) const {
    return inset(bounds, kTextInset);
}

}  // namespace engine
