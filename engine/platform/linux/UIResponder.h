#pragma once

#include <cstddef>

namespace engine {

// Something that can hold the keyboard. At most one responder is first at a
// time; it gets what is typed, and the keyboard is up while there is one.
class UIResponder {
public:
    UIResponder() = default;
    // A first responder going away takes the keyboard down with it.
    virtual ~UIResponder();

    static UIResponder* firstResponder();

    virtual bool canBecomeFirstResponder() { return false; }
    // The current first responder has to give up its place first.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder() == this; }

    // Key input. text holds length bytes of UTF-8, not necessarily terminated.
    virtual void insertText(const char* /*text*/, std::size_t /*length*/) {}
    virtual void deleteBackward() {}
    // Text the input method is still composing; empty when it has none.
    virtual void setMarkedText(const char* /*text*/) {}
    virtual void unmarkText() {}
    virtual bool hasText() { return false; }

    UIResponder(const UIResponder&) = delete;
    UIResponder& operator=(const UIResponder&) = delete;
};

}  // namespace engine
