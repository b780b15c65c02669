#pragma once

#include <functional>
#include <memory>

namespace engine {

class CADisplayLink;

// Drives the director from the display: a display link that calls the
// director's main loop every interval-th refresh of a 60 Hz display.
class GEDirectorCaller {
public:
    static constexpr double kRefreshesPerSecond = 60.0;

    static GEDirectorCaller* sharedDirectorCaller();
    // Forgets the shared caller and its display link (the view's end).
    static void destroy();

    // Replaces the display link by one at the current interval.
    void startMainLoop();
    // interval := seconds x 60, truncated toward zero; then a new display link.
    void setAnimationInterval(double seconds);
    // One frame of the director.
    void doCaller();

    int getInterval() const { return m_interval; }
    void setInterval(int interval) { m_interval = interval; }
    CADisplayLink* getDisplayLink() const { return m_displayLink.get(); }

    // What a frame runs; the director's main loop unless tests put their own.
    using FrameAction = std::function<void()>;
    void setFrameAction(FrameAction action) { m_frameAction = std::move(action); }

    // Display refreshes per frame for an interval in seconds.
    static int refreshesForInterval(double seconds);

    GEDirectorCaller();
    ~GEDirectorCaller();
    GEDirectorCaller(const GEDirectorCaller&) = delete;
    GEDirectorCaller& operator=(const GEDirectorCaller&) = delete;

private:
    void invalidateDisplayLink();
    void scheduleDisplayLink();

    std::shared_ptr<CADisplayLink> m_displayLink;
    int m_interval;
    FrameAction m_frameAction;
};

}  // namespace engine
