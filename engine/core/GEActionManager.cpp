#include "engine/core/GEActionManager.h"

#include <uthash.h>

#include "engine/core/GEAction.h"
#include "engine/core/GENode.h"
#include "engine/core/PlainArrays.h"

namespace engine {

namespace {
constexpr unsigned int kInitialActionCapacity = 4;
}

// One per node with actions. Keyed by the node's full address: a 64-bit pointer
// squeezed into 32 bits could make two nodes share an entry.
struct GEActionManager::TargetEntry {
    _ccArray* actions;
    GENode* target;
    unsigned int actionIndex;
    GEAction* currentAction;
    bool currentActionSalvaged;
    bool paused;
    UT_hash_handle hh;
};

GEActionManager::GEActionManager()
    : m_targets(nullptr), m_currentTarget(nullptr), m_currentTargetSalvaged(false) {}

GEActionManager::~GEActionManager() {
    TargetEntry* entry = m_targets;
    while (entry != nullptr) {
        auto* next = static_cast<TargetEntry*>(entry->hh.next);
        removeAllActionsFromTarget(entry->target);
        entry = next;
    }
}

GEActionManager::TargetEntry* GEActionManager::findEntry(const GENode* target) const {
    TargetEntry* entry = nullptr;
    HASH_FIND_PTR(m_targets, &target, entry);
    return entry;
}

void GEActionManager::deleteTargetEntry(TargetEntry* entry) {
    geArrayFree(entry->actions);
    GENode* target = entry->target;
    HASH_DEL(m_targets, entry);
    delete entry;
    target->release();
}

void GEActionManager::reserveActionSlot(TargetEntry* entry) {
    if (entry->actions == nullptr) {
        entry->actions = geArrayNew(kInitialActionCapacity);
    } else if (entry->actions->num == entry->actions->max) {
        geArrayDoubleCapacity(entry->actions);
    }
}

void GEActionManager::addAction(GEAction* action, GENode* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    TargetEntry* entry = findEntry(target);
    if (entry == nullptr) {
        entry = new TargetEntry{};
        entry->paused = paused;
        target->retain();
        entry->target = target;
        HASH_ADD_PTR(m_targets, target, entry);
    }
    reserveActionSlot(entry);
    geArrayAppendObject(entry->actions, action);
    action->startWithTarget(target);
}

void GEActionManager::removeAllActionsFromTarget(GENode* target) {
    if (target == nullptr) {
        return;
    }
    TargetEntry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    if (entry->actions != nullptr) {
        if (entry->currentAction != nullptr && !entry->currentActionSalvaged &&
            geArrayContainsObject(entry->actions, entry->currentAction)) {
            // Keep the action that is stepping alive until its step returns.
            entry->currentAction->retain();
            entry->currentActionSalvaged = true;
        }
        geArrayRemoveAllObjects(entry->actions);
    }
    if (m_currentTarget == entry) {
        m_currentTargetSalvaged = true;
    } else {
        deleteTargetEntry(entry);
    }
}

void GEActionManager::removeAction(GEAction* action) {
    if (action == nullptr) {
        return;
    }
    TargetEntry* entry = findEntry(action->getOriginalTarget());
    if (entry == nullptr || entry->actions == nullptr) {
        return;
    }
    unsigned int index = geArrayGetIndexOfObject(entry->actions, action);
    if (index != GE_INVALID_INDEX) {
        removeActionAtIndex(index, entry);
    }
}

void GEActionManager::removeActionAtIndex(unsigned int index, TargetEntry* entry) {
    GEAction* action = static_cast<GEAction*>(entry->actions->arr[index]);
    if (action == entry->currentAction && !entry->currentActionSalvaged) {
        entry->currentAction->retain();
        entry->currentActionSalvaged = true;
    }
    geArrayRemoveObjectAtIndex(entry->actions, index, true);
    // Step the walk back so the action that slid into the freed slot is not
    // skipped; unsigned wrap-around from 0 is undone by the walk's increment.
    if (entry->actionIndex >= index) {
        entry->actionIndex--;
    }
    if (entry->actions->num == 0) {
        if (m_currentTarget == entry) {
            m_currentTargetSalvaged = true;
        } else {
            deleteTargetEntry(entry);
        }
    }
}

void GEActionManager::removeActionByTag(int tag, GENode* target) {
    TargetEntry* entry = findEntry(target);
    if (entry == nullptr || entry->actions == nullptr) {
        return;
    }
    for (unsigned int i = 0; i < entry->actions->num; ++i) {
        auto* action = static_cast<GEAction*>(entry->actions->arr[i]);
        if (action->getTag() == tag && action->getOriginalTarget() == target) {
            removeActionAtIndex(i, entry);
            return;
        }
    }
}

GEAction* GEActionManager::getActionByTag(int tag, GENode* target) {
    TargetEntry* entry = findEntry(target);
    if (entry == nullptr || entry->actions == nullptr) {
        return nullptr;
    }
    for (unsigned int i = 0; i < entry->actions->num; ++i) {
        auto* action = static_cast<GEAction*>(entry->actions->arr[i]);
        if (action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

void GEActionManager::pauseTarget(GENode* target) {
    if (TargetEntry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void GEActionManager::resumeTarget(GENode* target) {
    if (TargetEntry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

void GEActionManager::update(float dt) {
    TargetEntry* entry = m_targets;
    while (entry != nullptr) {
        m_currentTarget = entry;
        m_currentTargetSalvaged = false;

        if (!entry->paused && entry->actions != nullptr && entry->actions->num > 0) {
            // The count is read again on every pass: actions may come and go.
            for (entry->actionIndex = 0; entry->actionIndex < entry->actions->num; entry->actionIndex++) {
                entry->currentAction = static_cast<GEAction*>(entry->actions->arr[entry->actionIndex]);
                entry->currentActionSalvaged = false;

                entry->currentAction->step(dt);

                if (entry->currentActionSalvaged) {
                    // Removed during its own step: drop the reference that kept it alive.
                    entry->currentAction->release();
                } else if (entry->currentAction->isDone()) {
                    // Cleared before stop(): a stop that removes the action itself
                    // must not salvage it, or that extra reference would never be
                    // returned. Our own reference keeps it alive meanwhile.
                    GEAction* finished = entry->currentAction;
                    entry->currentAction = nullptr;
                    finished->retain();
                    finished->stop();
                    removeAction(finished);
                    finished->release();
                }
                entry->currentAction = nullptr;
            }
        }

        // Read only now: the actions above may have added or deleted other entries.
        auto* next = static_cast<TargetEntry*>(entry->hh.next);
        if (m_currentTargetSalvaged && (entry->actions == nullptr || entry->actions->num == 0)) {
            deleteTargetEntry(entry);
        }
        entry = next;
    }
    m_currentTarget = nullptr;
}

}  // namespace engine
