#include "engine/render/GEMenuItemSprite.h"

#include <initializer_list>

namespace engine {

namespace {

void show(GENode* image, bool visible) {
    if (image != nullptr) {
        image->setVisible(visible);
    }
}

}  // namespace

GEMenuItemSprite::GEMenuItemSprite() : m_pNormalImage(nullptr), m_pSelectedImage(nullptr), m_pDisabledImage(nullptr) {}

GEMenuItemSprite::~GEMenuItemSprite() = default;

bool GEMenuItemSprite::initWithNormalSprite(GENode* normal, GENode* selected, GENode* disabled, GEObject* target,
                                            SEL_MenuHandler selector) {
    initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (m_pNormalImage != nullptr) {
        setContentSize(m_pNormalImage->getContentSize());
    }
    return true;
}

GENode* GEMenuItemSprite::getNormalImage() {
    return m_pNormalImage;
}

GENode* GEMenuItemSprite::getSelectedImage() {
    return m_pSelectedImage;
}

GENode* GEMenuItemSprite::getDisabledImage() {
    return m_pDisabledImage;
}

void GEMenuItemSprite::replaceImage(GENode** slot, GENode* image, int tag) {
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
    if (image == m_pNormalImage) {
        return;
    }
    replaceImage(&m_pNormalImage, image, kNormalTag);
    if (image != nullptr) {
        setContentSize(image->getContentSize());
    }
    updateImagesVisibility();
}

void GEMenuItemSprite::setSelectedImage(GENode* image) {
    if (image != nullptr && image == m_pNormalImage) {
        return;
    }
    if (image == m_pSelectedImage) {
        return;
    }
    replaceImage(&m_pSelectedImage, image, kSelectedTag);
    updateImagesVisibility();
}

void GEMenuItemSprite::setDisabledImage(GENode* image) {
    if (image != nullptr && image == m_pNormalImage) {
        return;
    }
    if (image == m_pDisabledImage) {
        return;
    }
    replaceImage(&m_pDisabledImage, image, kDisabledTag);
    updateImagesVisibility();
}

void GEMenuItemSprite::setColor(const Color3B& color) {
    for (GENode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage}) {
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(image)) {
            rgba->setColor(color);
        }
    }
}

Color3B GEMenuItemSprite::getColor() {
    auto* rgba = dynamic_cast<GERGBAProtocol*>(m_pNormalImage);
    return rgba != nullptr ? rgba->getColor() : kColor3BWhite;
}

void GEMenuItemSprite::setOpacity(unsigned char opacity) {
    for (GENode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage}) {
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(image)) {
            rgba->setOpacity(opacity);
        }
    }
}

unsigned char GEMenuItemSprite::getOpacity() {
    auto* rgba = dynamic_cast<GERGBAProtocol*>(m_pNormalImage);
    return rgba != nullptr ? rgba->getOpacity() : 255;
}

void GEMenuItemSprite::setOpacityModifyRGB(bool) {}

bool GEMenuItemSprite::isOpacityModifyRGB() {
    return false;
}

void GEMenuItemSprite::selected() {
    GEMenuItem::selected();
    if (m_pNormalImage == nullptr) {
        return;
    }
    show(m_pDisabledImage, false);
    if (m_pSelectedImage != nullptr) {
        m_pNormalImage->setVisible(false);
        m_pSelectedImage->setVisible(true);
    } else {
        m_pNormalImage->setVisible(true);
    }
}

void GEMenuItemSprite::unselected() {
    GEMenuItem::unselected();
    if (m_pNormalImage == nullptr) {
        return;
    }
    m_pNormalImage->setVisible(true);
    show(m_pSelectedImage, false);
    show(m_pDisabledImage, false);
}

void GEMenuItemSprite::setEnabled(bool enabled) {
    if (m_bEnabled != enabled) {
        GEMenuItem::setEnabled(enabled);
        updateImagesVisibility();
    }
}

void GEMenuItemSprite::updateImagesVisibility() {
    if (m_bEnabled) {
        show(m_pNormalImage, true);
        show(m_pSelectedImage, false);
        show(m_pDisabledImage, false);
    } else if (m_pDisabledImage != nullptr) {
        show(m_pNormalImage, false);
        show(m_pSelectedImage, false);
        m_pDisabledImage->setVisible(true);
    } else {
        show(m_pNormalImage, true);
        show(m_pSelectedImage, false);
    }
}

}  // namespace engine
