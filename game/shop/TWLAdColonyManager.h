#pragma once

// Stand-in for the game's video-ad manager (the shop's reward facade) until
// the shop's own class takes its place: init configures the video service
// through the advertising glue and is counted.
class TWLAdColonyManager {
public:
    // The instance, or null before the platform delegate made it.
    static TWLAdColonyManager* sharedInstance();
    // Made once at launch; lives until the process ends.
    static TWLAdColonyManager* create();

    void init();
    int initCalls() const { return m_initCalls; }

private:
    TWLAdColonyManager() = default;

    int m_initCalls = 0;
};
