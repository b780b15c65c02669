#include "engine/render/GEMenuItemLabel.h"

#include "engine/render/GEScaleTo.h"

namespace engine {

namespace {

constexpr float kZoomDuration = 0.1f;
constexpr float kZoomFactor = 1.2f;

GERGBAProtocol* colourOf(GENode* node) {
    return dynamic_cast<GERGBAProtocol*>(node);
}

}  // namespace

GEMenuItemLabel::GEMenuItemLabel()
    : m_tDisabledColor{0, 0, 0}, m_pLabel(nullptr), m_tColorBackup(kColor3BWhite), m_fOriginalScale(0.0f) {}

GEMenuItemLabel::~GEMenuItemLabel() = default;

Color3B GEMenuItemLabel::getDisabledColor() {
    return m_tDisabledColor;
}

void GEMenuItemLabel::setDisabledColor(const Color3B& color) {
    m_tDisabledColor = color;
}

GENode* GEMenuItemLabel::getLabel() {
    return m_pLabel;
}

void GEMenuItemLabel::setLabel(GENode* label) {
    if (label != nullptr) {
        addChild(label);
        label->setAnchorPoint(GEPoint(0.0f, 0.0f));
        setContentSize(label->getContentSize());
    }
    if (m_pLabel != nullptr) {
        removeChild(m_pLabel, true);
    }
    m_pLabel = label;
}

void GEMenuItemLabel::setOpacity(unsigned char opacity) {
    if (GERGBAProtocol* rgba = colourOf(m_pLabel)) {
        rgba->setOpacity(opacity);
    }
}

unsigned char GEMenuItemLabel::getOpacity() {
    GERGBAProtocol* rgba = colourOf(m_pLabel);
    return rgba != nullptr ? rgba->getOpacity() : 255;
}

void GEMenuItemLabel::setColor(const Color3B& color) {
    if (GERGBAProtocol* rgba = colourOf(m_pLabel)) {
        rgba->setColor(color);
    }
}

Color3B GEMenuItemLabel::getColor() {
    GERGBAProtocol* rgba = colourOf(m_pLabel);
    return rgba != nullptr ? rgba->getColor() : kColor3BWhite;
}

void GEMenuItemLabel::setOpacityModifyRGB(bool) {}

bool GEMenuItemLabel::isOpacityModifyRGB() {
    return false;
}

void GEMenuItemLabel::activate() {
    if (!m_bEnabled) {
        return;
    }
    stopAllActions();
    setScale(m_fOriginalScale);
    GEMenuItem::activate();
}

void GEMenuItemLabel::selected() {
    if (!m_bEnabled) {
        return;
    }
    GEMenuItem::selected();
    // A zoom still running means the scale is not at rest: keep the saved one.
    if (GEAction* zoom = getActionByTag(kZoomActionTag)) {
        stopAction(zoom);
    } else {
        m_fOriginalScale = getScale();
    }
    GEAction* zoomIn = GEScaleTo::create(kZoomDuration, m_fOriginalScale * kZoomFactor);
    zoomIn->setTag(kZoomActionTag);
    runAction(zoomIn);
}

void GEMenuItemLabel::unselected() {
    if (!m_bEnabled) {
        return;
    }
    GEMenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    GEAction* zoomOut = GEScaleTo::create(kZoomDuration, m_fOriginalScale);
    zoomOut->setTag(kZoomActionTag);
    runAction(zoomOut);
}

void GEMenuItemLabel::setEnabled(bool enabled) {
    if (m_bEnabled != enabled) {
        GERGBAProtocol* rgba = colourOf(m_pLabel);
        if (rgba != nullptr) {
            if (enabled) {
                rgba->setColor(m_tColorBackup);
            } else {
                m_tColorBackup = rgba->getColor();
                rgba->setColor(m_tDisabledColor);
            }
        }
    }
    GEMenuItem::setEnabled(enabled);
}

}  // namespace engine
