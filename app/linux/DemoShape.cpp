/*
 * Draws a rectangle of its content size in one colour, anchored at its centre. Filled shapes are
 * drawn as horizontal lines every half point from bottom to top; outlines as one rectangle from
 * the origin to the far corner.
 */
#include "app/linux/DemoShape.h"

#include "engine/render/GEDrawingPrimitives.h"

using namespace engine;

DemoShape::DemoShape(Colour colour, bool filled) : m_colour(colour), m_filled(filled) {}

DemoShape* DemoShape::create(const GESize& size, Colour colour, bool filled) {
    auto* shape = new DemoShape(colour, filled);
    shape->setContentSize(size);
    shape->setAnchorPoint(GEPoint(0.5f, 0.5f));
    shape->autorelease();
    return shape;
}

void DemoShape::draw() {
    const GESize& size = getContentSize();
    setDrawColor(m_colour.r, m_colour.g, m_colour.b, m_colour.a);
    // A filled shape 10 points high takes 21 lines, at y = 0, 0.5, ... 10.
    if (m_filled) {
        // Lines half a point apart leave no gaps at a scale of 1 or 2.
        for (float y = 0.0f; y <= size.height; y += 0.5f) {
            drawLine(GEPoint(0.0f, y), GEPoint(size.width, y));
        }
    } else {
        drawRect(GEPointZero, GEPoint(size.width, size.height));
    }
}
