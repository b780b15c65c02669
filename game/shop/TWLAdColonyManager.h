#pragma once

// Stand-in for the game's video-ad manager until the game's own class takes
// its place. There is no video-ad service on this platform: init is counted
// and no video ever becomes available.
class TWLAdColonyManager {
public:
    // The instance, or null before the platform delegate made it.
    static TWLAdColonyManager* sharedInstance();
    // Made once at launch; lives until the process ends.
    static TWLAdColonyManager* create();

    void init() { ++m_initCalls; }
    int initCalls() const { return m_initCalls; }

private:
    TWLAdColonyManager() = default;

    int m_initCalls = 0;
};
