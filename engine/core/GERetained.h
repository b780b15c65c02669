#pragma once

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

// Drops the field's reference and clears it.
template <typename Object>
void releaseRetained(Object*& field) {
    if (field != nullptr) {
        field->release();
        field = nullptr;
    }
}

}  // namespace engine
