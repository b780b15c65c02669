#include "engine/render/GESprite.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/render/GEAnimation.h"
#include "engine/render/GEAnimationCache.h"
#include "engine/render/GEAnimationFrame.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GETextureAtlas.h"
#include "engine/render/GETextureCache.h"

namespace engine {

namespace {

constexpr BlendFunc kBlendPremultiplied = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr BlendFunc kBlendNonPremultiplied = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

float contentScaleFactor() {
    return GEDirector::sharedDirector()->getContentScaleFactor();
}

template <typename Init>
GESprite* createInitialised(Init init) {
    auto* sprite = new GESprite();
    if (!init(sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

GESprite::GESprite()
    : m_nOpacity(0),
      m_sColor{0, 0, 0},
      m_pobTextureAtlas(nullptr),
      m_uAtlasIndex(kIndexNotInitialized),
      m_pobBatchNode(nullptr),
      m_bDirty(false),
      m_bRecursiveDirty(false),
      m_bHasChildren(false),
      m_bShouldBeHidden(false),
      m_transformToBatch(GEAffineTransformIdentity),
      m_sBlendFunc(kBlendPremultiplied),
      m_pobTexture(nullptr),
      m_bRectRotated(false),
      m_sQuad(),
      m_sColorUnmodified{0, 0, 0},
      m_bOpacityModifyRGB(false),
      m_bFlipX(false),
      m_bFlipY(false) {}

GESprite::~GESprite() {
    if (m_pobTexture != nullptr) {
        m_pobTexture->release();
    }
}

GESprite* GESprite::create() {
    return createInitialised([](GESprite* sprite) { return sprite->init(); });
}

GESprite* GESprite::create(const char* file) {
    return createInitialised([file](GESprite* sprite) { return sprite->initWithFile(file); });
}

GESprite* GESprite::createWithTexture(GETexture2D* texture) {
    return createInitialised([texture](GESprite* sprite) { return sprite->initWithTexture(texture); });
}

GESprite* GESprite::createWithTexture(GETexture2D* texture, const GERect& rect) {
    return createInitialised([texture, &rect](GESprite* sprite) { return sprite->initWithTexture(texture, rect); });
}

GESprite* GESprite::createWithSpriteFrame(GESpriteFrame* frame) {
    if (frame == nullptr) {
        return nullptr;
    }
    return createInitialised([frame](GESprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

GESprite* GESprite::createWithSpriteFrameName(const char* name) {
    GESpriteFrame* frame = GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    if (frame == nullptr) {
        GELog("no sprite frame named %s", name != nullptr ? name : "(null)");
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

// --- Initialisation -------------------------------------------------------

bool GESprite::init() {
    return initWithTexture(nullptr, GERectZero);
}

bool GESprite::initWithTexture(GETexture2D* texture) {
    if (texture == nullptr) {
        GELog("a sprite needs a texture");
        return false;
    }
    const GESize size = texture->getContentSize();
    return initWithTexture(texture, GERect(0, 0, size.width, size.height));
}

bool GESprite::initWithTexture(GETexture2D* texture, const GERect& rect) {
    return initWithTexture(texture, rect, false);
}

bool GESprite::initWithTexture(GETexture2D* texture, const GERect& rect, bool rotated) {
    m_pobBatchNode = nullptr;
    setShaderProgram(GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTextureColor));
    m_bRecursiveDirty = false;
    setDirty(false);
    m_bOpacityModifyRGB = true;
    m_nOpacity = 255;
    m_sColor = m_sColorUnmodified = kColor3BWhite;
    m_sBlendFunc = kBlendPremultiplied;
    m_bFlipX = m_bFlipY = false;
    GENode::setAnchorPoint(GEPoint(0.5f, 0.5f));
    m_obOffsetPosition = GEPointZero;
    m_bHasChildren = false;

    std::memset(&m_sQuad, 0, sizeof(m_sQuad));
    const Color4B white = {255, 255, 255, 255};
    m_sQuad.bl.colors = white;
    m_sQuad.br.colors = white;
    m_sQuad.tl.colors = white;
    m_sQuad.tr.colors = white;

    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    setBatchNode(nullptr);
    return true;
}

bool GESprite::initWithFile(const char* file) {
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
    setTextureRect(rect, false, rect.size);
}

void GESprite::setTextureRect(const GERect& rect, bool rotated, const GESize& untrimmedSize) {
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    GEPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) {
        relativeOffset.x = -relativeOffset.x;
    }
    if (m_bFlipY) {
        relativeOffset.y = -relativeOffset.y;
    }
    m_obOffsetPosition.x = relativeOffset.x + (m_obContentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relativeOffset.y + (m_obContentSize.height - m_obRect.size.height) / 2;

    if (m_pobBatchNode != nullptr) {
        setDirty(true);
    } else {
        setQuadPositionsFromOffset();
    }
}

void GESprite::setQuadPositionsFromOffset() {
    const float x1 = m_obOffsetPosition.x;
    const float y1 = m_obOffsetPosition.y;
    const float x2 = x1 + m_obRect.size.width;
    const float y2 = y1 + m_obRect.size.height;
    m_sQuad.bl.vertices = {x1, y1, 0};
    m_sQuad.br.vertices = {x2, y1, 0};
    m_sQuad.tl.vertices = {x1, y2, 0};
    m_sQuad.tr.vertices = {x2, y2, 0};
}

void GESprite::setVertexRect(const GERect& rect) {
    m_obRect = rect;
}

void GESprite::setTextureCoords(const GERect& rectInPoints) {
    const float scale = contentScaleFactor();
    const GERect rect(rectInPoints.origin.x * scale, rectInPoints.origin.y * scale, rectInPoints.size.width * scale,
                      rectInPoints.size.height * scale);
    GETexture2D* texture = m_pobBatchNode != nullptr ? m_pobTextureAtlas->getTexture() : m_pobTexture;
    if (texture == nullptr) {
        return;
    }
    const auto atlasWidth = static_cast<float>(texture->getPixelsWide());
    const auto atlasHeight = static_cast<float>(texture->getPixelsHigh());

    if (m_bRectRotated) {
        float left = rect.origin.x / atlasWidth;
        float right = (rect.origin.x + rect.size.height) / atlasWidth;
        float top = rect.origin.y / atlasHeight;
        float bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        if (m_bFlipX) {
            std::swap(top, bottom);
        }
        if (m_bFlipY) {
            std::swap(left, right);
        }
        m_sQuad.bl.texCoords = {left, top};
        m_sQuad.br.texCoords = {left, bottom};
        m_sQuad.tl.texCoords = {right, top};
        m_sQuad.tr.texCoords = {right, bottom};
    } else {
        float left = rect.origin.x / atlasWidth;
        float right = (rect.origin.x + rect.size.width) / atlasWidth;
        float top = rect.origin.y / atlasHeight;
        float bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        if (m_bFlipX) {
            std::swap(left, right);
        }
        if (m_bFlipY) {
            std::swap(top, bottom);
        }
        m_sQuad.bl.texCoords = {left, bottom};
        m_sQuad.br.texCoords = {right, bottom};
        m_sQuad.tl.texCoords = {left, top};
        m_sQuad.tr.texCoords = {right, top};
    }
}

void GESprite::setFlipX(bool flipX) {
    if (m_bFlipX != flipX) {
        m_bFlipX = flipX;
        setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
    }
}

void GESprite::setFlipY(bool flipY) {
    if (m_bFlipY != flipY) {
        m_bFlipY = flipY;
        setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
    }
}

// --- Batched quad -----------------------------------------------------------

void GESprite::updateTransform() {
    if (isDirty()) {
        // Most sprites sit right under the batch node: no type test for them.
        const bool underBatch = m_pParent == nullptr || m_pParent == static_cast<GENode*>(m_pobBatchNode);
        GESprite* parentSprite = underBatch ? nullptr : dynamic_cast<GESprite*>(m_pParent);
        const bool parentHidden = parentSprite != nullptr && parentSprite->m_bShouldBeHidden;
        if (!m_bVisible || parentHidden) {
            m_sQuad.br.vertices = m_sQuad.tl.vertices = m_sQuad.tr.vertices = m_sQuad.bl.vertices = {0, 0, 0};
            m_bShouldBeHidden = true;
            if (m_pobTextureAtlas != nullptr) {
                m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
            }
        } else {
            m_bShouldBeHidden = false;
            if (parentSprite == nullptr) {
                m_transformToBatch = nodeToParentTransform();
            } else {
                m_transformToBatch = concatAffineTransforms(nodeToParentTransform(), parentSprite->m_transformToBatch);
            }
            const GEAffineTransform& t = m_transformToBatch;
            const float x1 = m_obOffsetPosition.x;
            const float y1 = m_obOffsetPosition.y;
            const float x2 = x1 + m_obRect.size.width;
            const float y2 = y1 + m_obRect.size.height;
            const float z = m_fVertexZ;
            auto map = [&t, z](float x, float y) {
                return Vertex3F{t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, z};
            };
            // Built as a value and stored whole: copying the member right after
            // storing its positions field by field stalls on every sprite.
            const V3F_C4B_T2F_Quad quad = {{map(x1, y2), m_sQuad.tl.colors, m_sQuad.tl.texCoords},
                                           {map(x1, y1), m_sQuad.bl.colors, m_sQuad.bl.texCoords},
                                           {map(x2, y2), m_sQuad.tr.colors, m_sQuad.tr.texCoords},
                                           {map(x2, y1), m_sQuad.br.colors, m_sQuad.br.texCoords}};
            m_sQuad = quad;
            if (m_pobTextureAtlas != nullptr) {
                m_pobTextureAtlas->updateQuad(&quad, m_uAtlasIndex);
            }
        }
        m_bRecursiveDirty = false;
        setDirty(false);
    }
    if (m_bHasChildren && m_pChildren != nullptr) {
        for (GEObject* object : *m_pChildren) {
            if (auto* child = dynamic_cast<GESprite*>(object)) {
                child->updateTransform();
            }
        }
    }
}

// --- Drawing alone -----------------------------------------------------------

void GESprite::draw() {
    GEGLProgram* program = beginNodeDraw(this);
    if (program == nullptr) {
        return;
    }
    glStateCacheBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
    glStateCacheBindTexture2D(m_pobTexture != nullptr ? m_pobTexture->getName() : 0);
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_PosColorTex);

    // The quad lives in client memory: no buffer may be bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    constexpr GLsizei kStride = sizeof(V3F_C4B_T2F);
    const auto* base = reinterpret_cast<const unsigned char*>(&m_sQuad);
    glVertexAttribPointer(kGEVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(V3F_C4B_T2F, vertices));
    glVertexAttribPointer(kGEVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(V3F_C4B_T2F, texCoords));
    glVertexAttribPointer(kGEVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          base + offsetof(V3F_C4B_T2F, colors));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    incrementNumberOfDraws();
}

// --- Children -------------------------------------------------------------------

bool GESprite::isChildSprite(GENode* child, GESprite** sprite) {
    *sprite = dynamic_cast<GESprite*>(child);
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
    if (child->getParent() != nullptr) {
        GELog("addChild refused: the child already has a parent");
        return;
    }
    if (m_pobBatchNode != nullptr) {
        GESprite* sprite = nullptr;
        if (!isChildSprite(child, &sprite) || !m_pobBatchNode->canTake(sprite)) {
            return;
        }
        m_pobBatchNode->appendChild(sprite);
        if (!m_bReorderChildDirty) {
            setReorderChildDirtyRecursively();
        }
    }
    GENode::addChild(child, zOrder, tag);
    m_bHasChildren = true;
}

void GESprite::reorderChild(GENode* child, int zOrder) {
    if (child == nullptr || zOrder == child->getZOrder()) {
        return;
    }
    if (m_pobBatchNode != nullptr && !m_bReorderChildDirty) {
        setReorderChildDirtyRecursively();
        m_pobBatchNode->reorderBatch(true);
    }
    GENode::reorderChild(child, zOrder);
}

void GESprite::removeChild(GENode* child, bool cleanup) {
    if (child == nullptr || m_pChildren == nullptr || !m_pChildren->containsObject(child)) {
        return;
    }
    if (m_pobBatchNode != nullptr) {
        if (auto* sprite = dynamic_cast<GESprite*>(child)) {
            m_pobBatchNode->removeSpriteFromAtlas(sprite);
        }
    }
    GENode::removeChild(child, cleanup);
}

void GESprite::removeAllChildren(bool cleanup) {
    if (m_pobBatchNode != nullptr && m_pChildren != nullptr) {
        for (GEObject* object : *m_pChildren) {
            if (auto* sprite = dynamic_cast<GESprite*>(object)) {
                m_pobBatchNode->removeSpriteFromAtlas(sprite);
            }
        }
    }
    GENode::removeAllChildren(cleanup);
    m_bHasChildren = false;
}

void GESprite::sortAllChildren() {
    if (!m_bReorderChildDirty) {
        return;
    }
    GENode::sortAllChildren();
    if (m_pobBatchNode != nullptr && m_pChildren != nullptr) {
        for (GEObject* object : *m_pChildren) {
            static_cast<GENode*>(object)->sortAllChildren();
        }
    }
    m_bReorderChildDirty = false;
}

void GESprite::setReorderChildDirtyRecursively() {
    if (m_bReorderChildDirty) {
        return;
    }
    m_bReorderChildDirty = true;
    for (GENode* node = m_pParent; node != nullptr && node != static_cast<GENode*>(m_pobBatchNode);
         node = node->getParent()) {
        if (auto* sprite = dynamic_cast<GESprite*>(node)) {
            sprite->setReorderChildDirtyRecursively();
        }
    }
}

void GESprite::setDirtyRecursively(bool dirty) {
    m_bRecursiveDirty = dirty;
    setDirty(dirty);
    if (m_bHasChildren && m_pChildren != nullptr) {
        for (GEObject* object : *m_pChildren) {
            if (auto* child = dynamic_cast<GESprite*>(object)) {
                child->setDirtyRecursively(true);
            }
        }
    }
}

// --- Transform setters -------------------------------------------------------------

void GESprite::markBatchedTransformDirty() {
    if (m_pobBatchNode != nullptr && !m_bRecursiveDirty) {
        m_bRecursiveDirty = true;
        setDirty(true);
        if (m_bHasChildren) {
            setDirtyRecursively(true);
        }
    }
}

void GESprite::setPosition(const GEPoint& position) {
    GENode::setPosition(position);
    markBatchedTransformDirty();
}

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
    markBatchedTransformDirty();
}

void GESprite::setIgnoreAnchorPointForPosition(bool ignore) {
    GENode::setIgnoreAnchorPointForPosition(ignore);
}

// --- Colour -------------------------------------------------------------------------

void GESprite::updateColor() {
    const Color4B color = {m_sColor.r, m_sColor.g, m_sColor.b, m_nOpacity};
    m_sQuad.bl.colors = color;
    m_sQuad.br.colors = color;
    m_sQuad.tl.colors = color;
    m_sQuad.tr.colors = color;
    if (m_pobBatchNode != nullptr) {
        if (m_uAtlasIndex != kIndexNotInitialized) {
            m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
        } else {
            setDirty(true);
        }
    }
}

unsigned char GESprite::getOpacity() {
    return m_nOpacity;
}

void GESprite::setOpacity(unsigned char opacity) {
    m_nOpacity = opacity;
    if (m_bOpacityModifyRGB) {
        setColor(m_sColorUnmodified);
    }
    updateColor();
}

Color3B GESprite::getColor() {
    return m_bOpacityModifyRGB ? m_sColorUnmodified : m_sColor;
}

void GESprite::setColor(const Color3B& color) {
    m_sColor = m_sColorUnmodified = color;
    if (m_bOpacityModifyRGB) {
        const float opacity = static_cast<float>(m_nOpacity);
        m_sColor.r = static_cast<unsigned char>(static_cast<float>(color.r) * opacity / 255.0f);
        m_sColor.g = static_cast<unsigned char>(static_cast<float>(color.g) * opacity / 255.0f);
        m_sColor.b = static_cast<unsigned char>(static_cast<float>(color.b) * opacity / 255.0f);
    }
    updateColor();
}

void GESprite::setOpacityModifyRGB(bool modify) {
    m_bOpacityModifyRGB = modify;
}

bool GESprite::isOpacityModifyRGB() {
    return m_bOpacityModifyRGB;
}

bool GESprite::isDirty() {
    return m_bDirty;
}

void GESprite::setDirty(bool dirty) {
    m_bDirty = dirty;
}

BlendFunc GESprite::getBlendFunc() {
    return m_sBlendFunc;
}

void GESprite::setBlendFunc(BlendFunc blendFunc) {
    m_sBlendFunc = blendFunc;
}

// --- Texture and frames ----------------------------------------------------------------

void GESprite::setTexture(GETexture2D* texture) {
    if (m_pobBatchNode != nullptr || m_pobTexture == texture) {
        return;
    }
    if (texture != nullptr) {
        texture->retain();
    }
    if (m_pobTexture != nullptr) {
        m_pobTexture->release();
    }
    m_pobTexture = texture;
    updateBlendFunc();
}

GETexture2D* GESprite::getTexture() {
    return m_pobTexture;
}

void GESprite::updateBlendFunc() {
    if (m_pobTexture != nullptr && m_pobTexture->hasPremultipliedAlpha()) {
        m_sBlendFunc = kBlendPremultiplied;
        setOpacityModifyRGB(true);
    } else {
        m_sBlendFunc = kBlendNonPremultiplied;
        setOpacityModifyRGB(false);
    }
}

void GESprite::setDisplayFrame(GESpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
    GETexture2D* texture = frame->getTexture();
    if (texture != m_pobTexture) {
        setTexture(texture);
    }
    m_bRectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), m_bRectRotated, frame->getOriginalSize());
}

void GESprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex) {
    GEAnimation* animation = GEAnimationCache::sharedAnimationCache()->animationByName(animationName);
    if (animation == nullptr) {
        GELog("no animation named %s", animationName != nullptr ? animationName : "(null)");
        return;
    }
    GEArray* frames = animation->getFrames();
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
    const GLuint frameName = frameTexture != nullptr ? frameTexture->getName() : 0;
    const GLuint ownName = m_pobTexture != nullptr ? m_pobTexture->getName() : 0;
    return frame->getRect().equals(m_obRect) && frameName == ownName &&
           frame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

GESpriteFrame* GESprite::displayFrame() {
    const float scale = contentScaleFactor();
    return GESpriteFrame::createWithTexture(
        m_pobTexture,
        GERect(m_obRect.origin.x * scale, m_obRect.origin.y * scale, m_obRect.size.width * scale,
               m_obRect.size.height * scale),
        m_bRectRotated,
        GEPoint(m_obUnflippedOffsetPositionFromCenter.x * scale, m_obUnflippedOffsetPositionFromCenter.y * scale),
        GESize(m_obContentSize.width * scale, m_obContentSize.height * scale));
}

GESpriteBatchNode* GESprite::getBatchNode() {
    return m_pobBatchNode;
}

void GESprite::setBatchNode(GESpriteBatchNode* batchNode) {
    m_pobBatchNode = batchNode;
    if (batchNode == nullptr) {
        m_uAtlasIndex = kIndexNotInitialized;
        m_pobTextureAtlas = nullptr;
        m_bRecursiveDirty = false;
        setDirty(false);
        setQuadPositionsFromOffset();
    } else {
        m_transformToBatch = GEAffineTransformIdentity;
        m_pobTextureAtlas = batchNode->getTextureAtlas();
    }
}

}  // namespace engine
