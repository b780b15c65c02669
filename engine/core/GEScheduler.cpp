/*
 * Keeps two registries keyed by target pointer. Per-frame update entries live in three doubly
 * linked lists, split by the sign of their priority, with a hash from target to entry. Selector
 * timers live in per-target arrays held in a second hash. Each registry entry retains its target
 * until the entry is removed. update runs the negative, zero and positive lists in that order,
 * then the timers of every unpaused target, and then purges the update entries marked for
 * deletion. Removals made during update are deferred: list entries are marked, and a running timer
 * or target entry is kept alive until its turn ends.
 */
#include "engine/core/GEScheduler.h"

#include <uthash.h>
#include <utlist.h>

#include "engine/core/GETimer.h"
#include "engine/core/PlainArrays.h"

namespace engine {

// Targets are keyed by their full address.
struct GEScheduler::ListEntry {
    ListEntry* prev;
    ListEntry* next;
    GEObject* target;
    // Orders the negative and positive lists. Entries in the zero list keep the 0 given by
    // value-initialisation.
    int priority;
    bool paused;
    // Set instead of unlinking while update runs. purgeMarkedUpdates unlinks the entry at the end
    // of update, and scheduleUpdateForTarget clears the flag to revive it.
    bool markedForDeletion;
};

struct GEScheduler::HashUpdateEntry {
    // Address of the list head this entry sits in, so removal can unlink it without looking at its
    // priority.
    ListEntry** list;
    ListEntry* entry;
    GEObject* target;
    UT_hash_handle hh;
};

struct GEScheduler::HashTimerEntry {
    _ccArray* timers;
    GEObject* target;
    // Position of the timer update is running. unscheduleSelector moves it back when it removes
    // that timer or one before it.
    unsigned int timerIndex;
    // The timer whose callback is running. currentTimerSalvaged says an extra retain was taken
    // because the timer was removed during its own call, and update gives that retain back after
    // the call.
    GETimer* currentTimer;
    bool currentTimerSalvaged;
    bool paused;
    UT_hash_handle hh;
};

GEScheduler::GEScheduler()
    : m_timeScale(1.0f),
      m_updatesNegList(nullptr),
      m_updates0List(nullptr),
      m_updatesPosList(nullptr),
      m_hashForUpdates(nullptr),
      m_hashForTimers(nullptr),
      m_currentTarget(nullptr),
      m_currentTargetSalvaged(false),
      m_updateHashLocked(false) {}

GEScheduler::~GEScheduler() {
    // Called outside update, so nothing is locked: every entry is freed at once and each target is
    // released.
    unscheduleAll();
}

GEScheduler::HashTimerEntry* GEScheduler::findTimerEntry(const GEObject* target) const {
    HashTimerEntry* element = nullptr;
    // Looks up by the pointer value stored at &target.
    HASH_FIND_PTR(m_hashForTimers, &target, element);
    return element;
}

GEScheduler::HashUpdateEntry* GEScheduler::findUpdateEntry(const GEObject* target) const {
    HashUpdateEntry* element = nullptr;
    HASH_FIND_PTR(m_hashForUpdates, &target, element);
    return element;
}

// The timers array is freed and the entry unlinked and deleted before the target is released,
// because that last release may destroy the target.
void GEScheduler::removeHashElement(HashTimerEntry* element) {
    geArrayFree(element->timers);
    GEObject* target = element->target;
    HASH_DEL(m_hashForTimers, element);
    delete element;
    target->release();
}

void GEScheduler::scheduleSelector(SEL_SCHEDULE selector, GEObject* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, paused, GETimer::kRepeatForever, 0.0f);
}

void GEScheduler::scheduleSelector(SEL_SCHEDULE selector, GEObject* target, float interval, bool paused,
                                   unsigned int repeat, float delay) {
    if (selector == nullptr || target == nullptr) {
        return;
    }
    HashTimerEntry* element = findTimerEntry(target);
    if (element == nullptr) {
        // Value-initialised: no timers array yet, timerIndex 0, no current timer.
        element = new HashTimerEntry{};
        element->target = target;
        target->retain();
        HASH_ADD_PTR(m_hashForTimers, target, element);
        // Only a new entry takes the paused flag; an existing one keeps its own.
        element->paused = paused;
    }

    if (element->timers == nullptr) {
        element->timers = geArrayNew(10);
    } else {
        for (unsigned int i = 0; i < element->timers->num; ++i) {
            auto* timer = static_cast<GETimer*>(element->timers->arr[i]);
            // Scheduling the same selector again only changes the interval. The repeat and delay
            // of this call are not applied and no second timer is made, so each selector appears
            // at most once per target.
            if (timer->getSelector() == selector) {
                timer->setInterval(interval);
                return;
            }
        }
        geArrayEnsureExtraCapacity(element->timers, 1);
    }

    auto* timer = new GETimer();
    timer->initWithTarget(this, target, selector, interval, repeat, delay);
    geArrayAppendObject(element->timers, timer);
    // Gives up the reference taken by new; the timer stays reachable through the target's array.
    timer->release();
}

void GEScheduler::unscheduleSelector(SEL_SCHEDULE selector, GEObject* target) {
    if (target == nullptr || selector == nullptr) {
        return;
    }
    HashTimerEntry* element = findTimerEntry(target);
    if (element == nullptr || element->timers == nullptr) {
        return;
    }
    for (unsigned int i = 0; i < element->timers->num; ++i) {
        auto* timer = static_cast<GETimer*>(element->timers->arr[i]);
        if (timer->getSelector() != selector) {
            continue;
        }
        // A timer that is running keeps living until its callback returns.
        if (timer == element->currentTimer && !element->currentTimerSalvaged) {
            element->currentTimer->retain();
            element->currentTimerSalvaged = true;
        }
        geArrayRemoveObjectAtIndex(element->timers, i, true);
        // Keeps update's loop on the right timer. With timerIndex 2 and i 1, the index becomes 1,
        // and the loop's increment lands on 2, which now holds the timer that was at 3. With both
        // at 0, the unsigned index wraps and the increment brings it back to 0.
        if (element->timerIndex >= i) {
            element->timerIndex--;
        }
        // An entry left with no timers is dropped, unless update is walking it. In that case the
        // entry is only flagged, and update drops it after moving on.
        if (element->timers->num == 0) {
            if (m_currentTarget == element) {
                m_currentTargetSalvaged = true;
            } else {
                removeHashElement(element);
            }
        }
        return;
    }
}

void GEScheduler::addUpdateToHash(ListEntry** list, ListEntry* entry, GEObject* target) {
    auto* hashElement = new HashUpdateEntry{};
    hashElement->list = list;
    hashElement->entry = entry;
    hashElement->target = target;
    // The hash entry owns one reference to the target until removeUpdateFromHash.
    target->retain();
    HASH_ADD_PTR(m_hashForUpdates, target, hashElement);
}

void GEScheduler::priorityIn(ListEntry** list, GEObject* target, int priority, bool paused) {
    auto* entry = new ListEntry{};
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;

    // Inserts before the first entry with a strictly greater priority, so equal priorities keep
    // registration order: into 1, 3, 3, 5 a new 3 goes between the second 3 and 5.
    ListEntry* before = nullptr;
    for (ListEntry* element = *list; element != nullptr; element = element->next) {
        if (priority < element->priority) {
            before = element;
            break;
        }
    }
    if (before == nullptr) {
        DL_APPEND(*list, entry);
    } else {
        DL_PREPEND_ELEM(*list, before, entry);
    }
    addUpdateToHash(list, entry, target);
}

// The zero list has no ordering key, so new targets simply run last.
void GEScheduler::appendIn(ListEntry** list, GEObject* target, bool paused) {
    auto* entry = new ListEntry{};
    entry->target = target;
    entry->paused = paused;
    DL_APPEND(*list, entry);
    addUpdateToHash(list, entry, target);
}

void GEScheduler::scheduleUpdateForTarget(GEObject* target, int priority, bool paused) {
    if (target == nullptr) {
        return;
    }
    HashUpdateEntry* hashElement = findUpdateEntry(target);
    if (hashElement != nullptr) {
        // Already registered: revive it, keep its priority and paused state.
        hashElement->entry->markedForDeletion = false;
        return;
    }
    // Priority 0 goes into the zero list, a negative one into the negative list and a positive one
    // into the positive list. The last two are kept sorted in ascending order.
    if (priority == 0) {
        appendIn(&m_updates0List, target, paused);
    } else if (priority < 0) {
        priorityIn(&m_updatesNegList, target, priority, paused);
    } else {
        priorityIn(&m_updatesPosList, target, priority, paused);
    }
}

void GEScheduler::removeUpdateFromHash(ListEntry* entry) {
    HashUpdateEntry* element = findUpdateEntry(entry->target);
    if (element == nullptr) {
        return;
    }
    // Unlinks through the stored list head, then frees both entries and releases the target last.
    DL_DELETE(*element->list, element->entry);
    delete element->entry;
    GEObject* target = element->target;
    HASH_DEL(m_hashForUpdates, element);
    delete element;
    target->release();
}

void GEScheduler::unscheduleUpdateForTarget(const GEObject* target) {
    if (target == nullptr) {
        return;
    }
    HashUpdateEntry* element = findUpdateEntry(target);
    if (element == nullptr) {
        return;
    }
    // Unlinking while update walks the lists would break its iteration, so the entry is only
    // marked and is purged at the end of update.
    if (m_updateHashLocked) {
        element->entry->markedForDeletion = true;
    } else {
        removeUpdateFromHash(element->entry);
    }
}

void GEScheduler::unscheduleAllForTarget(GEObject* target) {
    if (target == nullptr) {
        return;
    }
    HashTimerEntry* element = findTimerEntry(target);
    if (element != nullptr) {
        if (element->timers != nullptr) {
            // The contains check skips a current timer that unscheduleSelector already took out
            // and salvaged, so it is retained only while it is still in the array that is being
            // emptied.
            if (element->currentTimer != nullptr && !element->currentTimerSalvaged &&
                geArrayContainsObject(element->timers, element->currentTimer)) {
                element->currentTimer->retain();
                element->currentTimerSalvaged = true;
            }
            // The array is emptied, not freed, so an entry kept for update still has a valid
            // timers array with num 0.
            geArrayRemoveAllObjects(element->timers);
        }
        // The entry update is walking is only flagged; update removes it after moving past it.
        if (m_currentTarget == element) {
            m_currentTargetSalvaged = true;
        } else {
            removeHashElement(element);
        }
    }
    unscheduleUpdateForTarget(target);
}

void GEScheduler::unscheduleAll() {
    unscheduleAllWithMinPriority(kPrioritySystem);
}

void GEScheduler::unscheduleAllWithMinPriority(int minPriority) {
    // next is read first because unscheduleAllForTarget may delete the element. Timers go for
    // every target whatever minPriority is; only update entries are filtered.
    for (HashTimerEntry *element = m_hashForTimers, *next = nullptr; element != nullptr; element = next) {
        next = static_cast<HashTimerEntry*>(element->hh.next);
        unscheduleAllForTarget(element->target);
    }

    ListEntry* entry = nullptr;
    ListEntry* tmp = nullptr;
    // The negative list is scanned only for a negative minPriority, and the zero list only when
    // minPriority is 0 or less. With kPrioritySystem every entry qualifies. During update these
    // calls only mark entries.
    if (minPriority < 0) {
        DL_FOREACH_SAFE(m_updatesNegList, entry, tmp) {
            if (entry->priority >= minPriority) {
                unscheduleUpdateForTarget(entry->target);
            }
        }
    }
    if (minPriority <= 0) {
        DL_FOREACH_SAFE(m_updates0List, entry, tmp) {
            unscheduleUpdateForTarget(entry->target);
        }
    }
    DL_FOREACH_SAFE(m_updatesPosList, entry, tmp) {
        if (entry->priority >= minPriority) {
            unscheduleUpdateForTarget(entry->target);
        }
    }
}

void GEScheduler::pauseTarget(GEObject* target) {
    // Only targets already registered are affected. A target scheduled later gets the paused flag
    // passed with that call.
    if (HashTimerEntry* element = findTimerEntry(target)) {
        element->paused = true;
    }
    if (HashUpdateEntry* element = findUpdateEntry(target)) {
        element->entry->paused = true;
    }
}

void GEScheduler::resumeTarget(GEObject* target) {
    if (HashTimerEntry* element = findTimerEntry(target)) {
        element->paused = false;
    }
    if (HashUpdateEntry* element = findUpdateEntry(target)) {
        element->entry->paused = false;
    }
}

bool GEScheduler::isTargetPaused(GEObject* target) {
    // When a target has both kinds of entry, the timer entry's flag is returned.
    if (HashTimerEntry* element = findTimerEntry(target)) {
        return element->paused;
    }
    if (HashUpdateEntry* element = findUpdateEntry(target)) {
        return element->entry->paused;
    }
    return false;
}

void GEScheduler::updateList(ListEntry* list, float dt) {
    // The next entry is read first: the current one may unschedule itself.
    for (ListEntry *entry = list, *next = nullptr; entry != nullptr; entry = next) {
        next = entry->next;
        if (!entry->paused && !entry->markedForDeletion) {
            // Paused and marked entries stay in the list; they are just not called.
            entry->target->update(dt);
        }
    }
}

void GEScheduler::purgeMarkedUpdates(ListEntry* list) {
    for (ListEntry *entry = list, *next = nullptr; entry != nullptr; entry = next) {
        // Read before removal, which deletes the entry.
        next = entry->next;
        if (entry->markedForDeletion) {
            removeUpdateFromHash(entry);
        }
    }
}

void GEScheduler::update(float dt) {
    // From here on, unscheduleUpdateForTarget only marks entries, so the lists stay walkable.
    m_updateHashLocked = true;
    if (m_timeScale != 1.0f) {
        dt *= m_timeScale;
    }

    updateList(m_updatesNegList, dt);
    updateList(m_updates0List, dt);
    updateList(m_updatesPosList, dt);

    for (HashTimerEntry* element = m_hashForTimers; element != nullptr;) {
        m_currentTarget = element;
        // Cleared for each target; the unschedule calls set it when this entry is emptied during
        // its callbacks.
        m_currentTargetSalvaged = false;
        if (!element->paused) {
            // Unscheduling moves timerIndex back, so it is re-read every turn.
            for (element->timerIndex = 0; element->timerIndex < element->timers->num; ++element->timerIndex) {
                element->currentTimer = static_cast<GETimer*>(element->timers->arr[element->timerIndex]);
                element->currentTimerSalvaged = false;
                // The callback may unschedule this timer, others, or the whole target, which
                // shrinks timers->num and moves timerIndex.
                element->currentTimer->update(dt);
                if (element->currentTimerSalvaged) {
                    // Gives back the retain the unschedule took, which may destroy the timer now
                    // that its call has returned.
                    element->currentTimer->release();
                }
                element->currentTimer = nullptr;
            }
        }
        // The next element is read before the current one can be removed.
        element = static_cast<HashTimerEntry*>(element->hh.next);
        // Removed only if still empty; a timer scheduled again during the callbacks keeps the
        // entry.
        if (m_currentTargetSalvaged && m_currentTarget->timers->num == 0) {
            removeHashElement(m_currentTarget);
        }
    }

    // Purging comes after the timers, so that updates unscheduled by timer callbacks are unlinked
    // in this frame as well.
    purgeMarkedUpdates(m_updatesNegList);
    purgeMarkedUpdates(m_updates0List);
    purgeMarkedUpdates(m_updatesPosList);

    m_updateHashLocked = false;
    m_currentTarget = nullptr;
}

}  // namespace engine
