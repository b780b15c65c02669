#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/platform/linux/FontFace.h"

namespace engine {

// The fonts shipped with the game: a font is named by its file (".ttf",
// ".otf" or ".ttc"), found through the resource lookup and read once.
class CustomFontManager {
public:
    static CustomFontManager* sharedFontManager();

    // The font of that file at the point size, or null when the name is not a
    // font file or the file cannot be read as a font.
    std::shared_ptr<FontFace> fontWithName(const char* name, int pointSize);

private:
    std::map<std::string, std::shared_ptr<FontFace>> m_fonts;  // by full path
};

}  // namespace engine
