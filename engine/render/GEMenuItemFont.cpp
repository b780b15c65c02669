#include "engine/render/GEMenuItemFont.h"

#include "engine/render/GELabelTTF.h"

namespace engine {

GEMenuItemFont::GEMenuItemFont() : m_uFontSize(0) {}

GEMenuItemFont::~GEMenuItemFont() = default;

GEMenuItemFont* GEMenuItemFont::create(const char* text, GEObject* target, SEL_MenuHandler selector) {
    auto* item = new GEMenuItemFont();
    item->initWithString(text, target, selector);
    item->autorelease();
    return item;
}

bool GEMenuItemFont::initWithString(const char* text, GEObject* target, SEL_MenuHandler selector) {
    m_strFontName = kDefaultFontName;
    m_uFontSize = kDefaultFontSize;
    GELabelTTF* label = GELabelTTF::create(text, m_strFontName.c_str(), static_cast<float>(m_uFontSize));
    initWithTarget(target, selector);
    m_fOriginalScale = 1.0f;
    m_tColorBackup = kColor3BWhite;
    m_tDisabledColor = Color3B{126, 126, 126};
    setLabel(label);
    return true;
}

}  // namespace engine
