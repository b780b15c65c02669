#pragma once

#include "engine/core/GERect.h"

namespace engine {

// Where the keyboard is and how long it takes to get there, in GL points.
struct GEIMEKeyboardNotificationInfo {
    GERect begin;
    GERect end;
    float duration = 0.0f;
};

// Something that can take keyboard text. It is known to the IME dispatcher
// for as long as it lives; only one at a time is attached and gets the text.
class GEIMEDelegate {
public:
    virtual ~GEIMEDelegate();

    // Ask the dispatcher; they return its answer.
    virtual bool attachWithIME();
    virtual bool detachWithIME();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    // text holds length bytes of UTF-8, not necessarily terminated.
    virtual void insertText(const char* /*text*/, int /*length*/) {}
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return nullptr; }

    virtual void keyboardWillShow(GEIMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardDidShow(GEIMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardWillHide(GEIMEKeyboardNotificationInfo& /*info*/) {}
    virtual void keyboardDidHide(GEIMEKeyboardNotificationInfo& /*info*/) {}

protected:
    GEIMEDelegate();
    GEIMEDelegate(const GEIMEDelegate& other);
    GEIMEDelegate& operator=(const GEIMEDelegate&) { return *this; }
};

}  // namespace engine
