#pragma once

#include <functional>

namespace engine {

// Paces the frame loop at the display's refresh rate without spinning. When
// the buffer swap waits for the display (vsync), a refresh that presented a
// frame has been paced by the swap; every other refresh (no vsync, as under
// Xvfb, or a refresh the director skipped) sleeps until its time has come.
class RefreshPacer {
public:
    static constexpr double kRefreshPeriod = 1.0 / 60.0;

    // Seconds on a steady clock.
    using Clock = std::function<double()>;
    using Sleeper = std::function<void(double seconds)>;

    // Empty functions use the steady clock and the thread's sleep.
    RefreshPacer(bool vsync, Clock clock = {}, Sleeper sleeper = {});

    // Called after each refresh's work; presented tells whether a frame was swapped.
    void endRefresh(bool presented);

private:
    double now() const;

    bool m_vsync;
    Clock m_clock;
    Sleeper m_sleeper;
    double m_lastRefresh;
};

}  // namespace engine
