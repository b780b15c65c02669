#pragma once

namespace VRKLibrary {

// An add-on that changes an effect's picture over the effect's life; the
// effect steps it and deletes it with itself.
class TWLAdditiveEffect {
public:
    virtual ~TWLAdditiveEffect() = default;

    virtual void update(float dt) = 0;
};

}  // namespace VRKLibrary
