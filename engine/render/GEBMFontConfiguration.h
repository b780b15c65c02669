#pragma once

#include <string>

#include "engine/core/GEObject.h"
#include "engine/core/GERect.h"

namespace engine {

// Where one glyph lies in the page image and how the pen moves after it.
struct GEBMFontDef {
    unsigned int charID = 0;
    // Pixels in the page image, y from the top.
    GERect rect;
    short xOffset = 0;
    // Downwards from the top of the line.
    short yOffset = 0;
    short xAdvance = 0;
};

struct GEBMFontPadding {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The parsed text form of a ".fnt" bitmap font: glyphs by character code,
// line height, page image and kerning pairs. Shared between labels through
// loadBMFontConfiguration; it does not change after parsing.
class GEBMFontConfiguration : public GEObject {
public:
    // Autoreleased, or null when the file cannot be read.
    static GEBMFontConfiguration* create(const char* fntFile);

    GEBMFontConfiguration();
    ~GEBMFontConfiguration() override;

    // False only when the file cannot be read. Malformed lines are skipped
    // and reported in one log line.
    bool parseConfigFile(const char* fntFile);
    // The same on the file's bytes; fntFullPath places the page image.
    bool parseConfigData(const unsigned char* data, unsigned long length, const std::string& fntFullPath);

    // Null when the font has no glyph for the code. A repeated id in the file
    // replaces the earlier definition.
    const GEBMFontDef* getFontDef(unsigned int charCode) const;
    unsigned int getGlyphCount() const;
    // The amount for the pair, or false when the font has none (the later of
    // repeated pairs wins).
    bool getKerningAmount(int first, int second, int* amount) const;
    unsigned int getKerningCount() const;

    unsigned int getCommonHeight() const { return m_commonHeight; }
    const GEBMFontPadding& getPadding() const { return m_padding; }
    // Full path of the page image; empty until a page line was read.
    const char* getAtlasName() const { return m_atlasName.c_str(); }

    GEBMFontConfiguration(const GEBMFontConfiguration&) = delete;
    GEBMFontConfiguration& operator=(const GEBMFontConfiguration&) = delete;

private:
    struct FontDefHashElement;
    struct KerningHashElement;

    void addFontDef(const GEBMFontDef& definition);
    void addKerning(int first, int second, int amount);
    void purgeTables();

    FontDefHashElement* m_fontDefDictionary;
    unsigned int m_commonHeight;
    GEBMFontPadding m_padding;
    std::string m_atlasName;
    KerningHashElement* m_kerningDictionary;
};

// The shared configuration for a ".fnt" name (not retained for the caller),
// parsed on first use; null when the file cannot be read (nothing is cached).
// The name is the key as given: two spellings of one file parse twice.
GEBMFontConfiguration* loadBMFontConfiguration(const char* fntFile);
// Drops the cache's references; labels keep the configurations they hold.
void purgeBMFontConfigurationCache();

}  // namespace engine
