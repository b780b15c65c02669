#pragma once

#include "engine/core/GEPoint.h"
#include "engine/render/GELayerColor.h"

namespace engine {

// A colour layer shaded from a start colour (the layer colour) to an end
// colour along a direction. With compressed interpolation an axis-aligned
// direction reaches both pure colours at the edges.
class GELayerGradient : public GELayerColor {
public:
    GELayerGradient();
    ~GELayerGradient() override;

    // A plain gradient layer: transparent black, no direction, nothing shaded.
    static GELayerGradient* create();
    static GELayerGradient* create(const Color4B& start, const Color4B& end, const GEPoint& vector);

    bool init() override;
    using GELayerColor::initWithColor;
    virtual bool initWithColor(const Color4B& start, const Color4B& end);
    virtual bool initWithColor(const Color4B& start, const Color4B& end, const GEPoint& vector);

    Color3B getStartColor() { return getColor(); }
    void setStartColor(const Color3B& color) { setColor(color); }
    const Color3B& getEndColor() const { return m_endColor; }
    void setEndColor(const Color3B& color);
    unsigned char getStartOpacity() const { return m_startOpacity; }
    void setStartOpacity(unsigned char opacity);
    unsigned char getEndOpacity() const { return m_endOpacity; }
    void setEndOpacity(unsigned char opacity);
    const GEPoint& getVector() const { return m_alongVector; }
    void setVector(const GEPoint& vector);
    void setCompressedInterpolation(bool compressed);
    bool isCompressedInterpolation() const { return m_compressedInterpolation; }

protected:
    void updateColor() override;

    Color3B m_endColor;
    unsigned char m_startOpacity;
    unsigned char m_endOpacity;
    GEPoint m_alongVector;
    bool m_compressedInterpolation;
};

}  // namespace engine
