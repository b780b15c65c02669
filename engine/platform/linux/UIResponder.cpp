/*
 * Tracks the single first responder in a file-local pointer and ties the shared keyboard to it:
 * gaining a responder shows the keyboard, and losing one hides it.
 */
#include "engine/platform/linux/UIResponder.h"

#include "engine/platform/linux/UIKeyboard.h"

namespace engine {

namespace {
UIResponder* s_firstResponder = nullptr;
}  // namespace

UIResponder::~UIResponder() {
    if (s_firstResponder == this) {
        s_firstResponder = nullptr;
        UIKeyboard::sharedKeyboard().hide();
    }
}

UIResponder* UIResponder::firstResponder() {
    return s_firstResponder;
}

bool UIResponder::becomeFirstResponder() {
    if (isFirstResponder()) {
        return true;
    }
    if (!canBecomeFirstResponder()) {
        return false;
    }
    // If the current one refuses, nothing changes; with the base resign, observers see the hide
    // and then the show.
    if (s_firstResponder != nullptr && !s_firstResponder->resignFirstResponder()) {
        return false;
    }
    s_firstResponder = this;
    UIKeyboard::sharedKeyboard().show();
    return true;
}

bool UIResponder::resignFirstResponder() {
    if (!isFirstResponder()) {
        return true;
    }
    s_firstResponder = nullptr;
    UIKeyboard::sharedKeyboard().hide();
    return true;
}

}  // namespace engine
