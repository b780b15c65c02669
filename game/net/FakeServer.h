#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/net/FakeServerRecord.h"

namespace engine {
class GEObject;
}

namespace VRKLibrary {

class VRKHttpFakeServerProcessor;

// Told of a finished record on the main thread: (sender, always null; the record).
using SEL_FakeServerResponse = void (engine::GEObject::*)(engine::GEObject*, FakeServerRecord*);

template <typename Class>
SEL_FakeServerResponse fakeserver_selector(void (Class::*method)(engine::GEObject*, FakeServerRecord*)) {
    return static_cast<SEL_FakeServerResponse>(method);
}

// The offline fake server: a queue machine that answers the game's requests
// on the device, one a second in the order they were queued. A worker thread
// only paces: at a tick it moves the first pending record to the done queue,
// and with nothing pending it sleeps until a record is queued. The main thread's poll (every 0.01 s) takes one done record, has the
// processor answer it and hands it to the completion callback, so every
// answer is computed and applied on the main thread. The worker is joined on
// stop. Every function here is for the main thread.
class FakeServer {
public:
    static constexpr std::chrono::milliseconds kTickInterval{1000};

    // Registers the processor (not owned) when none is; false otherwise.
    static bool setProcessor(VRKHttpFakeServerProcessor* processor);
    // Starts the worker; nothing without a processor or while running.
    static void start();
    // Stops and joins the worker, unregisters the processor and the
    // completion target and hands back every record that was still queued,
    // oldest first, unanswered. Nothing while stopped.
    static std::vector<std::unique_ptr<FakeServerRecord>> stop();
    // Frees every queued record unanswered.
    static void clearQueues();
    // The target is retained until it is replaced or the server stops.
    static void setCompletionCallback(engine::GEObject* target, SEL_FakeServerResponse selector);
    // Queues a record with an empty answer; dropped while stopped.
    static void enqueue(const std::string& path, const std::string& parameters, const std::string& key);
    // Queues a record the caller filled (its answer is emptied); dropped while stopped.
    static void enqueue(std::unique_ptr<FakeServerRecord> record);
    // Answers and delivers at most one record that the worker has let through.
    static void pollDone();
    // Calls the completion callback, when a target is set, then frees the record.
    static void deliver(std::unique_ptr<FakeServerRecord> record);

    static bool isRunning();
    // Records queued and not yet delivered.
    static std::size_t getQueuedCount();
    // Requests its worker has not answered yet (answers waiting for the main
    // thread not counted).
    static std::size_t getUnansweredCount();
    // Ticks at which the worker woke to let a record through, since the
    // program began; an idle server does not wake.
    static std::size_t getWakeCount();
    // Tests shorten the pace; it takes effect at the next start.
    static void setTickInterval(std::chrono::milliseconds interval);

    FakeServer() = delete;
};

}  // namespace VRKLibrary
