#pragma once

namespace engine {

// What the platform's input and window events become: touches in view points
// (with small stable identities), the back and menu keys, and the
// application's life-cycle events in the order a phone sends them.
class PlatformEventSink {
public:
    virtual ~PlatformEventSink() = default;

    virtual void touchesBegan(int count, const int ids[], const float xs[], const float ys[]) = 0;
    virtual void touchesMoved(int count, const int ids[], const float xs[], const float ys[]) = 0;
    virtual void touchesEnded(int count, const int ids[], const float xs[], const float ys[]) = 0;
    virtual void touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) = 0;

    virtual void backKeyPressed() = 0;
    virtual void menuKeyPressed() = 0;

    virtual void applicationWillResignActive() = 0;
    virtual void applicationDidBecomeActive() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void applicationWillTerminate() = 0;
    virtual void applicationDidReceiveMemoryWarning() = 0;
};

}  // namespace engine
