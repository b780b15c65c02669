#pragma once

#include "engine/core/GEObject.h"
#include "engine/core/GETypes.h"

namespace engine::extension {

// A colour kept as an object, for keyframes and base values.
class geColor3BWapper : public GEObject {
public:
    static geColor3BWapper* create(const Color3B& color);

    const Color3B& getColor() const { return m_color; }

private:
    explicit geColor3BWapper(const Color3B& color) : m_color(color) {}

    Color3B m_color;
};

}  // namespace engine::extension
