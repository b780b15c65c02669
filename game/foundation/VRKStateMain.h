#pragma once

#include <cstddef>
#include <deque>

namespace VRKLibrary {

class VRKState;

// A state machine. A change asked for while a state is current waits in a
// queue and is applied by the next step, one change per step.
class VRKStateMain {
public:
    // Starts in the shared empty state at once.
    VRKStateMain();
    virtual ~VRKStateMain();

    // Tells the state it was asked for; then queues it, or, with no current
    // state, makes it current and enters it at once.
    void changeState(VRKState* state);
    void queueState(VRKState* state);
    // Forgets every queued change without telling the states.
    void clearQueuedStates() { m_queue.clear(); }
    // Applies the first queued change (exit the old state, enter the new
    // one), counts the step and its time, and executes the current state.
    void step(float dt);

    VRKState* getPreviousState() const { return m_pPreviousState; }
    VRKState* getCurrentState() const { return m_pCurrentState; }
    // The first state waiting in the queue, or null.
    VRKState* getQueuedState() const { return m_queue.empty() ? nullptr : m_queue.front(); }
    std::size_t getQueuedStateCount() const { return m_queue.size(); }
    int getStepsInState() const { return m_nStepsInState; }
    float getSecondsInState() const { return m_fSecondsInState; }

    VRKStateMain(const VRKStateMain&) = delete;
    VRKStateMain& operator=(const VRKStateMain&) = delete;

private:
    VRKState* m_pPreviousState = nullptr;
    VRKState* m_pCurrentState = nullptr;
    std::deque<VRKState*> m_queue;
    int m_nStepsInState = 0;
    float m_fSecondsInState = 0.0f;
};

}  // namespace VRKLibrary
