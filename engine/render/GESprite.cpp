/*
 * Implements a textured quad node that either draws itself or lives in a slot of a batch node's
 * texture atlas. Setting a texture, rect or frame fills m_quad: positions from m_offsetPosition,
 * texture coordinates from the rect in texture pixels, and colours from colour and opacity. For a
 * batched sprite, updateTransform writes transformed corners into its atlas slot when the sprite
 * is dirty, then visits its sprite children. Drawn alone, draw picks one of several paths: skip,
 * replace the opaque interior with blending off, blend only the inked parts under scissors, join
 * the shared QuadBatch, or draw its own strip.
 */
#include "engine/render/GESprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <utility>

#include "engine/core/GEArray.h"
#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEFrameSketch.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/platform/GELog.h"
#include "engine/render/BlendFuncs.h"
#include "engine/render/GEAnimation.h"
#include "engine/render/GEAnimationCache.h"
#include "engine/render/GEAnimationFrame.h"
#include "engine/render/BlendShortcut.h"
#include "engine/render/FramePixels.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureAtlas.h"
#include "engine/render/GETextureCache.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/QuadBuffers.h"

namespace engine {

// m_atlasIndex starts as kIndexNotInitialized, which updateColor reads as having no atlas slot
// yet.
GESprite::GESprite()
    : m_batchNode(nullptr),
      m_textureAtlas(nullptr),
      m_atlasIndex(kIndexNotInitialized),
      m_dirty(false),
      m_recursiveDirty(false),
      m_hasChildren(false),
      m_shouldBeHidden(false),
      m_turnedCornersKept(false),
      m_turnedCorners(),
      m_transformToBatch(GEAffineTransformIdentity),
      m_opacity(0),
      m_color{0, 0, 0},
      m_blendFunc(kBlendPremultiplied),
      m_texture(nullptr),
      m_rectRotated(false),
      m_quad(),
      m_colorUnmodified{0, 0, 0},
      m_opacityModifyRGB(false),
      m_flipX(false),
      m_flipY(false) {}

GESprite::~GESprite() {
    // The reference taken in setTexture is dropped here.
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

GESprite* GESprite::create() {
    return createInitialised<GESprite>([](GESprite* sprite) { return sprite->init(); });
}

GESprite* GESprite::create(const char* file) {
    return createInitialised<GESprite>([file](GESprite* sprite) { return sprite->initWithFile(file); });
}

GESprite* GESprite::createWithTexture(GETexture2D* texture) {
    return createInitialised<GESprite>([texture](GESprite* sprite) { return sprite->initWithTexture(texture); });
}

GESprite* GESprite::createWithTexture(GETexture2D* texture, const GERect& rect) {
    return createInitialised<GESprite>([texture, &rect](GESprite* sprite) {
        return sprite->initWithTexture(texture, rect);
    });
}

GESprite* GESprite::createWithSpriteFrame(GESpriteFrame* frame) {
    // A null frame gives null without creating a sprite.
    if (frame == nullptr) {
        return nullptr;
    }
    return createInitialised<GESprite>([frame](GESprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

GESprite* GESprite::createWithSpriteFrameName(const char* name) {
    // A name missing from the shared frame cache is logged and gives null.
    GESpriteFrame* frame = GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    if (frame == nullptr) {
        GELog("no sprite frame named %s", name != nullptr ? name : "(null)");
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

// --- Initialisation -------------------------------------------------------

bool GESprite::init() {
    // A sprite with no texture and an empty rect; this path of initWithTexture accepts a null
    // texture.
    return initWithTexture(nullptr, GERectZero);
}

bool GESprite::initWithTexture(GETexture2D* texture) {
    if (texture == nullptr) {
        GELog("a sprite needs a texture");
        return false;
    }
    // The sprite covers the whole texture, at its content size.
    const GESize size = texture->getContentSize();
    return initWithTexture(texture, GERect(0, 0, size.width, size.height));
}

bool GESprite::initWithTexture(GETexture2D* texture, const GERect& rect) {
    return initWithTexture(texture, rect, false);
}

bool GESprite::initWithTexture(GETexture2D* texture, const GERect& rect, bool rotated) {
    // Cleared first, because setTexture below returns early while a batch node is set.
    m_batchNode = nullptr;
    setShaderProgram(GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTextureColor));
    m_recursiveDirty = false;
    setDirty(false);
    // Opacity starts out modifying RGB, but setTexture below resets this through updateBlendFunc
    // to match the texture.
    m_opacityModifyRGB = true;
    m_opacity = 255;
    m_color = m_colorUnmodified = kColor3BWhite;
    m_blendFunc = kBlendPremultiplied;
    m_flipX = m_flipY = false;
    GENode::setAnchorPoint(GEPoint(0.5f, 0.5f));
    m_offsetPosition = GEPointZero;
    m_hasChildren = false;

    // The quad is zeroed, then each corner is made opaque white, so a fresh sprite shows its
    // texture unchanged.
    std::memset(&m_quad, 0, sizeof(m_quad));
    const Color4B white = {255, 255, 255, 255};
    m_quad.bl.colors = white;
    m_quad.br.colors = white;
    m_quad.tl.colors = white;
    m_quad.tr.colors = white;

    // The texture is set before the rect, because setTextureCoords divides by the texture's pixel
    // size and does nothing without a texture.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    // With no batch, this also resets the atlas index and places the quad's local positions again.
    setBatchNode(nullptr);
    return true;
}

bool GESprite::initWithFile(const char* file) {
    // A file that fails to load through the shared texture cache gives false.
    GETexture2D* texture = GETextureCache::sharedTextureCache()->addImage(file);
    if (texture == nullptr) {
        return false;
    }
    const GESize size = texture->getContentSize();
    return initWithTexture(texture, GERect(0, 0, size.width, size.height));
}

bool GESprite::initWithFile(const char* file, const GERect& rect) {
    GETexture2D* texture = GETextureCache::sharedTextureCache()->addImage(file);
    if (texture == nullptr) {
        return false;
    }
    return initWithTexture(texture, rect);
}

bool GESprite::initWithSpriteFrame(GESpriteFrame* frame) {
    if (frame == nullptr) {
        return false;
    }
    // initWithTexture resets the offset; setDisplayFrame then applies the frame's offset, original
    // size, rotation and opacity data.
    const bool ok = initWithTexture(frame->getTexture(), frame->getRect());
    setDisplayFrame(frame);
    return ok;
}

bool GESprite::initWithSpriteFrameName(const char* name) {
    GESpriteFrame* frame = GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    if (frame == nullptr) {
        return false;
    }
    return initWithSpriteFrame(frame);
}

// --- Rectangle and texture coordinates ------------------------------------

void GESprite::setTextureRect(const GERect& rect) {
    // A plain rect is unrotated and untrimmed: its own size is the content size.
    setTextureRect(rect, false, rect.size);
}

void GESprite::setTextureRect(const GERect& rect, bool rotated, const GESize& untrimmedSize) {
    // The opacity data belongs to one frame's texels, so a new rect clears it; setDisplayFrame and
    // the flip setters put it back afterwards.
    m_opaqueRect = GERectZero;
    m_inkRects.clear();
    m_rectRotated = rotated;
    // The content size is the untrimmed size, and the rect is the trimmed part drawn inside it.
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    GEPoint relativeOffset = m_unflippedOffsetPositionFromCenter;
    if (m_flipX) {
        relativeOffset.x = -relativeOffset.x;
    }
    if (m_flipY) {
        relativeOffset.y = -relativeOffset.y;
    }
    // The trimmed rect is centred in the content and then moved by the frame offset. With content
    // 100 wide, rect 60 wide and offset 5, x is 5 + (100 - 60) / 2 = 25.
    m_offsetPosition.x = relativeOffset.x + (m_contentSize.width - m_rect.size.width) / 2;
    m_offsetPosition.y = relativeOffset.y + (m_contentSize.height - m_rect.size.height) / 2;

    setQuadPositionsFromOffset();
    // A batched sprite's new quad reaches the atlas on the next updateTransform.
    if (m_batchNode != nullptr) {
        setDirty(true);
    }
}

void GESprite::setQuadPositionsFromOffset() {
    // The positions have changed, so the turned corners kept for updateTransform no longer hold.
    m_turnedCornersKept = false;
    const float x1 = m_offsetPosition.x;
    const float y1 = m_offsetPosition.y;
    const float x2 = x1 + m_rect.size.width;
    const float y2 = y1 + m_rect.size.height;
    m_quad.bl.vertices = {x1, y1, 0};
    m_quad.br.vertices = {x2, y1, 0};
    m_quad.tl.vertices = {x1, y2, 0};
    m_quad.tr.vertices = {x2, y2, 0};
}

void GESprite::setVertexRect(const GERect& rect) {
    m_rect = rect;
    m_turnedCornersKept = false;
}

void GESprite::setTextureCoords(const GERect& rectInPoints) {
    // The rect is in points, while texture coordinates need pixels: a content scale of 2 doubles
    // every value.
    const float scale = GEDirector::sharedDirector()->getContentScaleFactor();
    const GERect rect(rectInPoints.origin.x * scale, rectInPoints.origin.y * scale, rectInPoints.size.width * scale,
                      rectInPoints.size.height * scale);
    // A batched sprite samples the atlas's texture, not its own.
    GETexture2D* texture = m_batchNode != nullptr ? m_textureAtlas->getTexture() : m_texture;
    if (texture == nullptr) {
        return;
    }
    // Coordinates are fractions of the texture's pixel size: x 64 in a 256-wide texture gives u
    // 0.25.
    const auto atlasWidth = static_cast<float>(texture->getPixelsWide());
    const auto atlasHeight = static_cast<float>(texture->getPixelsHigh());

    // A rotated frame lies turned in the texture: its width runs along v and its height along u,
    // so the corners take swapped axes and each flip swaps the other pair.
    if (m_rectRotated) {
        float left = rect.origin.x / atlasWidth;
        float right = (rect.origin.x + rect.size.height) / atlasWidth;
        float top = rect.origin.y / atlasHeight;
        float bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        if (m_flipX) {
            std::swap(top, bottom);
        }
        if (m_flipY) {
            std::swap(left, right);
        }
        m_quad.bl.texCoords = {left, top};
        m_quad.br.texCoords = {left, bottom};
        m_quad.tl.texCoords = {right, top};
        m_quad.tr.texCoords = {right, bottom};
    } else {
        float left = rect.origin.x / atlasWidth;
        float right = (rect.origin.x + rect.size.width) / atlasWidth;
        float top = rect.origin.y / atlasHeight;
        float bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        if (m_flipX) {
            std::swap(left, right);
        }
        if (m_flipY) {
            std::swap(top, bottom);
        }
        // The bottom corners take the larger v (origin plus height) and the top corners take the
        // origin's v.
        m_quad.bl.texCoords = {left, bottom};
        m_quad.br.texCoords = {right, bottom};
        m_quad.tl.texCoords = {left, top};
        m_quad.tr.texCoords = {right, top};
    }
    // The batched quad shows the new coordinates at once, as the sprite's own does.
    if (m_batchNode != nullptr && m_textureAtlas->quadAt(m_atlasIndex) != nullptr) {
        V3F_C4B_T2F_Quad* slot = m_textureAtlas->quadForUpdate(m_atlasIndex);
        slot->bl.texCoords = m_quad.bl.texCoords;
        slot->br.texCoords = m_quad.br.texCoords;
        slot->tl.texCoords = m_quad.tl.texCoords;
        slot->tr.texCoords = m_quad.tr.texCoords;
    }
}

void GESprite::setFlipX(bool flipX) {
    if (m_flipX != flipX) {
        m_flipX = flipX;
        // The same texels, mirrored.
        const GERect opaque = m_opaqueRect;
        std::vector<GERect> ink = std::move(m_inkRects);
        // Rebuilds the texture coordinates and the offset with the new flip.
        setTextureRect(m_rect, m_rectRotated, m_contentSize);
        m_opaqueRect = opaque;
        m_inkRects = std::move(ink);
    }
}

void GESprite::setFlipY(bool flipY) {
    if (m_flipY != flipY) {
        m_flipY = flipY;
        const GERect opaque = m_opaqueRect;
        std::vector<GERect> ink = std::move(m_inkRects);
        setTextureRect(m_rect, m_rectRotated, m_contentSize);
        m_opaqueRect = opaque;
        m_inkRects = std::move(ink);
    }
}

// --- Batched quad -----------------------------------------------------------

void GESprite::updateTransform() {
    // Only a dirty sprite rewrites its slot, but children are still visited below, since each has
    // its own dirty flag.
    if (m_dirty) {
        // Most sprites sit right under the batch node: no type test for them.
        const bool underBatch = m_parent == nullptr || m_parent == static_cast<GENode*>(m_batchNode);
        // dynamic_cast gives null for a parent that is not a sprite; the sprite then uses its own
        // transform only.
        GESprite* parentSprite = underBatch ? nullptr : dynamic_cast<GESprite*>(m_parent);
        // The parent ran updateTransform before its children, so its hidden flag is current for
        // this pass.
        const bool parentHidden = parentSprite != nullptr && parentSprite->m_shouldBeHidden;
        // The corners go straight into the atlas slot, which already holds
        // the sprite's colours and texture coordinates (they go in as they
        // change); a slot beyond the atlas's quads takes the whole quad.
        V3F_C4B_T2F_Quad whole;
        V3F_C4B_T2F_Quad* slot = nullptr;
        if (m_textureAtlas != nullptr) {
            slot = m_textureAtlas->quadToMove(m_atlasIndex);
            if (slot == nullptr) {
                whole = m_quad;
                slot = &whole;
            }
        }
        if (!m_visible || parentHidden) {
            m_shouldBeHidden = true;
            if (slot != nullptr) {
                // A hidden sprite's corners all at the origin.
                slot->tl.vertices = slot->bl.vertices = slot->tr.vertices = slot->br.vertices = Vertex3F{};
            }
        } else {
            m_shouldBeHidden = false;
            const GEAffineTransform before = m_transformToBatch;
            if (parentSprite == nullptr) {
                // Directly under the batch, the node's own transform is its transform to the
                // batch.
                m_transformToBatch = nodeToParentTransform();
            } else {
                // Nested, the node's transform is concatenated with the parent's transform to the
                // batch, which the parent computed earlier in this same pass.
                m_transformToBatch = concatAffineTransforms(nodeToParentTransform(), parentSprite->m_transformToBatch);
            }
            if (slot != nullptr) {
                const GEAffineTransform& t = m_transformToBatch;
                // A sprite that only moved keeps its turned and scaled
                // corners: the same sums as making them anew, less the work.
                const bool sameShape = std::memcmp(&before.a, &t.a, 4 * sizeof(float)) == 0;
                if (!m_turnedCornersKept || !sameShape) {
                    turnCorners();
                }
                // The corners are those of the shape as it is now.
                m_shapeChanged = false;
                // The kept linear result plus this frame's translation gives the corners in the
                // batch.
                placeTurnedCorners(slot, t.tx, t.ty);
            }
        }
        if (slot == &whole) {
            // A slot beyond the atlas's quads was written into a local copy, which goes in through
            // updateQuad.
            m_textureAtlas->updateQuad(&whole, m_atlasIndex);
        }
        m_recursiveDirty = false;
        setDirty(false);
    }
    // m_hasChildren spares leaf sprites the walk.
    if (m_hasChildren && m_children != nullptr) {
        for (GEObject* object : *m_children) {
            if (auto* child = dynamic_cast<GESprite*>(object)) {
                child->updateTransform();
            }
        }
    }
}

void GESprite::turnCorners() {
    // Applies only the linear part of the transform to the local corners in the order tl, bl, tr,
    // br, two floats each; placeTurnedCorners adds the translation later. A 90° turn (a 0, b 1, c
    // -1, d 0) sends (x1, y2) to (-y2, x1).
    const GEAffineTransform& t = m_transformToBatch;
    const float x1 = m_offsetPosition.x;
    const float y1 = m_offsetPosition.y;
    const float x2 = x1 + m_rect.size.width;
    const float y2 = y1 + m_rect.size.height;
    const float corners[4][2] = {{x1, y2}, {x1, y1}, {x2, y2}, {x2, y1}};
    for (int i = 0; i < 4; ++i) {
        m_turnedCorners[2 * i] = t.a * corners[i][0] + t.c * corners[i][1];
        m_turnedCorners[2 * i + 1] = t.b * corners[i][0] + t.d * corners[i][1];
    }
    m_turnedCornersKept = true;
}

// --- Drawing alone -----------------------------------------------------------

BlendShortcut::Need GESprite::blendNeed() {
    // A shortcut is possible only when the four corner colours are equal and the sprite is either
    // known opaque (an opaque rect and alpha 255) or fully clear.
    const Color4B& colour = m_quad.bl.colors;
    const bool sameColours = std::memcmp(&colour, &m_quad.br.colors, sizeof colour) == 0 &&
                             std::memcmp(&colour, &m_quad.tl.colors, sizeof colour) == 0 &&
                             std::memcmp(&colour, &m_quad.tr.colors, sizeof colour) == 0;
    const bool opaque = m_opaqueRect.size.width > 0 && colour.a == 255;
    // Alpha 0 draws nothing when the blend scales the source by its alpha, or when the colour is
    // also black, so a premultiplied source adds zero.
    const bool clear = colour.a == 0 &&
                       (m_blendFunc.src == GL_SRC_ALPHA || (colour.r == 0 && colour.g == 0 && colour.b == 0));
    // Most sprites are neither: they blend without a look at the program.
    if (!sameColours || !(opaque || clear)) {
        return BlendShortcut::kBlend;
    }
    // Only the default program is known to output the texel times the vertex colour, so only it
    // takes a shortcut.
    const bool plainProgram =
        getShaderProgram() == GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTextureColor);
    return plainProgram ? BlendShortcut::need(m_blendFunc, opaque, clear) : BlendShortcut::kBlend;
}

void GESprite::draw() {
    const BlendShortcut::Need need = blendNeed();
    // Skipping draws nothing at all.
    if (need == BlendShortcut::kSkip) {
        return;
    }
    // Placed once for both shortcuts below.
    InteriorLayout layout;
    // placeInWindow queries GL state, so it runs only when the replace or ink path might use its
    // result.
    const bool placed = (need == BlendShortcut::kReplace || !m_inkRects.empty()) && placeInWindow(&layout.place);
    // layOutOpaqueInterior can turn the replace path down, for example when the interior is too
    // small; the ink path is tried next.
    if (placed && need == BlendShortcut::kReplace && layOutOpaqueInterior(&layout)) {
        drawOpaqueInterior(layout);
        return;
    }
    // A mostly clear frame blends its inked parts only.
    if (placed && !m_inkRects.empty() && layOutInk(layout.place, &layout.ink)) {
        drawInk(layout.place, layout.ink);
        return;
    }
    // A plain sprite alone shares a draw with the sprites drawn next to it.
    if (getShaderProgram() == GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTextureColor) &&
        m_batchNode == nullptr &&
        QuadBatch::shared().add(&m_quad, 1, QuadBatch::Corners::kStrip, getShaderProgram(), m_texture,
                                getGLServerState(), m_blendFunc)) {
        // When QuadBatch::add returns false, the sprite falls through and draws on its own.
        return;
    }
    // Its own strip of four vertices from tl, with blending on.
    drawVertices(&getQuad().tl, 4, true);
}

void GESprite::addOccluder(GEOccluders& occluders) {
    InteriorLayout layout;
    // Adds the same box that drawOpaqueInterior replaces (the interior cut to the reach), and only
    // under the same conditions as draw's replace path.
    if (blendNeed() == BlendShortcut::kReplace && placeInWindow(&layout.place) && layOutOpaqueInterior(&layout)) {
        occluders.add(this, GEOccluders::intersect(layout.interior, layout.place.reach));
    }
}

void GESprite::addDrawState(GEFrameSketch& sketch) { sketchQuad(sketch, drawSignature()); }

GEFrameSignature GESprite::drawSignature() const {
    // Gathers every input that changes the pixels drawn: the texture, the full quad, blend,
    // program, server state and the opacity data the shortcut paths read.
    GEFrameSignature signature;
    GETexture2D::addToSignature(m_texture, signature);
    signature.add(m_quad);
    signature.add(m_blendFunc);
    signature.add(m_shaderProgram);
    signature.add(m_glServerState);
    signature.add(m_opaqueRect);
    for (const GERect& part : m_inkRects) {
        signature.add(part);
    }
    return signature;
}

void GESprite::sketchQuad(GEFrameSketch& sketch, const GEFrameSignature& signature) const {
    const Vertex3F corners[4] = {m_quad.bl.vertices, m_quad.br.vertices, m_quad.tl.vertices, m_quad.tr.vertices};
    FramePixels::sketchDraw(sketch, signature, corners, 4);
}

void GESprite::drawVertices(const V3F_C4B_T2F* vertices, int count, bool blend) {
    // programForVertices may swap in the texture-only program when all given colours are opaque
    // white. If beginNodeDraw gives null, nothing is drawn.
    GEGLProgram* program = beginNodeDraw(
        this, GEShaderCache::sharedShaderCache()->programForVertices(getShaderProgram(), vertices,
                                                                     static_cast<std::size_t>(count)));
    if (program == nullptr) {
        return;
    }
    if (!blend) {
        // For the replaced interior, the server state is enabled without alpha blending; the blend
        // function is still set below.
        glStateCacheEnable(getGLServerState() & ~kGEGLServerState_AlphaBlend);
    }
    glStateCacheBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    glStateCacheBindTexture2D(m_texture != nullptr ? m_texture->getName() : 0);
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_PosColorTex);

    QuadBuffers::setClientAttributePointers(vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
    incrementNumberOfDraws();
}

bool GESprite::placeInWindow(WindowPlacement* place) {
    if (m_texture == nullptr) {
        return false;
    }
    const V3F_C4B_T2F& bl = m_quad.bl;
    const V3F_C4B_T2F& br = m_quad.br;
    const V3F_C4B_T2F& tl = m_quad.tl;
    const V3F_C4B_T2F& tr = m_quad.tr;
    // Texels along each side of the quad (a turned frame runs up the texture).
    const auto wide = static_cast<float>(m_texture->getPixelsWide());
    const auto high = static_cast<float>(m_texture->getPixelsHigh());
    // The texel lengths of the bottom and left edges. hypot counts a rotated frame's edge along v
    // too: a u span of 0.25 in a 256-wide texture gives 64.
    place->across = std::hypot((br.texCoords.u - bl.texCoords.u) * wide, (br.texCoords.v - bl.texCoords.v) * high);
    place->up = std::hypot((tl.texCoords.u - bl.texCoords.u) * wide, (tl.texCoords.v - bl.texCoords.v) * high);
    // Frames under three texels a side take no shortcut. The negated test also turns down NaN.
    if (!(place->across >= 3.0f && place->up >= 3.0f)) {
        return false;
    }

    // Where the quad lands in the window; only an upright rectangle there.
    const Vertex3F corners[4] = {bl.vertices, br.vertices, tl.vertices, tr.vertices};
    float* x = place->x;
    float* y = place->y;
    // Projects the four corners into window x and y; if that fails, there is no shortcut.
    if (!FramePixels::placeQuad(corners, x, y, place->viewport)) {
        return false;
    }
    const bool upright = FramePixels::isUpright(x, y);
    // x[1] - x[0] is the bottom edge (bl to br) and y[2] - y[0] the left edge (bl to tl),
    // following the corner order above.
    place->quadWidth = std::fabs(x[1] - x[0]);
    place->quadHeight = std::fabs(y[2] - y[0]);
    if (!upright || place->quadWidth < 1.0f || place->quadHeight < 1.0f) {
        return false;
    }

    // With no scissor, outer spans 2^20 pixels each way from the origin, wider than any window; 2
    // × far still fits in a GLint.
    const GLint far = 1 << 20;
    place->scissored = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    place->outer = {-far, -far, 2 * far, 2 * far};
    if (place->scissored) {
        GLint box[4];
        // The current scissor box, which endScissoredDraws puts back.
        glGetIntegerv(GL_SCISSOR_BOX, box);
        place->outer = {box[0], box[1], box[2], box[3]};
    }
    // No fragment falls outside the viewport or the quad's own pixels: a
    // band there is not drawn, and a quad wholly outside draws nothing.
    const auto pixel = [](float value) {
        // Clamping to ±far keeps the float-to-int conversion in range for corners far off screen.
        return static_cast<GLint>(std::max(static_cast<float>(-far), std::min(static_cast<float>(far), value)));
    };
    // A one-pixel margin around the quad's bounding box in window pixels.
    const GLint quadLeft = pixel(std::floor(*std::min_element(x, x + 4))) - 1;
    const GLint quadBottom = pixel(std::floor(*std::min_element(y, y + 4))) - 1;
    const GLint quadRight = pixel(std::ceil(*std::max_element(x, x + 4))) + 1;
    const GLint quadTop = pixel(std::ceil(*std::max_element(y, y + 4))) + 1;
    const GLint* viewport = place->viewport;
    // The reach is the scissor, the viewport and the quad box intersected; it may be empty.
    place->reach = GEOccluders::intersect(
        GEOccluders::intersect(place->outer, {viewport[0], viewport[1], viewport[2], viewport[3]}),
        {quadLeft, quadBottom, quadRight - quadLeft, quadTop - quadBottom});
    return true;
}

GEOccluders::Box GESprite::windowPixelsOf(const WindowPlacement& place, const GERect& part, bool inward) const {
    const float* x = place.x;
    const float* y = place.y;
    // The part as fractions of the quad from its bottom left corner (rows of
    // the frame run from its top); a flipped sprite shows it mirrored.
    float s0 = part.origin.x / place.across;
    float s1 = (part.origin.x + part.size.width) / place.across;
    float t0 = 1.0f - (part.origin.y + part.size.height) / place.up;
    float t1 = 1.0f - part.origin.y / place.up;
    if (m_flipX) {
        std::tie(s0, s1) = std::make_pair(1.0f - s1, 1.0f - s0);
    }
    if (m_flipY) {
        std::tie(t0, t1) = std::make_pair(1.0f - t1, 1.0f - t0);
    }
    const float partLeft = std::min(x[0] + s0 * (x[1] - x[0]), x[0] + s1 * (x[1] - x[0]));
    const float partRight = std::max(x[0] + s0 * (x[1] - x[0]), x[0] + s1 * (x[1] - x[0]));
    const float partBottom = std::min(y[0] + t0 * (y[2] - y[0]), y[0] + t1 * (y[2] - y[0]));
    const float partTop = std::max(y[0] + t0 * (y[2] - y[0]), y[0] + t1 * (y[2] - y[0]));
    // A filtered sample reaches half a texel around its place: inward, the
    // pixels whose samples weigh texels of the part only; outward, all those
    // whose samples weigh any of its texels.
    const float sign = inward ? 1.0f : -1.0f;
    // Half a texel in window pixels, plus slack. The sign shrinks the box inward and grows it
    // outward.
    const float marginX = sign * (0.5f * place.quadWidth / place.across + FramePixels::kSlack);
    const float marginY = sign * (0.5f * place.quadHeight / place.up + FramePixels::kSlack);
    // Pixel centres lie at i + 0.5, so ceil(edge - 0.5) is the first pixel whose centre is at or
    // past the edge: an edge at 10.2 gives ceil(9.7) = 10, with its centre at 10.5.
    const auto firstX = static_cast<GLint>(std::ceil(partLeft + marginX - 0.5f));
    const auto lastX = static_cast<GLint>(std::floor(partRight - marginX - 0.5f));
    const auto firstY = static_cast<GLint>(std::ceil(partBottom + marginY - 0.5f));
    const auto lastY = static_cast<GLint>(std::floor(partTop - marginY - 0.5f));
    // A part thinner than the margins gives a width or height of zero or less.
    return {firstX, firstY, lastX - firstX + 1, lastY - firstY + 1};
}

bool GESprite::layOutOpaqueInterior(InteriorLayout* layout) {
    const WindowPlacement& place = layout->place;
    // Replacing is blending where a sample weighs only texels of the opaque
    // part. The others blend as before. Both draw the same quad, so every
    // pixel gets the very same sample. (A whole window's backdrop, a shade
    // enlarged by the projection, so fills the view alone, with no band and
    // no cut tile.)
    const GEOccluders::Box interior = windowPixelsOf(place, m_opaqueRect, true);
    // A part under a sixteenth of the view saves less than its four extra
    // draws cost.
    constexpr GLint kLeastSide = 16;
    const long long leastArea = place.sixteenthOfView();
    // Both sides must be at least 16 pixels, and the area at least leastArea, or the replace path
    // is turned down.
    if (interior.width < kLeastSide || interior.height < kLeastSide ||
        static_cast<long long>(interior.width) * interior.height < leastArea) {
        return false;
    }
    layout->interior = interior;
    layout->leastArea = leastArea;
    // The ink boxes are worked out too, so drawOpaqueInterior can narrow the bands; a refusal
    // leaves count at zero, and the bands then draw whole.
    layOutInk(place, &layout->ink);
    return true;
}

bool GESprite::layOutInk(const WindowPlacement& place, InkBoxes* ink) const {
    ink->count = 0;
    // More parts than the boxes can hold means no ink path.
    if (m_inkRects.empty() || m_inkRects.size() > ink->boxes.size()) {
        return false;
    }
    // An empty reach succeeds with no boxes, so draw returns having drawn nothing.
    if (place.reach.width <= 0 || place.reach.height <= 0) {
        // Nothing of it shows.
        return true;
    }
    long long area = 0;
    for (const GERect& part : m_inkRects) {
        // The outward box holds every pixel any texel of the part can reach, cut to the reach.
        const GEOccluders::Box box = GEOccluders::intersect(windowPixelsOf(place, part, false), place.reach);
        if (box.width <= 0 || box.height <= 0) {
            continue;
        }
        // Pixels blended twice would show it: parts too close in the window
        // (a frame drawn much smaller than its pixels) draw whole.
        for (std::size_t i = 0; i < ink->count; ++i) {
            const GEOccluders::Box both = GEOccluders::intersect(box, ink->boxes[i]);
            if (both.width > 0 && both.height > 0) {
                ink->count = 0;
                return false;
            }
        }
        area += static_cast<long long>(box.width) * box.height;
        ink->boxes[ink->count++] = box;
    }
    // Each part costs a draw of its own, and the sprite no longer shares a
    // draw with its neighbours: worth it only where the parts leave out a
    // good share of the quad's pixels, and a sixteenth of the view or more.
    const long long whole = static_cast<long long>(place.reach.width) * place.reach.height;
    // The ink path is turned down when the parts cover over three quarters of the reach, or leave
    // out less than a sixteenth of the view. For example, a 400 × 400 reach (160000) with parts of
    // 130000 gives 520000 > 480000, so it is refused.
    if (area * 4 > whole * 3 || whole - area < place.sixteenthOfView()) {
        ink->count = 0;
        return false;
    }
    return true;
}

void GESprite::beginScissoredDraws(const WindowPlacement& place) {
    // The scissor must not cut what is queued.
    QuadBatch::shared().flush();
    if (!place.scissored) {
        // The scissor test is turned on only if it was off; endScissoredDraws restores the earlier
        // state.
        glEnable(GL_SCISSOR_TEST);
    }
}

void GESprite::endScissoredDraws(const WindowPlacement& place) {
    if (place.scissored) {
        // The caller's own scissor box is put back.
        glScissor(place.outer.x, place.outer.y, place.outer.width, place.outer.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GESprite::drawInk(const WindowPlacement& place, const InkBoxes& ink) {
    beginScissoredDraws(place);
    for (std::size_t i = 0; i < ink.count; ++i) {
        const GEOccluders::Box& box = ink.boxes[i];
        glScissor(box.x, box.y, box.width, box.height);
        // Each box draws the whole quad under its own scissor. The boxes do not overlap (layOutInk
        // checks this), so no pixel blends twice.
        drawVertices(&m_quad.tl, 4, true);
    }
    endScissoredDraws(place);
}

void GESprite::drawOpaqueInterior(const InteriorLayout& layout) {
    using Box = GEOccluders::Box;
    const WindowPlacement& place = layout.place;
    const Box& reach = place.reach;
    // Nothing of the sprite shows.
    if (reach.width <= 0 || reach.height <= 0) {
        return;
    }
    // What opaque draws later in the frame cover is left out: of the part
    // replaced here and of the bands around it alike.
    GEOccluders& occluders = GEOccluders::shared();
    const GEOccluders::Target target = FramePixels::currentTarget();
    const Box& interior = layout.interior;
    occluders.passed(this, target, GEOccluders::intersect(interior, reach));
    const std::vector<Box>& covers = occluders.ahead(target);
    beginScissoredDraws(place);
    const GLint far = 1 << 20;
    const GLint top = interior.y + interior.height;
    const GLint right = interior.x + interior.width;
    // The four bands tile everything outside the interior without overlap: above and below span
    // the full width, while left and right cover only the interior's rows.
    const Box ring[4] = {
        {-far, top, 2 * far, far},                              // above
        {-far, -far, 2 * far, far + interior.y},                // below
        {-far, interior.y, far + interior.x, interior.height},  // left
        {right, interior.y, far, interior.height},              // right
    };
    const auto drawIn = [&](const Box& box, bool blend) {
        // Each uncovered piece gets its own scissored draw of the whole quad, so every pixel gets
        // the same sample as an unscissored draw.
        for (const Box& piece : GEOccluders::uncovered(GEOccluders::intersect(box, reach), covers, layout.leastArea)) {
            glScissor(piece.x, piece.y, piece.width, piece.height);
            drawVertices(&m_quad.tl, 4, blend);
        }
    };
    // The interior draws with blending off, so its pixels take the sampled colour as it is.
    drawIn(interior, false);
    for (const Box& band : ring) {
        if (layout.ink.count == 0) {
            drawIn(band, true);
            continue;
        }
        // Of the bands, only what the inked parts reach.
        for (std::size_t i = 0; i < layout.ink.count; ++i) {
            // A band draws only where it meets an ink box. The ink boxes do not overlap, so no
            // pixel is blended twice.
            drawIn(GEOccluders::intersect(band, layout.ink.boxes[i]), true);
        }
    }
    endScissoredDraws(place);
}

// --- Children -------------------------------------------------------------------

bool GESprite::isChildSprite(GENode* child, GESprite** sprite) {
    *sprite = dynamic_cast<GESprite*>(child);
    // The cast result is written even on failure, so *sprite is null then.
    if (*sprite == nullptr) {
        GELog("a batched sprite takes only sprites as children");
        return false;
    }
    return true;
}

void GESprite::addChild(GENode* child) {
    GENode::addChild(child);
}

void GESprite::addChild(GENode* child, int zOrder) {
    GENode::addChild(child, zOrder);
}

void GESprite::addChild(GENode* child, int zOrder, int tag) {
    if (child == nullptr) {
        return;
    }
    // A child that already has a parent is logged and left where it is.
    if (child->getParent() != nullptr) {
        GELog("addChild refused: the child already has a parent");
        return;
    }
    if (m_batchNode != nullptr) {
        GESprite* sprite = nullptr;
        // A batched sprite takes only sprites that its batch node accepts, and the child joins the
        // batch before the node tree.
        if (!isChildSprite(child, &sprite) || !m_batchNode->canTake(sprite)) {
            return;
        }
        m_batchNode->appendChild(sprite);
        // Ancestors up to the batch node are marked for reordering once.
        if (!m_reorderChildDirty) {
            setReorderChildDirtyRecursively();
        }
    }
    GENode::addChild(child, zOrder, tag);
    m_hasChildren = true;
    // Its children's quads follow its transform to the batch, which a move
    // alone did not keep.
    if (m_batchNode != nullptr) {
        setDirty(true);
    }
}

void GESprite::reorderChild(GENode* child, int zOrder) {
    if (child == nullptr || zOrder == child->getZOrder()) {
        return;
    }
    // Only the first reorder since the last sort marks ancestors and asks the batch to reorder;
    // later ones find the flag already set.
    if (m_batchNode != nullptr && !m_reorderChildDirty) {
        setReorderChildDirtyRecursively();
        m_batchNode->reorderBatch(true);
    }
    GENode::reorderChild(child, zOrder);
}

void GESprite::removeChild(GENode* child, bool cleanup) {
    if (child == nullptr || m_children == nullptr || !m_children->containsObject(child)) {
        return;
    }
    if (m_batchNode != nullptr) {
        if (auto* sprite = dynamic_cast<GESprite*>(child)) {
            // A sprite child leaves the atlas before it leaves the tree.
            m_batchNode->removeSpriteFromAtlas(sprite);
        }
    }
    GENode::removeChild(child, cleanup);
}

void GESprite::removeAllChildren(bool cleanup) {
    if (m_batchNode != nullptr && m_children != nullptr) {
        for (GEObject* object : *m_children) {
            if (auto* sprite = dynamic_cast<GESprite*>(object)) {
                m_batchNode->removeSpriteFromAtlas(sprite);
            }
        }
    }
    GENode::removeAllChildren(cleanup);
    // The children are gone, so updateTransform skips the walk.
    m_hasChildren = false;
}

void GESprite::sortAllChildren() {
    // A sprite with nothing reordered skips sorting, its children's included.
    if (!m_reorderChildDirty) {
        return;
    }
    GENode::sortAllChildren();
    if (m_batchNode != nullptr && m_children != nullptr) {
        for (GEObject* object : *m_children) {
            // In a batch, the children's own children are sorted here too.
            static_cast<GENode*>(object)->sortAllChildren();
        }
    }
    m_reorderChildDirty = false;
}

void GESprite::setReorderChildDirtyRecursively() {
    // Stopping at a sprite already marked means each ancestor is marked only once.
    if (m_reorderChildDirty) {
        return;
    }
    m_reorderChildDirty = true;
    // Climbs the parents up to the batch node, marking each sprite; a node that is not a sprite is
    // passed over.
    for (GENode* node = m_parent; node != nullptr && node != static_cast<GENode*>(m_batchNode);
         node = node->getParent()) {
        if (auto* sprite = dynamic_cast<GESprite*>(node)) {
            sprite->setReorderChildDirtyRecursively();
        }
    }
}

void GESprite::setDirtyRecursively(bool dirty) {
    // The given flag applies to this sprite only; its sprite children are always marked dirty,
    // even when the flag is false.
    m_recursiveDirty = dirty;
    setDirty(dirty);
    if (m_hasChildren && m_children != nullptr) {
        for (GEObject* object : *m_children) {
            if (auto* child = dynamic_cast<GESprite*>(object)) {
                child->setDirtyRecursively(true);
            }
        }
    }
}

// --- Transform setters -------------------------------------------------------------

void GESprite::setRotation(float rotation) {
    GENode::setRotation(rotation);
    markBatchedTransformDirty();
}

void GESprite::setSkewX(float skewX) {
    GENode::setSkewX(skewX);
    markBatchedTransformDirty();
}

void GESprite::setSkewY(float skewY) {
    GENode::setSkewY(skewY);
    markBatchedTransformDirty();
}

void GESprite::setScaleX(float scaleX) {
    GENode::setScaleX(scaleX);
    markBatchedTransformDirty();
}

void GESprite::setScaleY(float scaleY) {
    GENode::setScaleY(scaleY);
    markBatchedTransformDirty();
}

void GESprite::setScale(float scale) {
    GENode::setScale(scale);
    markBatchedTransformDirty();
}

void GESprite::setVertexZ(float vertexZ) {
    GENode::setVertexZ(vertexZ);
    markBatchedTransformDirty();
}

void GESprite::setAnchorPoint(const GEPoint& anchorPoint) {
    GENode::setAnchorPoint(anchorPoint);
    markBatchedTransformDirty();
}

void GESprite::setVisible(bool visible) {
    GENode::setVisible(visible);
    // Visibility marks the batched quad too, since a hidden sprite's slot gets its corners
    // collapsed in updateTransform.
    markBatchedTransformDirty();
}

void GESprite::setIgnoreAnchorPointForPosition(bool ignore) {
    GENode::setIgnoreAnchorPointForPosition(ignore);
}

// --- Colour -------------------------------------------------------------------------

void GESprite::updateColor() {
    // Opacity is the alpha of all four corners. The RGB is already multiplied by opacity in
    // setColor when m_opacityModifyRGB is set.
    const Color4B color = {m_color.r, m_color.g, m_color.b, m_opacity};
    m_quad.bl.colors = color;
    m_quad.br.colors = color;
    m_quad.tl.colors = color;
    m_quad.tr.colors = color;
    if (m_batchNode != nullptr) {
        // A batched sprite with no slot yet is marked dirty instead.
        if (m_atlasIndex != kIndexNotInitialized) {
            // The slot holds the batched positions and the same coordinates;
            // only the colours are new.
            if (m_textureAtlas->quadAt(m_atlasIndex) == nullptr) {
                // A slot beyond the atlas's quads takes the whole quad.
                m_textureAtlas->updateQuad(&m_quad, m_atlasIndex);
            } else {
                V3F_C4B_T2F_Quad* slot = m_textureAtlas->quadForUpdate(m_atlasIndex);
                slot->bl.colors = color;
                slot->br.colors = color;
                slot->tl.colors = color;
                slot->tr.colors = color;
            }
        } else {
            setDirty(true);
        }
    }
}

unsigned char GESprite::getOpacity() {
    return m_opacity;
}

void GESprite::setOpacity(unsigned char opacity) {
    m_opacity = opacity;
    if (m_opacityModifyRGB) {
        // The colour as set is multiplied again by the new opacity. setColor already calls
        // updateColor, so the corner colours are written twice.
        setColor(m_colorUnmodified);
    }
    updateColor();
}

Color3B GESprite::getColor() {
    // Returns the colour as set, not the one multiplied by opacity.
    return m_opacityModifyRGB ? m_colorUnmodified : m_color;
}

void GESprite::setColor(const Color3B& color) {
    m_color = m_colorUnmodified = color;
    if (m_opacityModifyRGB) {
        const float opacity = static_cast<float>(m_opacity);
        // For r 200 at opacity 128: 200 × 128 / 255 = 100.39, truncated to 100.
        m_color.r = static_cast<unsigned char>(static_cast<float>(color.r) * opacity / 255.0f);
        m_color.g = static_cast<unsigned char>(static_cast<float>(color.g) * opacity / 255.0f);
        m_color.b = static_cast<unsigned char>(static_cast<float>(color.b) * opacity / 255.0f);
    }
    updateColor();
}

void GESprite::setOpacityModifyRGB(bool modify) {
    // Only the flag changes; the colours already set are recomputed at the next setColor or
    // setOpacity.
    m_opacityModifyRGB = modify;
}

bool GESprite::isOpacityModifyRGB() {
    return m_opacityModifyRGB;
}

bool GESprite::isDirty() {
    return m_dirty;
}

BlendFunc GESprite::getBlendFunc() {
    return m_blendFunc;
}

void GESprite::setBlendFunc(BlendFunc blendFunc) {
    m_blendFunc = blendFunc;
}

// --- Texture and frames ----------------------------------------------------------------

void GESprite::setTexture(GETexture2D* texture) {
    // Ignored while batched, since a batched sprite samples the atlas texture; the same texture
    // again changes nothing.
    if (m_batchNode != nullptr || m_texture == texture) {
        return;
    }
    if (texture != nullptr) {
        texture->retain();
    }
    if (m_texture != nullptr) {
        m_texture->release();
    }
    m_texture = texture;
    // The opacity data described the old texture's frame.
    m_opaqueRect = GERectZero;
    m_inkRects.clear();
    updateBlendFunc();
}

GETexture2D* GESprite::getTexture() {
    return m_texture;
}

void GESprite::updateBlendFunc() {
    // A premultiplied texture gets kBlendPremultiplied with colours multiplied by opacity; any
    // other texture, or none, gets neither.
    if (m_texture != nullptr && m_texture->hasPremultipliedAlpha()) {
        m_blendFunc = kBlendPremultiplied;
        setOpacityModifyRGB(true);
    } else {
        m_blendFunc = kBlendNonPremultiplied;
        setOpacityModifyRGB(false);
    }
}

void GESprite::setDisplayFrame(GESpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    // The offset is set before setTextureRect, which reads it.
    m_unflippedOffsetPositionFromCenter = frame->getOffset();
    GETexture2D* texture = frame->getTexture();
    if (texture != m_texture) {
        setTexture(texture);
    }
    m_rectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), m_rectRotated, frame->getOriginalSize());
    // The opacity data is taken only if the texture actually changed; setTexture ignores changes
    // while the sprite is batched.
    if (m_texture == frame->getTexture()) {
        m_opaqueRect = frame->getOpaqueRectInPixels();
        m_inkRects = frame->getInkRectsInPixels();
    }
}

void GESprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex) {
    GEAnimation* animation = GEAnimationCache::sharedAnimationCache()->animationByName(animationName);
    if (animation == nullptr) {
        GELog("no animation named %s", animationName != nullptr ? animationName : "(null)");
        return;
    }
    GEArray* frames = animation->getFrames();
    // The index is checked against the frame count before the cast below.
    if (frameIndex < 0 || frames == nullptr || static_cast<unsigned int>(frameIndex) >= frames->count()) {
        GELog("animation %s has no frame %d", animationName, frameIndex);
        return;
    }
    auto* frame = static_cast<GEAnimationFrame*>(frames->objectAtIndex(static_cast<unsigned int>(frameIndex)));
    setDisplayFrame(frame->getSpriteFrame());
}

bool GESprite::isFrameDisplayed(GESpriteFrame* frame) {
    if (frame == nullptr) {
        return false;
    }
    GETexture2D* frameTexture = frame->getTexture();
    // Textures are compared by GL name, and a missing texture counts as 0, so two missing textures
    // match.
    const GLuint frameName = frameTexture != nullptr ? frameTexture->getName() : 0;
    const GLuint ownName = m_texture != nullptr ? m_texture->getName() : 0;
    return frame->getRect().equals(m_rect) && frameName == ownName &&
           frame->getOffset().equals(m_unflippedOffsetPositionFromCenter);
}

GESpriteFrame* GESprite::displayFrame() {
    const float scale = GEDirector::sharedDirector()->getContentScaleFactor();
    // A new frame is built from the sprite's rect, offset and content size, converted from points
    // to pixels.
    return GESpriteFrame::createWithTexture(
        m_texture,
        GERect(m_rect.origin.x * scale, m_rect.origin.y * scale, m_rect.size.width * scale,
               m_rect.size.height * scale),
        m_rectRotated,
        GEPoint(m_unflippedOffsetPositionFromCenter.x * scale, m_unflippedOffsetPositionFromCenter.y * scale),
        GESize(m_contentSize.width * scale, m_contentSize.height * scale));
}

GESpriteBatchNode* GESprite::getBatchNode() {
    return m_batchNode;
}

void GESprite::setBatchNode(GESpriteBatchNode* batchNode) {
    m_batchNode = batchNode;
    if (batchNode == nullptr) {
        // Leaving a batch clears the slot and the atlas, and places the quad's local positions
        // again.
        m_atlasIndex = kIndexNotInitialized;
        m_textureAtlas = nullptr;
        m_recursiveDirty = false;
        setDirty(false);
        setQuadPositionsFromOffset();
    } else {
        // Joining a batch: updateTransform computes the transform to the batch afresh.
        m_transformToBatch = GEAffineTransformIdentity;
        m_textureAtlas = batchNode->getTextureAtlas();
    }
}

}  // namespace engine
