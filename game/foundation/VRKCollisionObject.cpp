/*
 * Tests whether axis-aligned collision boxes overlap. boxOf turns a position record into
 * world-space edges: the point plus the box origin, then plus the size. overlaps compares those
 * edges, using strict tests on some sides and non-strict tests on others. Both public tests return
 * false on null input, on a missing position record, or on a non-collidable object unless force is
 * set.
 */
#include "game/foundation/VRKCollisionObject.h"

namespace VRKLibrary {

namespace {

struct Box {
    float left;
    float bottom;
    float right;
    float top;
};

Box boxOf(const VRKBasePosition& position) {
    const float left = position.point.x + position.collisionBox.origin.x;
    const float bottom = position.point.y + position.collisionBox.origin.y;
    // For example, point (100, 50), origin (-10, 0) and size 20 by 30 give left 90, bottom 50,
    // right 110 and top 80.
    return Box{left, bottom, left + position.collisionBox.size.width, bottom + position.collisionBox.size.height};
}

// S is this object's box, O the other one.
bool overlaps(const Box& s, const Box& o) {
    if (o.right <= s.left) {
        return false;
    }
    // This test is strict while the one above uses <=, so o.left equal to s.right still overlaps
    // but o.right equal to s.left does not.
    if (s.right < o.left) {
        return false;
    }
    if (o.top <= s.bottom) {
        return false;
    }
    return s.top >= o.bottom;
}

}  // namespace

VRKCollisionObject::VRKCollisionObject(int objectId) : VRKBaseObject(objectId) {}

VRKCollisionObject::~VRKCollisionObject() = default;

bool VRKCollisionObject::intersects(VRKCollisionObject* other, bool force) {
    if (other == nullptr) {
        return false;
    }
    if (!force && (!collidable || !other->collidable)) {
        return false;
    }
    // Without a position record there is no box to test.
    if (!position || !other->position) {
        return false;
    }
    return overlaps(boxOf(*position), boxOf(*other->position));
}

bool VRKCollisionObject::intersectsBox(VRKBasePosition* box, bool force) {
    if (box == nullptr) {
        return false;
    }
    if (!force && !collidable) {
        return false;
    }
    if (!position) {
        return false;
    }
    return overlaps(boxOf(*position), boxOf(*box));
}

}  // namespace VRKLibrary
