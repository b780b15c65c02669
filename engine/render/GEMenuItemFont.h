#pragma once

#include <string>

#include "engine/render/GEMenuItemLabel.h"

namespace engine {

// A label item with a TTF label in the font that all such items share.
class GEMenuItemFont : public GEMenuItemLabel {
public:
    static constexpr const char* kDefaultFontName = "Marker Felt";
    static constexpr unsigned int kDefaultFontSize = 32;

    GEMenuItemFont();
    ~GEMenuItemFont() override;

    static GEMenuItemFont* create(const char* text, GEObject* target, SEL_MenuHandler selector);
    bool initWithString(const char* text, GEObject* target, SEL_MenuHandler selector);

protected:
    unsigned int m_fontSize;
    std::string m_fontName;
};

}  // namespace engine
