#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class DisplayRunLoop;

// A callback tied to the display's refresh: scheduled on a run loop, it fires
// on every frameInterval-th refresh until it is invalidated. The run loop
// keeps it alive while it is scheduled, so a link may be replaced from inside
// its own callback.
class CADisplayLink : public std::enable_shared_from_this<CADisplayLink> {
public:
    using Target = std::function<void()>;

    static std::shared_ptr<CADisplayLink> displayLinkWithTarget(Target target);

    // Refreshes per call; values below 1 mean every refresh.
    void setFrameInterval(int frameInterval);
    int frameInterval() const { return m_frameInterval; }

    void addToRunLoop(DisplayRunLoop& runLoop);
    // Takes the link off its run loop; it never fires again.
    void invalidate();

    // One display refresh; fires the target when its turn has come.
    void refresh();

    explicit CADisplayLink(Target target);

private:
    Target m_target;
    int m_frameInterval;
    int m_refreshesSinceFire;
    bool m_valid;
    DisplayRunLoop* m_runLoop;
};

// The run loop that the display refreshes drive: the frame loop calls
// refresh() once per refresh, and every scheduled link gets it.
class DisplayRunLoop {
public:
    static DisplayRunLoop& mainRunLoop();

    void addLink(std::shared_ptr<CADisplayLink> link);
    void removeLink(const CADisplayLink* link);
    // One display refresh: the tasks waiting for it, then every link
    // scheduled when it starts.
    void refresh();
    // Runs the task at the start of the next refresh (a delay of zero).
    void performAfterZeroDelay(std::function<void()> task);
    std::size_t linkCount() const { return m_links.size(); }

private:
    std::vector<std::shared_ptr<CADisplayLink>> m_links;
    // The links of the refresh under way, kept so a refresh allocates nothing.
    std::vector<std::shared_ptr<CADisplayLink>> m_refreshing;
    std::vector<std::function<void()>> m_tasks;
};

}  // namespace engine
