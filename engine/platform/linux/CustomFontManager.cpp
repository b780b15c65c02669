/*
 * Loads the game's fonts by file name and caches each parsed face by its resolved full path. A
 * file is read and parsed once, and later requests for other sizes are derived from the cached
 * face. sharedFontManager gives one instance, made on first use.
 */
#include "engine/platform/linux/CustomFontManager.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"

namespace engine {

namespace {

// Only the last four characters are compared, case-insensitively, so "Title.TTF" passes; a name of
// four characters or fewer, such as ".ttf" alone, is refused.
bool hasFontFileExtension(const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* extension : {".ttf", ".otf", ".ttc"}) {
        if (length > 4 && strcasecmp(name + length - 4, extension) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

CustomFontManager* CustomFontManager::sharedFontManager() {
    static CustomFontManager manager;
    return &manager;
}

std::shared_ptr<FontFace> CustomFontManager::fontWithName(const char* name, int pointSize) {
    if (name == nullptr || !hasFontFileExtension(name)) {
        return nullptr;
    }
    const std::string fullPath = GEFileUtils::sharedFileUtils()->fullPathFromRelativePath(name);
    // A cached face yields the requested size through withPixelSize, without reading the file
    // again.
    auto found = m_fonts.find(fullPath);
    if (found != m_fonts.end()) {
        return found->second->withPixelSize(pointSize);
    }
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(GEFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &size));
    // A missing or empty file is not cached, and neither is one that fromData rejects below, so
    // each later request tries to read it again.
    if (!data || size == 0) {
        GELog("font file %s could not be read", fullPath.c_str());
        return nullptr;
    }
    std::shared_ptr<FontFace> font =
        FontFace::fromData(fullPath, std::vector<unsigned char>(data.get(), data.get() + size), pointSize);
    if (font) {
        m_fonts.emplace(fullPath, font);
    }
    return font;
}

}  // namespace engine
