/*
 * Keeps one keyboard whose visibility flag gates paired will/did notifications, which go to
 * registered observers in registration order. It turns the window's text input on at show and off
 * at hide before observers hear of it.
 */
#include "engine/platform/linux/UIKeyboard.h"

#include <algorithm>

namespace engine {

UIKeyboard& UIKeyboard::sharedKeyboard() {
    static UIKeyboard keyboard;
    return keyboard;
}

void UIKeyboard::addObserver(UIKeyboardObserver* observer) {
    // Null observers and ones already registered are ignored, so each is told once per
    // notification.
    if (observer != nullptr && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) {
        m_observers.push_back(observer);
    }
}

void UIKeyboard::removeObserver(UIKeyboardObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void UIKeyboard::show() {
    if (m_visible) {
        return;
    }
    m_visible = true;
    if (m_textInputSwitch) {
        m_textInputSwitch(true);
    }
    postBoth(UIKeyboardNotification::WillShow, UIKeyboardNotification::DidShow);
}

void UIKeyboard::hide() {
    if (!m_visible) {
        return;
    }
    m_visible = false;
    if (m_textInputSwitch) {
        m_textInputSwitch(false);
    }
    postBoth(UIKeyboardNotification::WillHide, UIKeyboardNotification::DidHide);
}

void UIKeyboard::postBoth(UIKeyboardNotification::Name first, UIKeyboardNotification::Name second) {
    // Both notifications carry the same default frames and duration; only the name changes.
    UIKeyboardNotification notification;
    notification.name = first;
    post(notification);
    notification.name = second;
    post(notification);
}

void UIKeyboard::post(const UIKeyboardNotification& notification) {
    // An observer may come or go while the others are told.
    const std::vector<UIKeyboardObserver*> observers = m_observers;
    for (UIKeyboardObserver* observer : observers) {
        // An observer removed by an earlier one during this round is skipped; one added during it
        // waits for the next post.
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
            observer->onUIKeyboardNotification(notification);
        }
    }
}

void UIKeyboard::setTextInputSwitch(std::function<void(bool)> textInputSwitch) {
    m_textInputSwitch = std::move(textInputSwitch);
}

}  // namespace engine
