#pragma once

#include <cstddef>

namespace engine {

// What the platform's input and window events become: touches in view points
// (with small stable identities), the back and menu keys, keyboard text, and
// the application's life-cycle events in the order a phone sends them.
class PlatformEventSink {
public:
    virtual ~PlatformEventSink() = default;

    virtual void touchesBegan(int count, const int ids[], const float xs[], const float ys[]) = 0;
    virtual void touchesMoved(int count, const int ids[], const float xs[], const float ys[]) = 0;
    virtual void touchesEnded(int count, const int ids[], const float xs[], const float ys[]) = 0;
    virtual void touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) = 0;

    virtual void backKeyPressed() = 0;
    virtual void menuKeyPressed() = 0;

    // Keyboard text for whoever holds the keyboard: committed UTF-8 (Return
    // is a line feed), a delete of the character before the caret, and the
    // text an input method is still composing (empty when it stops).
    virtual void insertText(const char* text, std::size_t length) = 0;
    virtual void deleteBackward() = 0;
    virtual void setMarkedText(const char* text) = 0;

    virtual void applicationWillResignActive() = 0;
    virtual void applicationDidBecomeActive() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void applicationWillTerminate() = 0;
    virtual void applicationDidReceiveMemoryWarning() = 0;
};

}  // namespace engine
