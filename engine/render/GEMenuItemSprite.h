#pragma once

#include "engine/render/GEMenuItem.h"
#include "engine/render/GEProtocols.h"

namespace engine {

// A menu item of up to three images: normal, selected and disabled. Each is
// a child of the item while it is set; only the one fitting the state shows.
class GEMenuItemSprite : public GEMenuItem, public GERGBAProtocol {
public:
    static constexpr int kNormalTag = 1;
    static constexpr int kSelectedTag = 2;
    static constexpr int kDisabledTag = 3;

    GEMenuItemSprite();
    ~GEMenuItemSprite() override;

    bool initWithNormalSprite(GENode* normal, GENode* selected, GENode* disabled, GEObject* target,
                              SEL_MenuHandler selector);

    virtual GENode* getNormalImage();
    virtual void setNormalImage(GENode* image);
    virtual GENode* getSelectedImage();
    virtual void setSelectedImage(GENode* image);
    virtual GENode* getDisabledImage();
    virtual void setDisabledImage(GENode* image);
    void setColor(const Color3B& color) override;
    Color3B getColor() override;
    void setOpacity(unsigned char opacity) override;
    unsigned char getOpacity() override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override;
    virtual void updateImagesVisibility();

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    GENode* m_normalImage;
    GENode* m_selectedImage;
    GENode* m_disabledImage;

private:
    // Puts the image in place of the old one under the tag; the normal image
    // itself is refused as a selected or disabled image.
    void replaceImage(GENode** slot, GENode* image, int tag);
};

}  // namespace engine
