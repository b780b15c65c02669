#pragma once

#include "engine/core/GEObject.h"
#include "engine/core/GETypes.h"

namespace engine::extension {

// A colour that can live in a dictionary.
class GEColor3bObject : public GEObject {
public:
    explicit GEColor3bObject(const Color3B& color) : value(color) {}

    static GEColor3bObject* create(const Color3B& color);

    Color3B value;
};

}  // namespace engine::extension
