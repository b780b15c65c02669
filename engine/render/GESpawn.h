#pragma once

#include <initializer_list>

#include "engine/render/GEActionInterval.h"

namespace engine {

// Runs two actions at the same time; the shorter one is padded with a delay.
class GESpawn : public GEActionInterval {
public:
    GESpawn();
    ~GESpawn() override;

    // The actions up to the first null, folded from the left into pairs. A
    // single action comes back as it is; a null first action gives null.
    template <typename... Actions>
    static GEFiniteTimeAction* create(GEFiniteTimeAction* first, Actions... rest) {
        return createWithList({first, static_cast<GEFiniteTimeAction*>(rest)...});
    }
    static GEFiniteTimeAction* createWithList(std::initializer_list<GEFiniteTimeAction*> actions);
    static GESpawn* createWithTwoActions(GEFiniteTimeAction* one, GEFiniteTimeAction* two);
    bool initWithTwoActions(GEFiniteTimeAction* one, GEFiniteTimeAction* two);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void stop() override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;

protected:
    GEFiniteTimeAction* m_one;
    GEFiniteTimeAction* m_two;
};

}  // namespace engine
