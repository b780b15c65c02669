/*
 * Drives callbacks from display refreshes. DisplayRunLoop::refresh, called once per refresh, first
 * runs the zero-delay tasks queued before it started. It then refreshes each link scheduled at
 * that moment. A link fires its target once every frameInterval refreshes. While scheduled, the
 * run loop owns the link by shared_ptr, and the link holds a raw pointer back that invalidate uses
 * to leave.
 */
#include "engine/platform/linux/CADisplayLink.h"

#include <algorithm>
#include <utility>

namespace engine {

std::shared_ptr<CADisplayLink> CADisplayLink::displayLinkWithTarget(Target target) {
    return std::make_shared<CADisplayLink>(std::move(target));
}

CADisplayLink::CADisplayLink(Target target)
    : m_target(std::move(target)), m_frameInterval(1), m_refreshesSinceFire(0), m_valid(true), m_runLoop(nullptr) {}

void CADisplayLink::setFrameInterval(int frameInterval) {
    // A value of 0 or less becomes 1, which means every refresh.
    m_frameInterval = std::max(frameInterval, 1);
}

void CADisplayLink::addToRunLoop(DisplayRunLoop& runLoop) {
    // A link joins at most one run loop, and an invalidated link never rejoins.
    if (!m_valid || m_runLoop != nullptr) {
        return;
    }
    m_runLoop = &runLoop;
    runLoop.addLink(shared_from_this());
}

void CADisplayLink::invalidate() {
    m_valid = false;
    if (m_runLoop != nullptr) {
        DisplayRunLoop* runLoop = m_runLoop;
        m_runLoop = nullptr;
        runLoop->removeLink(this);
    }
}

void CADisplayLink::refresh() {
    if (!m_valid) {
        return;
    }
    // With an interval of 3, refreshes 1 and 2 return; the third fires and resets the count.
    if (++m_refreshesSinceFire < m_frameInterval) {
        return;
    }
    m_refreshesSinceFire = 0;
    if (m_target) {
        m_target();
    }
}

DisplayRunLoop& DisplayRunLoop::mainRunLoop() {
    static DisplayRunLoop runLoop;
    return runLoop;
}

void DisplayRunLoop::addLink(std::shared_ptr<CADisplayLink> link) {
    m_links.push_back(std::move(link));
}

void DisplayRunLoop::removeLink(const CADisplayLink* link) {
    m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                                 [link](const std::shared_ptr<CADisplayLink>& held) { return held.get() == link; }),
                  m_links.end());
}

void DisplayRunLoop::performAfterZeroDelay(std::function<void()> task) {
    if (task) {
        m_tasks.push_back(std::move(task));
    }
}

void DisplayRunLoop::refresh() {
    // A task queued by a task waits for the next refresh.
    std::vector<std::function<void()>> tasks;
    tasks.swap(m_tasks);
    for (const std::function<void()>& task : tasks) {
        task();
    }
    // A callback may replace links; the copy keeps this refresh's links alive
    // and lets a link added now wait for the next refresh.
    std::vector<std::shared_ptr<CADisplayLink>> links;
    // Borrows m_refreshing's storage; it is cleared and swapped back afterwards, keeping its
    // capacity for the next refresh.
    links.swap(m_refreshing);
    links.assign(m_links.begin(), m_links.end());
    for (const std::shared_ptr<CADisplayLink>& link : links) {
        link->refresh();
    }
    links.clear();
    links.swap(m_refreshing);
}

}  // namespace engine
