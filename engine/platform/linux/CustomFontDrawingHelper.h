#pragma once

#include "engine/core/GERect.h"
#include "engine/core/GESize.h"
#include "engine/platform/linux/FontFace.h"

namespace engine {

// How the image code measures and draws with a font shipped with the game.
// Sizes are rounded up to whole points.
class CustomFontDrawingHelper {
public:
    // One line, no size limit, clipped.
    static GESize sizeOfText(const char* text, const FontFace* font);
    // Within the box, as many lines as it takes, word-wrapped, left-aligned.
    static GESize sizeOfTextInBox(const char* text, const FontFace* font, const GESize& box);
    // Draws into the rectangle of the bitmap; a zero size for a null text.
    static GESize drawText(const char* text, const GERect& rect, const FontFace* font, LineBreakMode mode,
                           TextAlignment alignment, const TextBitmap& bitmap);
};

}  // namespace engine
