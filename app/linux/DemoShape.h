#pragma once

#include "engine/core/GENode.h"

// A rectangle in one colour, filled or as an outline, drawn with the debug
// line primitives. The demo scene is built from these.
class DemoShape : public engine::GENode {
public:
    struct Colour {
        int r, g, b, a;
    };

    static DemoShape* create(const engine::GESize& size, Colour colour, bool filled);

    void draw() override;

private:
    DemoShape(Colour colour, bool filled);

    Colour m_colour;
    bool m_filled;
};
