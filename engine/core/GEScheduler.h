/*
 * Declares the scheduler of per-frame updates ordered by signed priority and of per-target
 * selector timers, with pause state per target and scaling of dt.
 */
#pragma once

#include <climits>

#include "engine/core/GEObject.h"

namespace engine {

class GEArray;
class GETimer;
struct _ccArray;

// Calls per-frame updates by priority and runs selector timers. Targets may
// schedule and unschedule from inside the callbacks the scheduler is running.
class GEScheduler : public GEObject {
public:
    // Priority of the action manager and the game's clock-like managers.
    static constexpr int kPrioritySystem = INT_MIN;
    // The lowest priority left for other updates. It sits one above kPrioritySystem, so system
    // updates run before all of them in the ascending negative list.
    static constexpr int kPriorityNonSystemMin = INT_MIN + 1;

    GEScheduler();
    ~GEScheduler() override;

    void update(float dt) override;

    void scheduleSelector(SEL_SCHEDULE selector, GEObject* target, float interval, bool paused,
                          unsigned int repeat, float delay);
    void scheduleSelector(SEL_SCHEDULE selector, GEObject* target, float interval, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, GEObject* target);

    void scheduleUpdateForTarget(GEObject* target, int priority, bool paused);
    void unscheduleUpdateForTarget(const GEObject* target);

    void unscheduleAllForTarget(GEObject* target);
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int minPriority);

    void pauseTarget(GEObject* target);
    void resumeTarget(GEObject* target);
    bool isTargetPaused(GEObject* target);

private:
    struct ListEntry;
    struct HashUpdateEntry;
    struct HashTimerEntry;

    void priorityIn(ListEntry** list, GEObject* target, int priority, bool paused);
    void appendIn(ListEntry** list, GEObject* target, bool paused);
    void addUpdateToHash(ListEntry** list, ListEntry* entry, GEObject* target);
    void removeUpdateFromHash(ListEntry* entry);
    void removeHashElement(HashTimerEntry* element);
    void updateList(ListEntry* list, float dt);
    void purgeMarkedUpdates(ListEntry* list);
    HashTimerEntry* findTimerEntry(const GEObject* target) const;
    HashUpdateEntry* findUpdateEntry(const GEObject* target) const;

    // Multiplies dt in update; 1 leaves dt unchanged.
    float m_timeScale;
    // Heads of the update lists for priorities below, at and above zero.
    ListEntry* m_updatesNegList;
    ListEntry* m_updates0List;
    ListEntry* m_updatesPosList;
    HashUpdateEntry* m_hashForUpdates;
    HashTimerEntry* m_hashForTimers;
    // The timer entry update is walking, and whether it was emptied during that walk so that
    // update must remove it.
    HashTimerEntry* m_currentTarget;
    bool m_currentTargetSalvaged;
    // True while update runs; unscheduling an update then only marks the entry.
    bool m_updateHashLocked;
};

}  // namespace engine
