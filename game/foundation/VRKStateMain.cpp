/*
 * Runs a state machine over shared states. changeState enters the first state at once and queues
 * every later one. step then applies one queued change per call before executing the current
 * state.
 */
#include "game/foundation/VRKStateMain.h"

#include "game/foundation/VRKState.h"
#include "game/foundation/VRKStateNone.h"

namespace VRKLibrary {

VRKStateMain::VRKStateMain() {
    // No state is current yet, so the empty state is entered at once rather than queued.
    changeState(VRKStateNone::sharedInstance());
}

VRKStateMain::~VRKStateMain() = default;

void VRKStateMain::changeState(VRKState* state) {
    if (state == nullptr) {
        return;
    }
    // The state is told even when the change only waits in the queue.
    state->onRequested(this);
    if (m_pCurrentState != nullptr) {
        queueState(state);
        return;
    }
    m_nStepsInState = 0;
    m_fSecondsInState = 0.0f;
    m_pCurrentState = state;
    state->enter(this);
}

void VRKStateMain::queueState(VRKState* state) {
    if (state != nullptr) {
        m_queue.push_back(state);
    }
}

void VRKStateMain::step(float dt) {
    if (!m_queue.empty()) {
        VRKState* next = m_queue.front();
        m_queue.pop_front();
        // Current already points at the new state while the old one exits.
        m_pPreviousState = m_pCurrentState;
        m_pCurrentState = next;
        m_nStepsInState = 0;
        m_fSecondsInState = 0.0f;
        if (m_pPreviousState != nullptr) {
            m_pPreviousState->exit(this);
        }
        next->enter(this);
    }
    // The counters were reset on a change, so the first execute in a new state sees a step count
    // of 1.
    ++m_nStepsInState;
    m_fSecondsInState += dt;
    if (m_pCurrentState != nullptr) {
        m_pCurrentState->execute(this, dt);
    }
}

}  // namespace VRKLibrary
