#pragma once

namespace engine {

// What every create function promises: a new object, autoreleased, once init
// says it is set up; when init fails, the half-made object is released and
// null comes back in its place.
template <typename Object, typename Init>
Object* createInitialised(Init init) {
    auto* object = new Object();
    if (!init(object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
