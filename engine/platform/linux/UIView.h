#pragma once

#include <vector>

#include "engine/core/GERect.h"
#include "engine/platform/linux/UIResponder.h"

namespace engine {

// A rectangle of the screen that may hold other views. Views do not own one
// another: each side lets go of the other when it goes away.
class UIView : public UIResponder {
public:
    explicit UIView(const GERect& frame = GERect());
    ~UIView() override;

    // The platform's class name, which code may look views up by.
    virtual const char* className() const { return "UIView"; }

    const GERect& frame() const { return m_frame; }
    virtual void setFrame(const GERect& frame) { m_frame = frame; }
    // The frame's size at the origin.
    GERect bounds() const { return GERect(0.0f, 0.0f, m_frame.size.width, m_frame.size.height); }

    // A view that has another superview leaves it first.
    void addSubview(UIView* view);
    void removeFromSuperview();
    UIView* superview() const { return m_superview; }
    const std::vector<UIView*>& subviews() const { return m_subviews; }

private:
    GERect m_frame;
    UIView* m_superview = nullptr;
    std::vector<UIView*> m_subviews;
};

}  // namespace engine
