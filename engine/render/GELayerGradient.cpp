/*
 * Shades a colour layer's four corners between a start colour and an end colour along a direction
 * vector. Every setter stores its value and calls updateColor. updateColor first lets the colour
 * layer fill each corner. When the vector has length, it then overwrites each corner with a blend
 * weighted by where that corner lies along the vector. The start colour and layer opacity live in
 * the colour layer; the end colour and both end opacities are kept here.
 */
#include "engine/render/GELayerGradient.h"

#include <cmath>

#include "engine/core/GECreate.h"

namespace engine {

namespace {
constexpr float kSquareRootOfTwo = 1.4142135f;
constexpr float kTwiceSquareRootOfTwo = 2.828427f;
}  // namespace

// A zero vector makes updateColor stop after the colour layer's fill, so a layer built this way
// shows one flat colour.
GELayerGradient::GELayerGradient()
    : m_endColor{0, 0, 0}, m_startOpacity(0), m_endOpacity(0), m_alongVector(0.0f, 0.0f), m_compressedInterpolation(false) {}

GELayerGradient::~GELayerGradient() = default;

GELayerGradient* GELayerGradient::create() {
    return createInitialised<GELayerGradient>([&](GELayerGradient* layer) { return layer->init(); });
}

GELayerGradient* GELayerGradient::create(const Color4B& start, const Color4B& end, const GEPoint& vector) {
    return createInitialised<GELayerGradient>([&](GELayerGradient* layer) {
        return layer->initWithColor(start, end, vector);
    });
}

bool GELayerGradient::init() {
    return GELayerColor::init();
}

// With no vector given, the gradient runs downward: (0, -1) puts the start colour on the top edge
// and the end colour on the bottom.
bool GELayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
    return initWithColor(start, end, GEPoint(0.0f, -1.0f));
}

bool GELayerGradient::initWithColor(const Color4B& start, const Color4B& end, const GEPoint& vector) {
    // Set before the colour layer's initialiser, whose colour update already
    // computes the gradient from them.
    m_endColor = Color3B{end.r, end.g, end.b};
    m_endOpacity = end.a;
    m_startOpacity = start.a;
    m_alongVector = vector;
    m_compressedInterpolation = true;
    // The start colour goes in opaque. Its own alpha is kept in m_startOpacity and applied per
    // corner in updateColor, scaled by the layer opacity.
    return GELayerColor::initWithColor(Color4B{start.r, start.g, start.b, 255});
}

void GELayerGradient::setEndColor(const Color3B& color) {
    m_endColor = color;
    updateColor();
}

void GELayerGradient::setStartOpacity(unsigned char opacity) {
    m_startOpacity = opacity;
    updateColor();
}

void GELayerGradient::setEndOpacity(unsigned char opacity) {
    m_endOpacity = opacity;
    updateColor();
}

void GELayerGradient::setVector(const GEPoint& vector) {
    m_alongVector = vector;
    updateColor();
}

void GELayerGradient::setCompressedInterpolation(bool compressed) {
    m_compressedInterpolation = compressed;
    updateColor();
}

void GELayerGradient::updateColor() {
    GELayerColor::updateColor();

    const float h = std::sqrt(m_alongVector.x * m_alongVector.x + m_alongVector.y * m_alongVector.y);
    // A zero-length vector has no direction to normalise, so the corners keep the uniform colour.
    if (h == 0.0f) {
        return;
    }
    float ux = m_alongVector.x / h;
    float uy = m_alongVector.y / h;
    // Compression scales the unit vector so that |ux| + |uy| is √2. For (0, -1) the stretch is √2,
    // giving uy = -1.414, and the factors below come out exactly 0 and 1. Uncompressed they would
    // be 0.146 and 0.854, never reaching the pure colours. A diagonal unit vector already has that
    // sum and is left unchanged.
    if (m_compressedInterpolation) {
        const float stretch = 1.0f / (std::fabs(ux) + std::fabs(uy)) * kSquareRootOfTwo;
        ux *= stretch;
        uy *= stretch;
    }

    // Both alphas are scaled by the layer opacity: a start opacity of 255 under a layer opacity of
    // 128 gives 0.502.
    const float opacity = m_opacity / 255.0f;
    const Color4F start{m_color.r / 255.0f, m_color.g / 255.0f, m_color.b / 255.0f, m_startOpacity * opacity / 255.0f};
    const Color4F end{m_endColor.r / 255.0f, m_endColor.g / 255.0f, m_endColor.b / 255.0f,
                      m_endOpacity * opacity / 255.0f};

    // A factor of 1 is pure start and 0 is pure end, in the quad's corner order. With (0, -1)
    // compressed, (0,0) and (w,0) get 0 while (0,h) and (w,h) get 1, so the start colour sits at
    // the top.
    const float factors[4] = {
        (kSquareRootOfTwo + ux + uy) / kTwiceSquareRootOfTwo,
        (kSquareRootOfTwo - ux + uy) / kTwiceSquareRootOfTwo,
        (kSquareRootOfTwo + ux - uy) / kTwiceSquareRootOfTwo,
        (kSquareRootOfTwo - ux - uy) / kTwiceSquareRootOfTwo,
    };
    for (int corner = 0; corner < 4; ++corner) {
        const float c = factors[corner];
        m_squareColors[corner] = Color4F{end.r + (start.r - end.r) * c, end.g + (start.g - end.g) * c,
                                          end.b + (start.b - end.b) * c, end.a + (start.a - end.a) * c};
    }
}

}  // namespace engine
