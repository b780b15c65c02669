#pragma once

#include "engine/core/GEString.h"

namespace engine::extension {

// Whether a property record's name is the given one.
inline bool isPropertyNamed(const GEString* propertyName, const char* expected) {
    return propertyName != nullptr && propertyName->getString() == expected;
}

// The control state that a "|1", "|2" or "|3" name suffix stands for
// (normal 1, highlighted 2, disabled 4), or 0 when the name is not
// prefix + "|" + one of those digits.
int controlStateOfPropertyName(const GEString* propertyName, const char* prefix);

}  // namespace engine::extension
