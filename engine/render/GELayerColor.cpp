/*
 * Implements a solid-colour rectangle layer drawn as a four-vertex triangle strip with one colour
 * per corner. Colour and opacity are kept as bytes, and updateColor copies them into the float
 * corner colours; setContentSize moves the far corners. Before drawing, blendNeed uses the corner
 * alphas, blend function and shader to decide whether the quad is skipped, drawn without blending,
 * or blended. A quad drawn without blending reports the pixels it covers to the shared occluder
 * set. addDrawState and addOccluder feed the same vertex and colour data to the frame sketch and
 * the occluder pass.
 */
#include "engine/render/GELayerColor.h"

#include <GLES2/gl2.h>

#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEFrameSketch.h"
#include "engine/render/BlendFuncs.h"
#include "engine/render/BlendShortcut.h"
#include "engine/render/FramePixels.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEShaderCache.h"

namespace engine {

// Black at zero opacity until an init call sets the real colour.
GELayerColor::GELayerColor()
    : m_squareVertices{}, m_squareColors{}, m_opacity(0), m_color{0, 0, 0}, m_blendFunc(kBlendNonPremultiplied) {}

GELayerColor::~GELayerColor() = default;

GELayerColor* GELayerColor::create() {
    return createInitialised<GELayerColor>([&](GELayerColor* layer) { return layer->init(); });
}

GELayerColor* GELayerColor::create(const Color4B& color, float width, float height) {
    return createInitialised<GELayerColor>([&](GELayerColor* layer) {
        return layer->initWithColor(color, width, height);
    });
}

GELayerColor* GELayerColor::create(const Color4B& color) {
    return createInitialised<GELayerColor>([&](GELayerColor* layer) { return layer->initWithColor(color); });
}

bool GELayerColor::init() {
    // A fully transparent black layer the size of the window.
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool GELayerColor::initWithColor(const Color4B& color) {
    const GESize size = GEDirector::sharedDirector()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool GELayerColor::initWithColor(const Color4B& color, float width, float height) {
    GELayer::init();
    m_blendFunc = kBlendNonPremultiplied;
    m_color = Color3B{color.r, color.g, color.b};
    m_opacity = color.a;
    // Every corner is zeroed first; setContentSize then places corners 1 to 3, so corner 0 stays
    // at the origin.
    for (Vertex2F& vertex : m_squareVertices) {
        vertex = Vertex2F{0.0f, 0.0f};
    }
    updateColor();
    setContentSize(GESize(width, height));
    setShaderProgram(GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionColor));
    return true;
}

void GELayerColor::setContentSize(GESize size) {
    // Strip order is origin, (w,0), (0,h), (w,h), which GL_TRIANGLE_STRIP draws as two triangles
    // covering the rectangle.
    m_squareVertices[1].x = size.width;
    m_squareVertices[2].y = size.height;
    m_squareVertices[3] = Vertex2F{size.width, size.height};
    GENode::setContentSize(size);
}

void GELayerColor::setOpacity(unsigned char opacity) {
    m_opacity = opacity;
    updateColor();
}

void GELayerColor::setColor(const Color3B& color) {
    m_color = color;
    updateColor();
}

void GELayerColor::updateColor() {
    for (Color4F& corner : m_squareColors) {
        // Bytes map onto 0..1; for example, opacity 128 gives alpha of about 0.502.
        corner = Color4F{m_color.r / 255.0f, m_color.g / 255.0f, m_color.b / 255.0f, m_opacity / 255.0f};
    }
}

BlendShortcut::Need GELayerColor::blendNeed() {
    bool opaque = true;
    bool clear = true;
    for (const Color4F& colour : m_squareColors) {
        // opaque needs every corner alpha to be exactly 1. clear needs every alpha to be 0 and,
        // unless the source factor is GL_SRC_ALPHA, black RGB too, because other source factors
        // still add the colour at zero alpha.
        opaque = opaque && colour.a == 1.0f;
        clear = clear && colour.a == 0.0f &&
                (m_blendFunc.src == GL_SRC_ALPHA || (colour.r == 0.0f && colour.g == 0.0f && colour.b == 0.0f));
    }
    if (!(opaque || clear)) {
        return BlendShortcut::kBlend;
    }
    // Any shader other than the stock position-colour program gets kBlend, whatever the alphas.
    const bool plainProgram =
        getShaderProgram() == GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionColor);
    return plainProgram ? BlendShortcut::need(m_blendFunc, opaque, clear) : BlendShortcut::kBlend;
}

bool GELayerColor::replacedPixels(GEOccluders::Box* box) const {
    Vertex3F corners[4];
    for (int i = 0; i < 4; ++i) {
        // Corners are given z 0 for FramePixels.
        corners[i] = {m_squareVertices[i].x, m_squareVertices[i].y, 0.0f};
    }
    float x[4];
    float y[4];
    GLint viewport[4];
    if (!FramePixels::placeQuad(corners, x, y, viewport)) {
        // If the quad cannot be placed, or covers no pixels, no box is reported and callers
        // register nothing.
        return false;
    }
    GEOccluders::Box covered{};
    if (!FramePixels::coveredPixels(x, y, &covered)) {
        return false;
    }
    *box = GEOccluders::intersect(covered, FramePixels::reach());
    return true;
}

void GELayerColor::draw() {
    const BlendShortcut::Need need = blendNeed();
    // kSkip returns before any GL state is touched.
    if (need == BlendShortcut::kSkip) {
        return;
    }
    // Without GL there is no program, and nothing to draw with.
    if (beginNodeDraw(this) == nullptr) {
        return;
    }
    if (need == BlendShortcut::kReplace) {
        // Blending is turned off for this draw while the other server-state bits are kept.
        glStateCacheEnable(getGLServerState() & ~kGEGLServerState_AlphaBlend);
        GEOccluders::Box replaced{};
        if (replacedPixels(&replaced)) {
            // Only a replacing draw reports its pixels, because a blended quad leaves what lies
            // below visible.
            GEOccluders::shared().passed(this, FramePixels::currentTarget(), replaced);
        }
    }

    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_Position | kGEVertexAttribFlag_Color);
    // Stride 0 means tightly packed arrays: 2 floats per position and 4 per colour.
    glVertexAttribPointer(kGEVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_squareVertices);
    glVertexAttribPointer(kGEVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, m_squareColors);
    glStateCacheBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    incrementNumberOfDraws(1);
}

void GELayerColor::addDrawState(GEFrameSketch& sketch) {
    GEFrameSignature signature;
    // Vertices, colours, blend function, shader and server state all go into the signature, so a
    // change to any of them changes it.
    signature.add(m_squareVertices);
    signature.add(m_squareColors);
    signature.add(m_blendFunc);
    signature.add(getShaderProgram());
    signature.add(getGLServerState());
    Vertex3F corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = {m_squareVertices[i].x, m_squareVertices[i].y, 0.0f};
    }
    FramePixels::sketchDraw(sketch, signature, corners, 4);
}

void GELayerColor::addOccluder(GEOccluders& occluders) {
    GEOccluders::Box replaced{};
    // Like draw, this registers the quad only when it would replace pixels, has a shader program
    // and covers a placeable box.
    if (blendNeed() == BlendShortcut::kReplace && getShaderProgram() != nullptr && replacedPixels(&replaced)) {
        occluders.add(this, replaced);
    }
}

}  // namespace engine
