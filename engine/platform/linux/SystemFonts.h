#pragma once

#include <memory>

#include "engine/platform/linux/FontFace.h"

namespace engine {

// The installed fonts, found through fontconfig. A name matches a font whose
// family, full name or PostScript name it is, or a family that fontconfig
// treats as the same design ("Helvetica" and "Arial" find a metric-compatible
// sans), but not a generic stand-in chosen only because nothing matched.
class SystemFonts {
public:
    // The installed font of that name at the pixel size, or null.
    static std::shared_ptr<FontFace> fontWithName(const char* name, int pixelSize);
    // The default sans font at the pixel size; null only when no font is installed.
    static std::shared_ptr<FontFace> systemFontOfSize(int pixelSize);
    // True when an installed family, or a full or PostScript name of an
    // installed font, is exactly this name.
    static bool isInstalledFamilyOrFontName(const char* name);
};

}  // namespace engine
