#pragma once

#include "engine/core/GELayer.h"
#include "engine/core/GEOccluders.h"
#include "engine/core/GETypes.h"
#include "engine/render/BlendShortcut.h"
#include "engine/render/GEProtocols.h"

namespace engine {

// A layer that fills a rectangle with one colour: a quad of four corners,
// each with its own colour so subclasses can shade it.
class GELayerColor : public GELayer, public GERGBAProtocol, public GEBlendProtocol {
public:
    GELayerColor();
    ~GELayerColor() override;

    static GELayerColor* create();
    static GELayerColor* create(const Color4B& color, float width, float height);
    static GELayerColor* create(const Color4B& color);

    // Moves the quad's corners to the size, then sets the node's content
    // size. A separate operation from the node's setter, which leaves the quad
    // as it is: only calls made on a colour layer as such reach this one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    virtual void setContentSize(GESize size);
#pragma GCC diagnostic pop

    // Transparent black over the window.
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    // The window's size.
    virtual bool initWithColor(const Color4B& color);

    unsigned char getOpacity() override { return m_opacity; }
    void setOpacity(unsigned char opacity) override;
    Color3B getColor() override { return m_color; }
    void setColor(const Color3B& color) override;
    BlendFunc getBlendFunc() override { return m_blendFunc; }
    void setBlendFunc(BlendFunc blendFunc) override { m_blendFunc = blendFunc; }
    // Colour layers never premultiply.
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }

    void draw() override;
    void addOccluder(GEOccluders& occluders) override;
    void addDrawState(GEFrameSketch& sketch) override;

    // The quad in node space: (0, 0), (w, 0), (0, h), (w, h).
    const Vertex2F* getSquareVertices() const { return m_squareVertices; }
    // One colour per corner, same order.
    const Color4F* getSquareColors() const { return m_squareColors; }

protected:
    // Every corner gets the layer colour and opacity.
    virtual void updateColor();
    // What a draw with the corners' colours and the blend function needs.
    BlendShortcut::Need blendNeed();
    // The frame pixels the quad replaces when drawn without blending now;
    // false where it lands turned or skewed.
    bool replacedPixels(GEOccluders::Box* box) const;

    Vertex2F m_squareVertices[4];
    Color4F m_squareColors[4];
    unsigned char m_opacity;
    Color3B m_color;
    BlendFunc m_blendFunc;
};

}  // namespace engine
