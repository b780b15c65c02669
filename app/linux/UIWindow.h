#pragma once

#include "engine/core/GERect.h"

class RootViewController;

// The application's window as the delegate sees it: bounds, a root view
// controller, and whether it was shown. What appears on the screen is the GL
// view's own window.
class UIWindow {
public:
    explicit UIWindow(const engine::GERect& bounds) : m_bounds(bounds) {}

    const engine::GERect& bounds() const { return m_bounds; }
    RootViewController* rootViewController() const { return m_rootViewController; }
    void setRootViewController(RootViewController* controller) { m_rootViewController = controller; }
    void makeKeyAndVisible() { m_keyAndVisible = true; }
    bool isKeyAndVisible() const { return m_keyAndVisible; }

private:
    engine::GERect m_bounds;
    RootViewController* m_rootViewController = nullptr;
    bool m_keyAndVisible = false;
};
