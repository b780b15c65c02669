#pragma once

#include <memory>
#include <string>

#include "engine/core/GESize.h"
#include "engine/render/GELabelProtocol.h"
#include "engine/render/GESprite.h"

namespace engine {

// A sprite showing a text rendered by the platform into one texture. The
// texture is rebuilt on a real change of the text or of a font setting, and
// only while the text is not empty.
class GELabelTTF : public GESprite, public GELabelProtocol {
public:
    GELabelTTF();
    ~GELabelTTF() override;

    // Empty text in "Helvetica" 12, left and top aligned.
    static GELabelTTF* create();
    // Centred horizontally, at the top, in a box as large as the text.
    static GELabelTTF* create(const char* text, const char* fontName, float fontSize);
    static GELabelTTF* create(const char* text, const char* fontName, float fontSize, const GESize& dimensions,
                              int hAlignment, int vAlignment);

    bool init() override;
    bool initWithString(const char* text, const char* fontName, float fontSize, const GESize& dimensions,
                        int hAlignment);
    bool initWithString(const char* text, const char* fontName, float fontSize, const GESize& dimensions,
                        int hAlignment, int vAlignment);

    void setString(const char* text) override;
    const char* getString() override;

    void setHorizontalAlignment(int alignment);
    int getHorizontalAlignment() const { return m_horizontalAlignment; }
    void setVerticalAlignment(int alignment);
    int getVerticalAlignment() const { return m_verticalAlignment; }
    void setDimensions(const GESize& dimensions);
    const GESize& getDimensions() const { return m_dimensions; }
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fontSize; }
    void setFontName(const char* fontName);
    const char* getFontName() const { return m_fontName ? m_fontName->c_str() : nullptr; }

private:
    // Renders the text at the device resolution and shows it at its size in points.
    void updateTexture();

    GESize m_dimensions;
    int m_horizontalAlignment;
    int m_verticalAlignment;
    std::unique_ptr<std::string> m_fontName;
    float m_fontSize;
    std::string m_string;
};

}  // namespace engine
