#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine {

// Wraps an interval action and reshapes its progress: the inner action is
// never stepped, only updated with the curve of the progress.
class GEActionEase : public GEActionInterval {
public:
    GEActionEase();
    ~GEActionEase() override;

    // The plain wrapper: the curve is the progress itself.
    static GEActionEase* create(GEActionInterval* action);
    bool initWithAction(GEActionInterval* action);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void stop() override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;

    GEActionInterval* getInnerAction() const { return m_inner; }

protected:
    // The inner action's reverse as an interval action; null when it has none.
    GEActionInterval* innerReverse();

    GEActionInterval* m_inner;
};

}  // namespace engine
