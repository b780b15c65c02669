/*
 * Shows a sprite item through up to three image nodes (normal, selected and disabled), each a
 * tagged child of the item. Setters swap a slot's node and then recompute which one shows from the
 * enabled flag. While a finger is on the item, selected and unselected switch between the normal
 * and selected images. Colour and opacity are written to all three images but read back from the
 * normal one, and the item's size follows the normal image.
 */
#include "engine/render/GEMenuItemSprite.h"

#include <initializer_list>

namespace engine {

namespace {

void show(GENode* image, bool visible) {
    // Empty slots are skipped, so any image may be missing.
    if (image != nullptr) {
        image->setVisible(visible);
    }
}

}  // namespace

GEMenuItemSprite::GEMenuItemSprite() : m_normalImage(nullptr), m_selectedImage(nullptr), m_disabledImage(nullptr) {}

GEMenuItemSprite::~GEMenuItemSprite() = default;

bool GEMenuItemSprite::initWithNormalSprite(GENode* normal, GENode* selected, GENode* disabled, GEObject* target,
                                            SEL_MenuHandler selector) {
    // Each setter also fixes visibility, so the images show correctly however many are given.
    initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (m_normalImage != nullptr) {
        setContentSize(m_normalImage->getContentSize());
    }
    return true;
}

GENode* GEMenuItemSprite::getNormalImage() {
    return m_normalImage;
}

GENode* GEMenuItemSprite::getSelectedImage() {
    return m_selectedImage;
}

GENode* GEMenuItemSprite::getDisabledImage() {
    return m_disabledImage;
}

void GEMenuItemSprite::replaceImage(GENode** slot, GENode* image, int tag) {
    // The new node is added before the old one is removed and pinned at anchor (0, 0) so it covers
    // the item's box; passing null empties the slot.
    if (image != nullptr) {
        addChild(image, 0, tag);
        image->setAnchorPoint(GEPoint(0.0f, 0.0f));
    }
    if (*slot != nullptr) {
        removeChild(*slot, true);
    }
    *slot = image;
}

void GEMenuItemSprite::setNormalImage(GENode* image) {
    // Passing the current node again would make replaceImage add it and then remove it; the early
    // return keeps it in place.
    if (image == m_normalImage) {
        return;
    }
    replaceImage(&m_normalImage, image, kNormalTag);
    if (image != nullptr) {
        setContentSize(image->getContentSize());
    }
    updateImagesVisibility();
}

void GEMenuItemSprite::setSelectedImage(GENode* image) {
    // The normal node cannot fill this slot too, so one node never sits in two slots.
    if (image != nullptr && image == m_normalImage) {
        return;
    }
    if (image == m_selectedImage) {
        return;
    }
    replaceImage(&m_selectedImage, image, kSelectedTag);
    updateImagesVisibility();
}

void GEMenuItemSprite::setDisabledImage(GENode* image) {
    // As with the selected slot, the normal node is refused here.
    if (image != nullptr && image == m_normalImage) {
        return;
    }
    if (image == m_disabledImage) {
        return;
    }
    replaceImage(&m_disabledImage, image, kDisabledTag);
    updateImagesVisibility();
}

void GEMenuItemSprite::setColor(const Color3B& color) {
    for (GENode* image : {m_normalImage, m_selectedImage, m_disabledImage}) {
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(image)) {
            rgba->setColor(color);
        }
    }
}

Color3B GEMenuItemSprite::getColor() {
    // Colour is read from the normal image alone, and is white when that image is missing or takes
    // no colour.
    auto* rgba = dynamic_cast<GERGBAProtocol*>(m_normalImage);
    return rgba != nullptr ? rgba->getColor() : kColor3BWhite;
}

void GEMenuItemSprite::setOpacity(unsigned char opacity) {
    for (GENode* image : {m_normalImage, m_selectedImage, m_disabledImage}) {
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(image)) {
            rgba->setOpacity(opacity);
        }
    }
}

unsigned char GEMenuItemSprite::getOpacity() {
    auto* rgba = dynamic_cast<GERGBAProtocol*>(m_normalImage);
    return rgba != nullptr ? rgba->getOpacity() : 255;
}

void GEMenuItemSprite::setOpacityModifyRGB(bool) {}

bool GEMenuItemSprite::isOpacityModifyRGB() {
    return false;
}

void GEMenuItemSprite::selected() {
    GEMenuItem::selected();
    // Without a normal image, nothing is shown or hidden.
    if (m_normalImage == nullptr) {
        return;
    }
    show(m_disabledImage, false);
    // With no selected image, the normal one stays visible while pressed.
    if (m_selectedImage != nullptr) {
        m_normalImage->setVisible(false);
        m_selectedImage->setVisible(true);
    } else {
        m_normalImage->setVisible(true);
    }
}

void GEMenuItemSprite::unselected() {
    GEMenuItem::unselected();
    if (m_normalImage == nullptr) {
        return;
    }
    m_normalImage->setVisible(true);
    show(m_selectedImage, false);
    show(m_disabledImage, false);
}

void GEMenuItemSprite::setEnabled(bool enabled) {
    // Visibility is recomputed only on a change, so an unchanged call leaves a pressed look alone.
    if (m_enabled != enabled) {
        GEMenuItem::setEnabled(enabled);
        updateImagesVisibility();
    }
}

void GEMenuItemSprite::updateImagesVisibility() {
    if (m_enabled) {
        show(m_normalImage, true);
        show(m_selectedImage, false);
        show(m_disabledImage, false);
    } else if (m_disabledImage != nullptr) {
        show(m_normalImage, false);
        show(m_selectedImage, false);
        m_disabledImage->setVisible(true);
    } else {
        show(m_normalImage, true);
        show(m_selectedImage, false);
    }
}

}  // namespace engine
