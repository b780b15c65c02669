/*
 * Makes a boxed integer and hands it back autoreleased.
 */
#include "engine/core/GEInteger.h"

namespace engine {

GEInteger* GEInteger::create(int value) {
    auto* integer = new GEInteger(value);
    integer->autorelease();
    return integer;
}

}  // namespace engine
