#pragma once

#include "engine/core/GEObject.h"

namespace engine {

// Stores a reference-counted object in a field that owns one reference.
// The new object is retained before the old one is released, so storing the
// object the field already holds is safe.
template <typename Object>
void assignRetained(Object*& field, Object* value) {
    if (field == value) {
        return;
    }
    if (value != nullptr) {
        value->retain();
    }
    if (field != nullptr) {
        field->release();
    }
    field = value;
}

// The same for a delegate interface: the field owns a reference of the object
// behind the delegate when that object is reference counted. The new one is
// retained before the old one is released.
template <typename Delegate>
void assignRetainedDelegate(Delegate*& field, Delegate* value) {
    if (auto* incoming = dynamic_cast<GEObject*>(value)) {
        incoming->retain();
    }
    if (auto* outgoing = dynamic_cast<GEObject*>(field)) {
        outgoing->release();
    }
    field = value;
}

// Drops the field's reference and clears it.
template <typename Object>
void releaseRetained(Object*& field) {
    if (field != nullptr) {
        field->release();
        field = nullptr;
    }
}

}  // namespace engine
