/*
 * Gives a label item its feedback. Selecting zooms it to 1.2 times over 0.1 seconds and
 * unselecting zooms it back, both as one tagged action so a new zoom replaces the running one.
 * Activating snaps back to the rest scale before calling the target. Colour and opacity calls go
 * straight to the label when it takes them. Disabling swaps the label's colour for the disabled
 * colour and keeps the old one to restore.
 */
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
    : m_disabledColor{0, 0, 0}, m_label(nullptr), m_colorBackup(kColor3BWhite), m_originalScale(0.0f) {}

GEMenuItemLabel::~GEMenuItemLabel() = default;

Color3B GEMenuItemLabel::getDisabledColor() {
    return m_disabledColor;
}

void GEMenuItemLabel::setDisabledColor(const Color3B& color) {
    m_disabledColor = color;
}

GENode* GEMenuItemLabel::getLabel() {
    return m_label;
}

void GEMenuItemLabel::setLabel(GENode* label) {
    // The new label is added before the old one is removed. With anchor (0, 0) it fills the item's
    // box from its origin; passing null only clears the old label.
    if (label != nullptr) {
        addChild(label);
        label->setAnchorPoint(GEPoint(0.0f, 0.0f));
        setContentSize(label->getContentSize());
    }
    if (m_label != nullptr) {
        removeChild(m_label, true);
    }
    m_label = label;
}

void GEMenuItemLabel::setOpacity(unsigned char opacity) {
    if (GERGBAProtocol* rgba = colourOf(m_label)) {
        rgba->setOpacity(opacity);
    }
}

unsigned char GEMenuItemLabel::getOpacity() {
    GERGBAProtocol* rgba = colourOf(m_label);
    // A label without the colour protocol reads as fully opaque, and as white in getColor.
    return rgba != nullptr ? rgba->getOpacity() : 255;
}

void GEMenuItemLabel::setColor(const Color3B& color) {
    if (GERGBAProtocol* rgba = colourOf(m_label)) {
        rgba->setColor(color);
    }
}

Color3B GEMenuItemLabel::getColor() {
    GERGBAProtocol* rgba = colourOf(m_label);
    return rgba != nullptr ? rgba->getColor() : kColor3BWhite;
}

void GEMenuItemLabel::setOpacityModifyRGB(bool) {}

bool GEMenuItemLabel::isOpacityModifyRGB() {
    return false;
}

void GEMenuItemLabel::activate() {
    if (!m_enabled) {
        return;
    }
    // This stops the zoom-out that unselected has just started and sets the rest scale at once, so
    // the handler sees the item at its resting size.
    stopAllActions();
    setScale(m_originalScale);
    GEMenuItem::activate();
}

void GEMenuItemLabel::selected() {
    // A disabled item neither zooms nor marks itself selected.
    if (!m_enabled) {
        return;
    }
    GEMenuItem::selected();
    // A zoom still running means the scale is not at rest: keep the saved one.
    if (GEAction* zoom = getActionByTag(kZoomActionTag)) {
        stopAction(zoom);
    } else {
        m_originalScale = getScale();
    }
    // Zooms to 1.2 times the rest scale: a rest scale of 1 gives 1.2, even when the item is
    // pressed again mid-zoom at 1.1.
    GEAction* zoomIn = GEScaleTo::create(kZoomDuration, m_originalScale * kZoomFactor);
    zoomIn->setTag(kZoomActionTag);
    runAction(zoomIn);
}

void GEMenuItemLabel::unselected() {
    if (!m_enabled) {
        return;
    }
    GEMenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    GEAction* zoomOut = GEScaleTo::create(kZoomDuration, m_originalScale);
    zoomOut->setTag(kZoomActionTag);
    runAction(zoomOut);
}

void GEMenuItemLabel::setEnabled(bool enabled) {
    // Colours are swapped only on a real change, so disabling twice cannot save the grey as the
    // colour to restore.
    if (m_enabled != enabled) {
        GERGBAProtocol* rgba = colourOf(m_label);
        if (rgba != nullptr) {
            if (enabled) {
                rgba->setColor(m_colorBackup);
            } else {
                m_colorBackup = rgba->getColor();
                rgba->setColor(m_disabledColor);
            }
        }
    }
    GEMenuItem::setEnabled(enabled);
}

}  // namespace engine
