#pragma once

#include <functional>
#include <vector>

#include "engine/core/GERect.h"

namespace engine {

// What the keyboard tells the application when it comes and goes. Frames are
// in screen points, as a phone gives them.
struct UIKeyboardNotification {
    enum Name { WillShow, DidShow, WillHide, DidHide };
    Name name = WillShow;
    GERect frameBegin;
    GERect frameEnd;
    float animationDuration = 0.0f;
};

class UIKeyboardObserver {
public:
    virtual ~UIKeyboardObserver() = default;
    virtual void onUIKeyboardNotification(const UIKeyboardNotification& notification) = 0;
};

// The keyboard. A desktop's keyboard is on the desk, not on the screen: it
// covers nothing (its frames are empty) and appears at once, but it comes and
// goes with a first responder as a phone's does, and only while it is up does
// the window deliver typed text.
class UIKeyboard {
public:
    static UIKeyboard& sharedKeyboard();

    void addObserver(UIKeyboardObserver* observer);
    void removeObserver(UIKeyboardObserver* observer);

    // Will-show and did-show (will-hide and did-hide); nothing when it is
    // already up (down).
    void show();
    void hide();
    bool isVisible() const { return m_visible; }

    // Tells every observer, in the order they came.
    void post(const UIKeyboardNotification& notification);

    // Turns the window's text input on and off; unset without a window.
    void setTextInputSwitch(std::function<void(bool)> textInputSwitch);

    UIKeyboard(const UIKeyboard&) = delete;
    UIKeyboard& operator=(const UIKeyboard&) = delete;

private:
    UIKeyboard() = default;
    void postBoth(UIKeyboardNotification::Name first, UIKeyboardNotification::Name second);

    std::vector<UIKeyboardObserver*> m_observers;
    std::function<void(bool)> m_textInputSwitch;
    bool m_visible = false;
};

}  // namespace engine
