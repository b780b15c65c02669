/*
 * Turns the image code's text requests into FontFace measure and draw calls, and gives a zero size
 * when the text or the font is null; measured sizes are rounded up to whole units, so a box made
 * from them is never smaller than the text.
 */
#include "engine/platform/linux/CustomFontDrawingHelper.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

GESize roundedUp(const GESize& size) {
    return GESize(std::ceil(size.width), std::ceil(size.height));
}

}  // namespace

GESize CustomFontDrawingHelper::sizeOfText(const char* text, const FontFace* font) {
    if (text == nullptr || font == nullptr) {
        return GESize();
    }
    // Float's largest value, widened to double, serves as both the width and the height bound, so
    // the box does not limit the measurement.
    const double unlimited = std::numeric_limits<float>::max();
    return roundedUp(font->measure(text, unlimited, unlimited, true));
}

GESize CustomFontDrawingHelper::sizeOfTextInBox(const char* text, const FontFace* font, const GESize& box) {
    if (text == nullptr || font == nullptr) {
        return GESize();
    }
    return roundedUp(font->measure(text, box.width, box.height));
}

GESize CustomFontDrawingHelper::drawText(const char* text, const GERect& rect, const FontFace* font,
                                         LineBreakMode mode, TextAlignment alignment, const TextBitmap& bitmap) {
    if (text == nullptr || font == nullptr) {
        return GESize();
    }
    // The rectangle's coordinates are truncated toward zero into whole pixels, and draw's size is
    // returned without the rounding up that measured sizes get.
    return font->draw(text, bitmap, static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y),
                      static_cast<int>(rect.size.width), static_cast<int>(rect.size.height), mode, alignment);
}

}  // namespace engine
