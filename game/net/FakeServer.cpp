#include "game/net/FakeServer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/GEObject.h"
#include "game/net/VRKHttpFakeServerProcessor.h"

namespace VRKLibrary {

namespace {

using RecordQueue = std::deque<std::unique_ptr<FakeServerRecord>>;

// One for the program. The worker touches only the two queues (each under its
// own lock, pending before done; the worker lock, when held, before both) and
// its stop flag and wake count (under the worker lock); everything else is the
// main thread's.
struct FakeServerState {
    std::mutex pendingMutex;
    RecordQueue pending;
    std::mutex doneMutex;
    RecordQueue done;

    std::mutex workerMutex;
    std::condition_variable wake;
    bool stopRequested = false;
    std::size_t wakes = 0;
    std::thread worker;

    bool running = false;
    VRKHttpFakeServerProcessor* processor = nullptr;
    engine::GEObject* target = nullptr;
    SEL_FakeServerResponse selector = nullptr;
    std::chrono::milliseconds interval = FakeServer::kTickInterval;
};

// Never destroyed: a worker must not outlive the mutexes it waits on, even at exit.
FakeServerState& state() {
    static auto* instance = new FakeServerState();
    return *instance;
}

bool hasPending(FakeServerState* server) {
    std::lock_guard<std::mutex> pendingLock(server->pendingMutex);
    return !server->pending.empty();
}

// Lets one pending record through a tick, on a grid of ticks from the start.
// With nothing queued it sleeps until a record comes or the server stops: an
// idle offline server costs the processor nothing, however short its tick.
void workerMain(FakeServerState* server, std::chrono::milliseconds interval) {
    const auto started = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> workerLock(server->workerMutex);
    for (;;) {
        server->wake.wait(workerLock, [server] { return server->stopRequested || hasPending(server); });
        if (server->stopRequested) {
            return;
        }
        // The record waits for the next tick, as it would have had the worker ticked all along.
        const auto ticksSoFar = (std::chrono::steady_clock::now() - started) / interval;
        const auto nextTick = started + (ticksSoFar + 1) * interval;
        if (server->wake.wait_until(workerLock, nextTick, [server] { return server->stopRequested; })) {
            return;
        }
        ++server->wakes;
        workerLock.unlock();
        {
            std::lock_guard<std::mutex> pendingLock(server->pendingMutex);
            if (!server->pending.empty()) {
                std::unique_ptr<FakeServerRecord> record = std::move(server->pending.front());
                server->pending.pop_front();
                std::lock_guard<std::mutex> doneLock(server->doneMutex);
                server->done.push_back(std::move(record));
            }
        }
        workerLock.lock();
    }
}

RecordQueue takeAll(std::mutex& mutex, RecordQueue& queue) {
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(queue, RecordQueue());
}

void setTarget(engine::GEObject* target, SEL_FakeServerResponse selector) {
    FakeServerState& server = state();
    if (target != nullptr) {
        target->retain();
    }
    engine::GEObject* previous = server.target;
    server.target = target;
    server.selector = selector;
    if (previous != nullptr) {
        previous->release();
    }
}

}  // namespace

bool FakeServer::setProcessor(VRKHttpFakeServerProcessor* processor) {
    FakeServerState& server = state();
    if (server.processor != nullptr) {
        return false;
    }
    server.processor = processor;
    return true;
}

void FakeServer::start() {
    FakeServerState& server = state();
    if (server.processor == nullptr || server.running) {
        return;
    }
    server.running = true;
    {
        std::lock_guard<std::mutex> lock(server.workerMutex);
        server.stopRequested = false;
    }
    server.worker = std::thread(workerMain, &server, server.interval);
}

std::vector<std::unique_ptr<FakeServerRecord>> FakeServer::stop() {
    FakeServerState& server = state();
    std::vector<std::unique_ptr<FakeServerRecord>> unanswered;
    if (!server.running) {
        return unanswered;
    }
    server.running = false;
    {
        std::lock_guard<std::mutex> lock(server.workerMutex);
        server.stopRequested = true;
    }
    server.wake.notify_all();
    if (server.worker.joinable()) {
        server.worker.join();
    }
    // The done queue holds the older records.
    RecordQueue done = takeAll(server.doneMutex, server.done);
    RecordQueue pending = takeAll(server.pendingMutex, server.pending);
    for (RecordQueue* queue : {&done, &pending}) {
        for (auto& record : *queue) {
            unanswered.push_back(std::move(record));
        }
    }
    server.processor = nullptr;
    setTarget(nullptr, nullptr);
    return unanswered;
}

void FakeServer::clearQueues() {
    FakeServerState& server = state();
    takeAll(server.pendingMutex, server.pending);
    takeAll(server.doneMutex, server.done);
}

void FakeServer::setCompletionCallback(engine::GEObject* target, SEL_FakeServerResponse selector) {
    setTarget(target, selector);
}

void FakeServer::enqueue(const std::string& path, const std::string& parameters, const std::string& key) {
    auto record = std::make_unique<FakeServerRecord>();
    record->path = path;
    record->parameters = parameters;
    record->key = key;
    enqueue(std::move(record));
}

void FakeServer::enqueue(std::unique_ptr<FakeServerRecord> record) {
    FakeServerState& server = state();
    if (!server.running || record == nullptr) {
        return;
    }
    record->answer.clear();
    {
        std::lock_guard<std::mutex> lock(server.pendingMutex);
        server.pending.push_back(std::move(record));
    }
    // Taken between the push and the call, so a worker about to sleep cannot miss it.
    std::lock_guard<std::mutex> workerLock(server.workerMutex);
    server.wake.notify_all();
}

void FakeServer::pollDone() {
    FakeServerState& server = state();
    std::unique_ptr<FakeServerRecord> record;
    {
        std::lock_guard<std::mutex> lock(server.doneMutex);
        if (server.done.empty()) {
            return;
        }
        record = std::move(server.done.front());
        server.done.pop_front();
    }
    if (server.processor != nullptr) {
        server.processor->process(record.get());
    }
    deliver(std::move(record));
}

void FakeServer::deliver(std::unique_ptr<FakeServerRecord> record) {
    FakeServerState& server = state();
    engine::GEObject* target = server.target;
    const SEL_FakeServerResponse selector = server.selector;
    if (target == nullptr || selector == nullptr) {
        return;
    }
    // The callback may stop the server, which lets go of the target.
    target->retain();
    (target->*selector)(nullptr, record.get());
    target->release();
}

bool FakeServer::isRunning() {
    return state().running;
}

std::size_t FakeServer::getUnansweredCount() {
    FakeServerState& server = state();
    std::lock_guard<std::mutex> lock(server.pendingMutex);
    return server.pending.size();
}

std::size_t FakeServer::getQueuedCount() {
    FakeServerState& server = state();
    std::size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(server.pendingMutex);
        count += server.pending.size();
    }
    std::lock_guard<std::mutex> lock(server.doneMutex);
    return count + server.done.size();
}

std::size_t FakeServer::getWakeCount() {
    FakeServerState& server = state();
    std::lock_guard<std::mutex> lock(server.workerMutex);
    return server.wakes;
}

void FakeServer::setTickInterval(std::chrono::milliseconds interval) {
    state().interval = interval.count() > 0 ? interval : kTickInterval;
}

}  // namespace VRKLibrary
