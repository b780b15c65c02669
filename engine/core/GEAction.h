#pragma once

#include "engine/core/GEObject.h"

namespace engine {

class GENode;

// A timed change applied to a node. The action manager starts it, steps it once
// per frame and stops it after the step in which it reports done.
class GEAction : public GEObject {
public:
    static constexpr int kInvalidTag = -1;

    GEAction();
    ~GEAction() override;

    GEObject* copyWithZone(GEZone* zone) override;

    virtual bool isDone();
    virtual void startWithTarget(GENode* target);
    virtual void stop();
    virtual void step(float dt);

    GENode* getOriginalTarget() const { return m_originalTarget; }
    GENode* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    // Survives stop(): the manager finds the list holding the action through it.
    GENode* m_originalTarget;
    GENode* m_target;
    int m_tag;
};

}  // namespace engine
