#pragma once

#include "engine/platform/linux/PlatformEventSink.h"

class AppController;

// Where the window's events go: touches to the GL view's touch slots and on
// to the director's touch dispatcher, the back and menu keys to the keypad
// dispatcher, life-cycle events to the application delegate.
class AppEventRouter : public engine::PlatformEventSink {
public:
    explicit AppEventRouter(AppController& controller) : m_controller(controller) {}

    void touchesBegan(int count, const int ids[], const float xs[], const float ys[]) override;
    void touchesMoved(int count, const int ids[], const float xs[], const float ys[]) override;
    void touchesEnded(int count, const int ids[], const float xs[], const float ys[]) override;
    void touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) override;
    void backKeyPressed() override;
    void menuKeyPressed() override;
    void insertText(const char* text, std::size_t length) override;
    void deleteBackward() override;
    void setMarkedText(const char* text) override;
    void applicationWillResignActive() override;
    void applicationDidBecomeActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;
    void applicationDidReceiveMemoryWarning() override;

private:
    AppController& m_controller;
};
