#pragma once

#include <string>
#include <vector>

#include "engine/core/GEPoint.h"
#include "engine/render/GELabelProtocol.h"
#include "engine/render/GEProtocols.h"
#include "engine/render/GESpriteBatchNode.h"

namespace engine {

class GEBMFontConfiguration;
class GESprite;

// A text drawn from a bitmap font: one glyph sprite per visible character,
// all in one batch. Glyph sprites are tagged with their character's index and
// reused across text changes; lines may be broken to a width and aligned.
class GELabelBMFont : public GESpriteBatchNode, public GELabelProtocol, public GERGBAProtocol {
public:
    GELabelBMFont();
    ~GELabelBMFont() override;

    // A label without a font; it needs a font file before a non-empty text.
    static GELabelBMFont* create();
    // Null when the font file or its page image cannot be loaded.
    static GELabelBMFont* create(const char* text, const char* fntFile, float width = -1.0f,
                                 int alignment = 0, const GEPoint& imageOffset = GEPointZero);
    static void purgeConfigurationCache();

    bool init();
    bool initWithString(const char* text, const char* fntFile, float width, int alignment,
                        const GEPoint& imageOffset);

    unsigned char getOpacity() override;
    void setOpacity(unsigned char opacity) override;
    Color3B getColor() override;
    void setColor(const Color3B& color) override;
    bool isOpacityModifyRGB() override;
    void setOpacityModifyRGB(bool modify) override;

    void setString(const char* text) override;
    virtual void setString(const char* text, bool fromUpdate);
    virtual void updateString(bool fromUpdate);
    const char* getString() override;
    virtual void setCString(const char* text);
    // Glyphs, line breaks and alignment from the text as the caller set it.
    virtual void updateLabel();
    virtual void setAlignment(int alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);
    virtual void setScale(float scale);
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setAnchorPoint(const GEPoint& anchorPoint) override;

    // Loads another font; the glyphs are rebuilt but lines are not broken again.
    void setFntFile(const char* fntFile);
    const char* getFntFile() const { return m_fntFile.c_str(); }
    GEBMFontConfiguration* getConfiguration() const { return m_configuration; }
    // The text being shown, after line breaking, without its terminating 0.
    std::vector<unsigned short> getShownText() const;

protected:
    void createFontChars();

private:
    void replaceText(unsigned short* units);
    void breakLines();
    void alignLines();
    void logMissingGlyph(unsigned short c);

    unsigned char m_opacity;
    Color3B m_color;
    bool m_isOpacityModifyRGB;
    // The characters shown, 0-terminated.
    std::vector<unsigned short> m_string;
    std::string m_fntFile;
    std::string m_initialString;
    int m_alignment;
    float m_width;
    GEBMFontConfiguration* m_configuration;
    bool m_lineBreakWithoutSpaces;
    GEPoint m_imageOffset;
    bool m_missingGlyphLogged;
    bool m_missingFontLogged;
};

}  // namespace engine
