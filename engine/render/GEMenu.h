#pragma once

#include <initializer_list>

#include "engine/core/GELayer.h"
#include "engine/render/GEProtocols.h"

namespace engine {

class GEArray;
class GEMenuItem;

// A layer of menu items that follows one touch at a time: the item under the
// finger shows selected, and lifting the finger on an item activates it. It
// takes touches before plain layers and hides the ones it claims from them.
class GEMenu : public GELayer, public GERGBAProtocol {
public:
    static constexpr int kHandlerPriority = -128;

    enum State {
        kStateWaiting = 0,
        kStateTrackingTouch = 1,
    };

    GEMenu();
    ~GEMenu() override;

    // The items up to the first null; none makes an empty menu.
    template <typename... Items>
    static GEMenu* create(Items... items) {
        return createWithList({static_cast<GEMenuItem*>(items)...});
    }
    static GEMenu* createWithList(std::initializer_list<GEMenuItem*> items);
    static GEMenu* createWithArray(GEArray* items);
    bool initWithArray(GEArray* items);

    Color3B getColor() override;
    void setColor(const Color3B& color) override;
    unsigned char getOpacity() override;
    void setOpacity(unsigned char opacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override;
    virtual bool isEnabled();
    virtual void setEnabled(bool enabled);

    void addChild(GENode* child) override;
    void addChild(GENode* child, int zOrder) override;
    void addChild(GENode* child, int zOrder, int tag) override;
    void onExit() override;
    // Targeted and swallowing, at the handler priority.
    void registerWithTouchDispatcher() override;
    int getHandlerPriority() const { return m_handlerPriority; }
    // Kept by the menu, so every later registration (entering the scene,
    // restoring suspended input) uses it; a menu on the dispatcher moves now,
    // also from inside a press, and a press it holds is over.
    void setHandlerPriority(int priority);
    bool touchBegan(GETouch* touch, void* event) override;
    void touchMoved(GETouch* touch, void* event) override;
    void touchEnded(GETouch* touch, void* event) override;
    void touchCancelled(GETouch* touch, void* event) override;

    State getState() const { return m_state; }
    GEMenuItem* getSelectedItem() const { return m_selectedItem; }

protected:
    // The first visible, enabled item under the touch, bounds included.
    GEMenuItem* itemForTouch(GETouch* touch);

    Color3B m_color;
    unsigned char m_opacity;
    bool m_enabled;
    State m_state;
    GEMenuItem* m_selectedItem;
    int m_handlerPriority;
};

}  // namespace engine
