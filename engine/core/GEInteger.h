#pragma once

#include "engine/core/GEObject.h"

namespace engine {

// A boxed integer. Not copyable.
class GEInteger : public GEObject {
public:
    explicit GEInteger(int value) : m_value(value) {}

    static GEInteger* create(int value);

    int getValue() const { return m_value; }

private:
    int m_value;
};

}  // namespace engine
