#pragma once

#include "engine/core/GEObject.h"

namespace engine {

class GEAction;
class GENode;
struct _ccArray;

// Keeps the running actions of every node and steps them once per frame.
// Actions may add, remove and pause actions from inside their own step.
class GEActionManager : public GEObject {
public:
    GEActionManager();
    ~GEActionManager() override;

    void addAction(GEAction* action, GENode* target, bool paused);
    void removeAllActionsFromTarget(GENode* target);
    void removeAction(GEAction* action);
    void removeActionByTag(int tag, GENode* target);
    GEAction* getActionByTag(int tag, GENode* target);
    void pauseTarget(GENode* target);
    void resumeTarget(GENode* target);

    void update(float dt) override;

    GEActionManager(const GEActionManager&) = delete;
    GEActionManager& operator=(const GEActionManager&) = delete;

private:
    struct TargetEntry;

    TargetEntry* findEntry(const GENode* target) const;
    void reserveActionSlot(TargetEntry* entry);
    void removeActionAtIndex(unsigned int index, TargetEntry* entry);
    void deleteTargetEntry(TargetEntry* entry);

    TargetEntry* m_targets;
    TargetEntry* m_currentTarget;
    bool m_currentTargetSalvaged;
};

}  // namespace engine
