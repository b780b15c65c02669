#pragma once

#include <initializer_list>

#include "engine/render/GEActionInterval.h"

namespace engine {

class GEArray;

// Runs one action, then another; longer chains are nested pairs.
class GESequence : public GEActionInterval {
public:
    GESequence();
    ~GESequence() override;

    // The actions up to the first null, folded from the left into pairs. A
    // single action comes back as it is; a null first action gives null.
    template <typename... Actions>
    static GEFiniteTimeAction* create(GEFiniteTimeAction* first, Actions... rest) {
        return createWithList({first, static_cast<GEFiniteTimeAction*>(rest)...});
    }
    static GEFiniteTimeAction* createWithList(std::initializer_list<GEFiniteTimeAction*> actions);
    // The same fold over the array's actions; null for an empty array.
    static GEFiniteTimeAction* createWithArray(GEArray* actions);
    static GESequence* createWithTwoActions(GEFiniteTimeAction* one, GEFiniteTimeAction* two);
    bool initWithTwoActions(GEFiniteTimeAction* one, GEFiniteTimeAction* two);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void stop() override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;

protected:
    GEFiniteTimeAction* m_actions[2];
    float m_split;
    int m_last;
};

}  // namespace engine
