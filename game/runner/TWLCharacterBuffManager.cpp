/*
 * Owns the buffs as raw pointers in the inherited object list, deleting each one when it ends.
 * m_walks counts the walks in progress. Adds made during a walk wait in m_waiting, and a clear
 * requested during a walk waits in m_clearWaiting; both are carried out once the walk is over.
 */
#include "game/runner/TWLCharacterBuffManager.h"

#include <list>

namespace VRKLibrary {

namespace {

// The list only ever receives buffs through addNow, so a static cast is used.
TWLCharacterBuff* asBuff(VRKObject* object) {
    return static_cast<TWLCharacterBuff*>(object);
}

}  // namespace

TWLCharacterBuffManager::TWLCharacterBuffManager() = default;

TWLCharacterBuffManager::~TWLCharacterBuffManager() = default;

void TWLCharacterBuffManager::addBuff(std::unique_ptr<TWLCharacterBuff> buff) {
    if (!buff) {
        return;
    }
    // Adding now would change the list being iterated, so the buff waits.
    if (m_walks > 0) {
        m_waiting.push_back(std::move(buff));
        return;
    }
    addNow(std::move(buff));
}

void TWLCharacterBuffManager::addNow(std::unique_ptr<TWLCharacterBuff> buff) {
    TWLCharacterBuff* held = findBuff(buff->kind);
    if (held == nullptr) {
        // The list takes ownership; fixedUpdate or clearBuffs deletes it.
        TWLCharacterBuff* added = buff.release();
        objects.push_back(added);
        added->start(owner);
        return;
    }
    if (held->stackable) {
        // Raises the stacks to the new count, or by one if the new count is not higher: held 1 and
        // new 3 adds 2, held 3 and new 2 adds 1.
        held->addStack(owner, held->stacks < buff->stacks ? buff->stacks - held->stacks : 1);
        // A buff marked over in this step would end in the next and take the new stacks with it.
        if (held->stacks > 0) {
            held->finished = false;
        }
    } else {
        held->elapsed = 0.0f;
        held->finished = false;
    }
}

void TWLCharacterBuffManager::fixedUpdate(float dt) {
    ++m_walks;
    for (auto at = objects.begin(); at != objects.end();) {
        TWLCharacterBuff* buff = asBuff(*at);
        // Finished is checked before update, so a buff marked over stays for one more step.
        if (buff->finished) {
            buff->end(owner);
            // Erased before it is deleted, because the iterator must move on first.
            at = objects.erase(at);
            delete buff;
        } else {
            buff->update(owner, dt);
            ++at;
        }
    }
    --m_walks;
    // clearBuffs adds the waiting buffs after ending the others, so buffs queued during this walk
    // survive the clear.
    if (m_clearWaiting) {
        clearBuffs();
        return;
    }
    addWaitingBuffs();
}

void TWLCharacterBuffManager::clearBuffs() {
    if (m_walks > 0) {
        m_clearWaiting = true;
        return;
    }
    m_clearWaiting = false;
    // Detached first: ending a buff may add another one.
    std::list<VRKObject*> ending;
    ending.swap(objects);
    // Buffs added by end() are queued rather than joining the detached list.
    ++m_walks;
    for (VRKObject* object : ending) {
        TWLCharacterBuff* buff = asBuff(object);
        buff->end(owner);
        delete buff;
    }
    --m_walks;
    addWaitingBuffs();
}

void TWLCharacterBuffManager::addWaitingBuffs() {
    // Swapping first keeps the vector being iterated unchanged; the loop repeats while anything is
    // queued again.
    while (!m_waiting.empty()) {
        std::vector<std::unique_ptr<TWLCharacterBuff>> waiting;
        waiting.swap(m_waiting);
        for (auto& buff : waiting) {
            addNow(std::move(buff));
        }
    }
}

void TWLCharacterBuffManager::removeOneStack(int kind) {
    if (TWLCharacterBuff* buff = findBuff(kind)) {
        // Goes through addStack, so the count stops at 0; a stackable buff then finishes on its
        // next update.
        buff->addStack(owner, -1);
    }
}

int TWLCharacterBuffManager::getStackCount(int kind) const {
    const TWLCharacterBuff* buff = findBuff(kind);
    return buff != nullptr ? buff->stacks : 0;
}

TWLCharacterBuff* TWLCharacterBuffManager::findBuff(int kind) const {
    for (VRKObject* object : objects) {
        if (asBuff(object)->kind == kind) {
            return asBuff(object);
        }
    }
    return nullptr;
}

}  // namespace VRKLibrary
