#pragma once

#include "engine/core/GELayer.h"
#include "engine/extensions/GEInvocation.h"
#include "engine/render/GEProtocols.h"

namespace engine {
class GEArray;
class GEDictionary;
class GETouch;
}  // namespace engine

namespace engine::extension {

constexpr GEControlEvent kControlEventTouchDown = 1 << 0;
constexpr GEControlEvent kControlEventTouchDragInside = 1 << 1;
constexpr GEControlEvent kControlEventTouchDragOutside = 1 << 2;
constexpr GEControlEvent kControlEventTouchDragEnter = 1 << 3;
constexpr GEControlEvent kControlEventTouchDragExit = 1 << 4;
constexpr GEControlEvent kControlEventTouchUpInside = 1 << 5;
constexpr GEControlEvent kControlEventTouchUpOutside = 1 << 6;
constexpr GEControlEvent kControlEventTouchCancel = 1 << 7;
constexpr GEControlEvent kControlEventValueChanged = 1 << 8;
constexpr int kControlEventTotalNumber = 9;

// The per-state tables of a button are keyed by these values.
constexpr int kControlStateNormal = 1;
constexpr int kControlStateHighlighted = 2;
constexpr int kControlStateDisabled = 4;

// Base of the touchable widgets: claims touches as a targeted, swallowing
// handler, keeps an enabled/selected/highlighted look, hands colour and
// opacity to its children and calls the handlers registered per event.
class GEControl : public GELayer, public GERGBAProtocol {
public:
    GEControl();
    ~GEControl() override;

    unsigned char getOpacity() override;
    void setOpacity(unsigned char opacity) override;
    Color3B getColor() override;
    void setColor(const Color3B& color) override;
    bool isOpacityModifyRGB() override;
    void setOpacityModifyRGB(bool modify) override;
    virtual int getDefaultTouchPriority();
    virtual void setDefaultTouchPriority(int priority);
    virtual int getState();
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled();
    virtual void setSelected(bool selected);
    virtual bool isSelected();
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted();
    // Subclasses refresh their look here.
    virtual void needsLayout();
    bool init() override;
    // Every handler of every event bit in the mask, bits in ascending order,
    // handlers in the order they were added.
    virtual void sendActionsForEvents(GEControlEvent controlEvents);
    virtual void addTargetAction(GEObject* target, SEL_ControlHandler action, GEControlEvent controlEvents);
    // A null target or handler matches any; both null empties the lists.
    virtual void removeTargetAction(GEObject* target, SEL_ControlHandler action, GEControlEvent controlEvents);
    // The touch in this control's own space.
    virtual GEPoint getTouchLocation(GETouch* touch);
    // Whether the touch falls on the bounding box, edges included.
    virtual bool isTouchInside(GETouch* touch);

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;

protected:
    // The list of one event bit, made (and kept) on first look-up.
    GEArray* dispatchListForEvent(GEControlEvent controlEvent);
    void removeTargetActionForEvent(GEObject* target, SEL_ControlHandler action, GEControlEvent controlEvent);

    unsigned char m_opacity;
    Color3B m_color;
    bool m_opacityModifyRGB;
    int m_defaultTouchPriority;
    int m_state;
    bool m_enabled;
    bool m_selected;
    bool m_highlighted;
    GEDictionary* m_dispatchTable;
};

}  // namespace engine::extension
