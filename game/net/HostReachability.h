#pragma once

#include <memory>
#include <string>

#include "engine/core/GEObject.h"

// Watches whether a host accepts TCP connections: "name" (port 80) or
// "name:port". While its notifier runs it probes the host now and then on a
// helper thread (name lookups and connections may take seconds) and, on the
// main thread, posts a change notification to every observer whenever the
// status changes. Until the first probe has answered the status is unknown.
class HostReachability : public engine::GEObject {
public:
    enum class Status { Unknown, NotReachable, Reachable };

    static constexpr float kDefaultPollInterval = 2.0f;
    static constexpr int kProbeTimeoutMilliseconds = 2000;

    // Receives the change notifications of every watcher.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void reachabilityChanged(HostReachability* sender) = 0;
    };
    static void addObserver(Observer* observer);

    // Autoreleased; its notifier is not running yet.
    static HostReachability* reachabilityWithHostName(const std::string& host);
    ~HostReachability() override;

    // Probes at once, then every poll interval after the previous answer.
    // False when the host text cannot be watched.
    bool startNotifier();
    // No further notifications; a probe still running is left to end alone.
    void stopNotifier();
    bool isNotifierRunning() const { return m_running; }

    Status currentReachabilityStatus() const { return m_status; }
    const std::string& getHostName() const { return m_host; }
    void setPollInterval(float seconds) { m_pollInterval = seconds; }

    // Scheduled while the notifier runs: takes a probe's answer, starts the next.
    void update(float dt) override;

    // Whether a TCP connection to the host and port opens within the time-out.
    static bool canConnect(const std::string& name, const std::string& port, int timeoutMilliseconds);

    HostReachability(const HostReachability&) = delete;
    HostReachability& operator=(const HostReachability&) = delete;

private:
    explicit HostReachability(const std::string& host);
    void startProbe();

    struct Probe;

    std::string m_host;
    std::string m_name;
    std::string m_port;
    Status m_status = Status::Unknown;
    bool m_running = false;
    float m_pollInterval = kDefaultPollInterval;
    float m_sinceLastAnswer = 0.0f;
    // Shared with the helper thread of the probe under way, if any.
    std::shared_ptr<Probe> m_probe;
};

