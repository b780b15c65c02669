/*
 * Implements a platform-rendered text label as a sprite whose texture is replaced with a new one
 * when the text or a font setting actually changes. initWithString stores every setting and then
 * sets the text, and that call is what renders. Each setter compares the new value with the stored
 * one first. Apart from the text setter, they render only while the text is not empty.
 * updateTexture renders at device pixels and sets the texture rect to the new texture's content
 * size.
 */
#include "engine/render/GELabelTTF.h"

#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GETexture2D.h"

namespace engine {

// Horizontal 1 and vertical 0 match what the three-argument create passes.
GELabelTTF::GELabelTTF() : m_horizontalAlignment(1), m_verticalAlignment(0), m_fontSize(0.0f) {}

GELabelTTF::~GELabelTTF() = default;

GELabelTTF* GELabelTTF::create() {
    return createInitialised<GELabelTTF>([&](GELabelTTF* label) { return label->init(); });
}

GELabelTTF* GELabelTTF::create(const char* text, const char* fontName, float fontSize) {
    return create(text, fontName, fontSize, GESize(0.0f, 0.0f), 1, 0);
}

GELabelTTF* GELabelTTF::create(const char* text, const char* fontName, float fontSize,
                               const GESize& dimensions, int hAlignment, int vAlignment) {
    return createInitialised<GELabelTTF>([&](GELabelTTF* label) {
        return label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

bool GELabelTTF::init() {
    return initWithString("", "Helvetica", 12.0f, GESize(0.0f, 0.0f), 0, 0);
}

bool GELabelTTF::initWithString(const char* text, const char* fontName, float fontSize,
                                const GESize& dimensions, int hAlignment) {
    return initWithString(text, fontName, fontSize, dimensions, hAlignment, 0);
}

bool GELabelTTF::initWithString(const char* text, const char* fontName, float fontSize,
                                const GESize& dimensions, int hAlignment, int vAlignment) {
    if (!GESprite::init()) {
        return false;
    }
    setShaderProgram(GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTextureColor));
    m_dimensions = dimensions;
    m_horizontalAlignment = hAlignment;
    m_verticalAlignment = vAlignment;
    // A null font name is stored as an empty name, so getFontName is non-null after init.
    m_fontName = std::make_unique<std::string>(fontName != nullptr ? fontName : "");
    m_fontSize = fontSize;
    // An empty text makes setString return early, so init renders no texture for it.
    setString(text);
    return true;
}

void GELabelTTF::setString(const char* text) {
    const char* value = text != nullptr ? text : "";
    // Setting the same text again, or null while the text is empty, does not render again.
    if (m_string == value) {
        return;
    }
    m_string = value;
    updateTexture();
}

const char* GELabelTTF::getString() {
    return m_string.c_str();
}

void GELabelTTF::setHorizontalAlignment(int alignment) {
    if (alignment == m_horizontalAlignment) {
        return;
    }
    m_horizontalAlignment = alignment;
    // With an empty text the new setting is only stored, and the next non-empty setString renders
    // with it.
    if (!m_string.empty()) {
        updateTexture();
    }
}

void GELabelTTF::setVerticalAlignment(int alignment) {
    if (alignment == m_verticalAlignment) {
        return;
    }
    m_verticalAlignment = alignment;
    if (!m_string.empty()) {
        updateTexture();
    }
}

void GELabelTTF::setDimensions(const GESize& dimensions) {
    if (dimensions.width == m_dimensions.width && dimensions.height == m_dimensions.height) {
        return;
    }
    m_dimensions = dimensions;
    if (!m_string.empty()) {
        updateTexture();
    }
}

void GELabelTTF::setFontSize(float fontSize) {
    if (fontSize == m_fontSize) {
        return;
    }
    m_fontSize = fontSize;
    if (!m_string.empty()) {
        updateTexture();
    }
}

void GELabelTTF::setFontName(const char* fontName) {
    const char* value = fontName != nullptr ? fontName : "";
    // m_fontName is null only before initWithString, so a first call at that point always stores
    // the name.
    if (m_fontName && *m_fontName == value) {
        return;
    }
    m_fontName = std::make_unique<std::string>(value);
    if (!m_string.empty()) {
        updateTexture();
    }
}

void GELabelTTF::updateTexture() {
    const float scale = GEDirector::sharedDirector()->getContentScaleFactor();
    auto* texture = new GETexture2D();
    // A text the renderer cannot draw leaves an empty texture, as an empty text would.
    texture->initWithString(m_string.c_str(),
                            GESize(m_dimensions.width * scale, m_dimensions.height * scale), m_horizontalAlignment,
                            m_verticalAlignment, getFontName(), m_fontSize * scale);
    setTexture(texture);
    // The reference from new is released once the texture has been handed to the sprite.
    texture->release();
    GESize size = texture->getContentSize();
    // The rect covers the whole new texture, read after it has been set.
    setTextureRect(GERect(0.0f, 0.0f, size.width, size.height));
}

}  // namespace engine
