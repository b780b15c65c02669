/*
 * Builds a label item from text in the default font name and size, with grey as its disabled
 * colour.
 */
#include "engine/render/GEMenuItemFont.h"

#include "engine/core/GECreate.h"
#include "engine/render/GELabelTTF.h"

namespace engine {

GEMenuItemFont::GEMenuItemFont() : m_fontSize(0) {}

GEMenuItemFont::~GEMenuItemFont() = default;

GEMenuItemFont* GEMenuItemFont::create(const char* text, GEObject* target, SEL_MenuHandler selector) {
    return createInitialised<GEMenuItemFont>([&](GEMenuItemFont* item) {
        return item->initWithString(text, target, selector);
    });
}

bool GEMenuItemFont::initWithString(const char* text, GEObject* target, SEL_MenuHandler selector) {
    m_fontName = kDefaultFontName;
    m_fontSize = kDefaultFontSize;
    // The label is made first but handed to setLabel last, which makes it a child and gives the
    // item the label's size.
    GELabelTTF* label = GELabelTTF::create(text, m_fontName.c_str(), static_cast<float>(m_fontSize));
    initWithTarget(target, selector);
    m_originalScale = 1.0f;
    // The white backup is the colour restored after a disable and re-enable, until
    // setEnabled(false) saves the label's real colour.
    m_colorBackup = kColor3BWhite;
    m_disabledColor = Color3B{126, 126, 126};
    setLabel(label);
    return true;
}

}  // namespace engine
