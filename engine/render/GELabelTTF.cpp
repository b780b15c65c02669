#include "engine/render/GELabelTTF.h"

#include "engine/core/GEDirector.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GETexture2D.h"

namespace engine {

GELabelTTF::GELabelTTF() : m_hAlignment(1), m_vAlignment(0), m_fFontSize(0.0f) {}

GELabelTTF::~GELabelTTF() = default;

GELabelTTF* GELabelTTF::create() {
    auto* label = new GELabelTTF();
    if (!label->init()) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

GELabelTTF* GELabelTTF::create(const char* text, const char* fontName, float fontSize) {
    return create(text, fontName, fontSize, GESize(0.0f, 0.0f), 1, 0);
}

GELabelTTF* GELabelTTF::create(const char* text, const char* fontName, float fontSize,
                               const GESize& dimensions, int hAlignment, int vAlignment) {
    auto* label = new GELabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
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
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_pFontName = std::make_unique<std::string>(fontName != nullptr ? fontName : "");
    m_fFontSize = fontSize;
    setString(text);
    return true;
}

void GELabelTTF::setString(const char* text) {
    const char* value = text != nullptr ? text : "";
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
    if (alignment == m_hAlignment) {
        return;
    }
    m_hAlignment = alignment;
    if (!m_string.empty()) {
        updateTexture();
    }
}

void GELabelTTF::setVerticalAlignment(int alignment) {
    if (alignment == m_vAlignment) {
        return;
    }
    m_vAlignment = alignment;
    if (!m_string.empty()) {
        updateTexture();
    }
}

void GELabelTTF::setDimensions(const GESize& dimensions) {
    if (dimensions.width == m_tDimensions.width && dimensions.height == m_tDimensions.height) {
        return;
    }
    m_tDimensions = dimensions;
    if (!m_string.empty()) {
        updateTexture();
    }
}

void GELabelTTF::setFontSize(float fontSize) {
    if (fontSize == m_fFontSize) {
        return;
    }
    m_fFontSize = fontSize;
    if (!m_string.empty()) {
        updateTexture();
    }
}

void GELabelTTF::setFontName(const char* fontName) {
    const char* value = fontName != nullptr ? fontName : "";
    if (m_pFontName && *m_pFontName == value) {
        return;
    }
    m_pFontName = std::make_unique<std::string>(value);
    if (!m_string.empty()) {
        updateTexture();
    }
}

void GELabelTTF::updateTexture() {
    const float scale = GEDirector::sharedDirector()->getContentScaleFactor();
    auto* texture = new GETexture2D();
    // A text the renderer cannot draw leaves an empty texture, as an empty text would.
    texture->initWithString(m_string.c_str(),
                            GESize(m_tDimensions.width * scale, m_tDimensions.height * scale), m_hAlignment,
                            m_vAlignment, getFontName(), m_fFontSize * scale);
    setTexture(texture);
    texture->release();
    GESize size = texture->getContentSize();
    setTextureRect(GERect(0.0f, 0.0f, size.width, size.height));
}

}  // namespace engine
