#pragma once

#include "game/foundation/VRKBaseObject.h"

namespace VRKLibrary {

// An object with an axis-aligned collision box: the position record's point
// plus the box offset, of the box's size.
class VRKCollisionObject : public VRKBaseObject {
public:
    explicit VRKCollisionObject(int objectId = 0);
    ~VRKCollisionObject() override;

    // Whether this object's box overlaps the other's. Unless force is set,
    // an object that is not collidable overlaps nothing. The test is not
    // symmetric: a box touching this one's right or top edge overlaps, one
    // touching its left or bottom edge does not.
    virtual bool intersects(VRKCollisionObject* other, bool force);
    // The same against the box of a position record that need not belong to
    // an object; only this object's collidable flag counts.
    virtual bool intersectsBox(VRKBasePosition* box, bool force);

    // Concrete objects set it in their constructors.
    bool collidable = false;
};

}  // namespace VRKLibrary
