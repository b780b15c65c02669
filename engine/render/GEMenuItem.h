#pragma once

#include "engine/core/GENode.h"

namespace engine {

// A member function of a menu item's target, handed the item that was activated.
using SEL_MenuHandler = void (GEObject::*)(GEObject*);

template <typename Class>
SEL_MenuHandler menu_selector(void (Class::*method)(GEObject*)) {
    return static_cast<SEL_MenuHandler>(method);
}

// A button of a menu: selected while a finger is on it, activated when the
// finger is lifted on it, which calls the target's selector.
class GEMenuItem : public GENode {
public:
    GEMenuItem();
    ~GEMenuItem() override;

    bool initWithTarget(GEObject* target, SEL_MenuHandler selector);
    void setTarget(GEObject* target, SEL_MenuHandler selector);
    // The item's box in its parent's space.
    GERect rect();

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    // No script engine exists: the handler is kept at 0.
    virtual void registerScriptTapHandler(int handler);
    virtual void unregisterScriptTapHandler();
    virtual bool isEnabled();
    virtual void setEnabled(bool enabled);
    virtual bool isSelected();

protected:
    bool m_selected;
    bool m_enabled;
    GEObject* m_listener;
    SEL_MenuHandler m_selector;
    int m_scriptTapHandler;
};

}  // namespace engine
