/*
 * Probes, off the main thread, whether a host accepts TCP connections, and reports changes on the
 * main thread. startNotifier schedules update with the director's scheduler and starts a probe.
 * Each probe runs canConnect on a detached thread, which writes its answer into a shared Probe
 * under that probe's mutex. update, called every frame, picks up a finished answer and drops the
 * probe, then starts the next one after m_pollInterval seconds. Only a change of status reaches
 * the observers in the shared static list. stopNotifier drops the current probe, so a late answer
 * is never read.
 */
#include "game/net/HostReachability.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "engine/platform/GELog.h"

namespace {

// Built on first use and shared by every watcher; addObserver keeps each observer in it at most
// once.
std::vector<HostReachability::Observer*>& observers() {
    static std::vector<HostReachability::Observer*> list;
    return list;
}

// Closes the socket when it goes.
class Socket {
public:
    // Owns the descriptor; a -1 from a failed socket() is held but never closed.
    explicit Socket(int descriptor) : m_descriptor(descriptor) {}
    ~Socket() {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Lets unique_ptr hand the getaddrinfo list back to freeaddrinfo on every return path of
// canConnect.
struct AddressListDeleter {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

// Connects on a non-blocking socket. An immediate success counts. EINPROGRESS waits for
// writability until the deadline, and SO_ERROR then tells whether the connection opened. Any other
// error, a passed deadline or a poll that does not report exactly one ready descriptor gives
// false.
bool connectsWithin(const addrinfo* address, std::chrono::steady_clock::time_point deadline) {
    Socket socket(::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                           address->ai_protocol));
    if (socket.get() < 0) {
        return false;
    }
    if (::connect(socket.get(), address->ai_addr, address->ai_addrlen) == 0) {
        return true;
    }
    if (errno != EINPROGRESS) {
        return false;
    }
    // Time left until a deadline shared by all addresses of one lookup, so slow addresses together
    // still stop at the time-out: with 2000 ms in all and a first address that took 1500 ms, the
    // next waits at most 500 ms.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd waiting{socket.get(), POLLOUT, 0};
    if (left <= 0 || ::poll(&waiting, 1, static_cast<int>(left)) != 1) {
        return false;
    }
    // Writability alone is not success, because a refused connection also wakes poll; SO_ERROR
    // holds that error.
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

}  // namespace

// What the helper thread of one probe hands back.
struct HostReachability::Probe {
    std::mutex mutex;
    bool done = false;
    bool reachable = false;
};

void HostReachability::addObserver(Observer* observer) {
    if (std::find(observers().begin(), observers().end(), observer) == observers().end()) {
        observers().push_back(observer);
    }
}

HostReachability* HostReachability::reachabilityWithHostName(const std::string& host) {
    auto* watcher = new HostReachability(host);
    watcher->autorelease();
    return watcher;
}

HostReachability::HostReachability(const std::string& host) : m_host(host) {
    // "name:port", or a name alone for the HTTP port.
    const std::size_t colon = host.rfind(':');
    // rfind takes the last colon: "host:8080" gives name "host" and port "8080". Without a colon,
    // substr(0, npos) is the whole text and the port is 80. A trailing colon leaves the port
    // empty, which startNotifier refuses.
    m_name = host.substr(0, colon);
    m_port = colon == std::string::npos ? std::string("80") : host.substr(colon + 1);
}

HostReachability::~HostReachability() = default;

bool HostReachability::startNotifier() {
    // An empty name (":80") or an empty port ("host:") cannot be watched, and nothing is
    // scheduled.
    if (m_name.empty() || m_port.empty()) {
        engine::GELog("reachability: \"%s\" is no host to watch", m_host.c_str());
        return false;
    }
    // A second start while running does nothing but return true.
    if (!m_running) {
        m_running = true;
        engine::GEDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
        startProbe();
    }
    return true;
}

void HostReachability::stopNotifier() {
    if (!m_running) {
        return;
    }
    m_running = false;
    // The detached thread keeps its own share of the Probe, so its late answer goes nowhere, and a
    // later start begins a fresh probe.
    m_probe.reset();
    // Last: the scheduler may hold the last reference.
    engine::GEDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
}

void HostReachability::update(float dt) {
    if (!m_running) {
        return;
    }
    // With no probe under way, time since the last answer adds up, and at m_pollInterval the next
    // probe starts: at the default of 2 s with frames of 0.5 s, it starts on the fourth frame.
    if (!m_probe) {
        m_sinceLastAnswer += dt;
        if (m_sinceLastAnswer >= m_pollInterval) {
            startProbe();
        }
        return;
    }
    bool reachable = false;
    {
        std::lock_guard<std::mutex> lock(m_probe->mutex);
        // Still running: checked again on the next frame.
        if (!m_probe->done) {
            return;
        }
        reachable = m_probe->reachable;
    }
    // The probe is dropped and the count restarted before the status test, so the next probe
    // starts one interval after this answer whether or not the status changed.
    m_probe.reset();
    m_sinceLastAnswer = 0.0f;
    const Status status = reachable ? Status::Reachable : Status::NotReachable;
    // No notification for an unchanged status; the first answer always differs from Unknown and is
    // therefore reported.
    if (status == m_status) {
        return;
    }
    m_status = status;
    // Kept alive and copied: an observer may stop this watcher or change the list.
    retain();
    const std::vector<Observer*> told = observers();
    for (Observer* observer : told) {
        observer->reachabilityChanged(this);
    }
    release();
}

void HostReachability::startProbe() {
    m_sinceLastAnswer = 0.0f;
    auto probe = std::make_shared<Probe>();
    m_probe = probe;
    // The thread gets copies of name and port and its own share of the probe, so it never touches
    // this object, which may be gone before the thread ends.
    const std::string name = m_name;
    const std::string port = m_port;
    try {
        // Detached: a lookup that hangs must never hold up the main thread.
        std::thread([probe, name, port] {
            const bool reachable = canConnect(name, port, kProbeTimeoutMilliseconds);
            std::lock_guard<std::mutex> lock(probe->mutex);
            probe->reachable = reachable;
            probe->done = true;
        }).detach();
    } catch (const std::system_error& error) {
        engine::GELog("reachability: no thread for a probe of %s (%s)", m_host.c_str(), error.what());
        std::lock_guard<std::mutex> lock(probe->mutex);
        probe->done = true;
    }
}

bool HostReachability::canConnect(const std::string& name, const std::string& port, int timeoutMilliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // With AI_NUMERICSERV the port must be digits; a service name fails the lookup and counts as
    // unreachable.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr) {
        return false;
    }
    std::unique_ptr<addrinfo, AddressListDeleter> addresses(found);
    // Addresses are tried in the order getaddrinfo gives them until one connects, all within the
    // one deadline.
    for (const addrinfo* address = addresses.get(); address != nullptr; address = address->ai_next) {
        if (connectsWithin(address, deadline)) {
            return true;
        }
    }
    return false;
}

