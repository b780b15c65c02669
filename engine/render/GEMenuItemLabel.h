#pragma once

#include "engine/render/GEMenuItem.h"
#include "engine/render/GEProtocols.h"

namespace engine {

// A menu item showing a label: it zooms while selected and greys out while disabled.
class GEMenuItemLabel : public GEMenuItem, public GERGBAProtocol {
public:
    // The tag of the zoom action, so a second press can find the running one.
    static constexpr int kZoomActionTag = static_cast<int>(0xC0C05002u);

    GEMenuItemLabel();
    ~GEMenuItemLabel() override;

    virtual Color3B getDisabledColor();
    virtual void setDisabledColor(const Color3B& color);
    virtual GENode* getLabel();
    // The label becomes a child; the item takes its size.
    virtual void setLabel(GENode* label);
    void setOpacity(unsigned char opacity) override;
    unsigned char getOpacity() override;
    void setColor(const Color3B& color) override;
    Color3B getColor() override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    float getRestScale() const { return m_originalScale; }

protected:
    Color3B m_disabledColor;
    GENode* m_label;
    Color3B m_colorBackup;
    float m_originalScale;
};

}  // namespace engine
