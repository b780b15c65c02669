#include "engine/extensions/GEScale9Sprite.h"

#include "engine/core/GEArray.h"
#include "engine/platform/GELog.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"

namespace engine {
namespace extension {

namespace {

constexpr unsigned int kPartCount = 9;

bool isZero(const GERect& rect) {
    return rect.equals(GERectZero);
}

}  // namespace

GEScale9Sprite::GEScale9Sprite()
    : m_insetLeft(0.0f),
      m_insetTop(0.0f),
      m_insetRight(0.0f),
      m_insetBottom(0.0f),
      m_cOpacity(0),
      m_tColor{0, 0, 0},
      m_bSpritesGenerated(false),
      m_bSpriteFrameRotated(false),
      m_positionsAreDirty(false),
      m_pScale9Image(nullptr),
      m_pTopLeft(nullptr),
      m_pTop(nullptr),
      m_pTopRight(nullptr),
      m_pLeft(nullptr),
      m_pCentre(nullptr),
      m_pRight(nullptr),
      m_pBottomLeft(nullptr),
      m_pBottom(nullptr),
      m_pBottomRight(nullptr),
      m_bIsOpacityModifyRGB(false),
      m_bOpacitySet(false),
      m_bColorSet(false) {}

GEScale9Sprite::~GEScale9Sprite() {
    releaseParts();
    if (m_pScale9Image != nullptr) {
        m_pScale9Image->release();
    }
}

void GEScale9Sprite::releaseParts() {
    for (GESprite** part : {&m_pTopLeft, &m_pTop, &m_pTopRight, &m_pLeft, &m_pCentre, &m_pRight, &m_pBottomLeft,
                            &m_pBottom, &m_pBottomRight}) {
        if (*part != nullptr) {
            (*part)->release();
            *part = nullptr;
        }
    }
}

GEScale9Sprite* GEScale9Sprite::create() {
    auto* sprite = new GEScale9Sprite();
    sprite->autorelease();
    return sprite;
}

GEScale9Sprite* GEScale9Sprite::createWithSpriteFrame(GESpriteFrame* spriteFrame) {
    auto* sprite = new GEScale9Sprite();
    sprite->initWithSpriteFrame(spriteFrame);
    sprite->autorelease();
    return sprite;
}

// --- Initialisers -------------------------------------------------------------

bool GEScale9Sprite::init() {
    return initWithBatchNode(nullptr, GERectZero, GERectZero);
}

bool GEScale9Sprite::initWithBatchNodeRectRotated(GESpriteBatchNode* batchNode, const GERect& rect, bool rotated,
                                                  const GERect& capInsets) {
    if (batchNode != nullptr) {
        updateWithBatchNode(batchNode, rect, rotated, capInsets);
        setAnchorPoint(GEPoint(0.5f, 0.5f));
    }
    m_positionsAreDirty = true;
    return true;
}

bool GEScale9Sprite::initWithBatchNode(GESpriteBatchNode* batchNode, const GERect& rect, const GERect& capInsets) {
    return initWithBatchNodeRectRotated(batchNode, rect, false, capInsets);
}

bool GEScale9Sprite::initWithFileRectInsets(const char* file, const GERect& rect, const GERect& capInsets) {
    GESpriteBatchNode* batchNode = GESpriteBatchNode::create(file, kPartCount);
    if (batchNode == nullptr) {
        GELog("nine-slice sprite: no image \"%s\"", file != nullptr ? file : "");
    }
    return initWithBatchNode(batchNode, rect, capInsets);
}

bool GEScale9Sprite::initWithFileRect(const char* file, const GERect& rect) {
    return initWithFileRectInsets(file, rect, GERectZero);
}

bool GEScale9Sprite::initWithInsetsFile(const GERect& capInsets, const char* file) {
    return initWithFileRectInsets(file, GERectZero, capInsets);
}

bool GEScale9Sprite::initWithFile(const char* file) {
    return initWithFileRectInsets(file, GERectZero, GERectZero);
}

bool GEScale9Sprite::initWithSpriteFrameInsets(GESpriteFrame* spriteFrame, const GERect& capInsets) {
    if (spriteFrame == nullptr || spriteFrame->getTexture() == nullptr) {
        GELog("nine-slice sprite: no sprite frame to cut");
        return init();
    }
    GESpriteBatchNode* batchNode = GESpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPartCount);
    return initWithBatchNodeRectRotated(batchNode, spriteFrame->getRect(), spriteFrame->isRotated(), capInsets);
}

bool GEScale9Sprite::initWithSpriteFrame(GESpriteFrame* spriteFrame) {
    return initWithSpriteFrameInsets(spriteFrame, GERectZero);
}

bool GEScale9Sprite::initWithSpriteFrameNameInsets(const char* spriteFrameName, const GERect& capInsets) {
    GESpriteFrame* frame = GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName);
    if (frame == nullptr) {
        GELog("nine-slice sprite: no sprite frame named \"%s\"", spriteFrameName != nullptr ? spriteFrameName : "");
    }
    return initWithSpriteFrameInsets(frame, capInsets);
}

bool GEScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName) {
    return initWithSpriteFrameNameInsets(spriteFrameName, GERectZero);
}

// --- Cutting ------------------------------------------------------------------

bool GEScale9Sprite::updateWithBatchNode(GESpriteBatchNode* batchNode, const GERect& rect, bool rotated,
                                         const GERect& capInsets) {
    if (batchNode == nullptr) {
        return true;
    }
    const unsigned char opacity = m_cOpacity;
    const Color3B colour = m_tColor;

    removeAllChildren(true);
    releaseParts();

    if (batchNode != m_pScale9Image) {
        batchNode->retain();
        if (m_pScale9Image != nullptr) {
            m_pScale9Image->release();
        }
        m_pScale9Image = batchNode;
    }
    m_pScale9Image->removeAllChildren(true);

    m_capInsets = capInsets;
    GERect region = rect;
    GETexture2D* texture = m_pScale9Image->getTexture();
    if (isZero(region) && texture != nullptr) {
        const GESize size = texture->getContentSize();
        region.setRect(0.0f, 0.0f, size.width, size.height);
    }

    m_spriteRect = region;
    m_bSpriteFrameRotated = rotated;
    m_originalSize = region.size;
    m_preferredSize = m_originalSize;
    m_capInsetsInternal = capInsets;

    const float l = region.origin.x;
    const float t = region.origin.y;
    const float w = region.size.width;
    const float h = region.size.height;
    if (isZero(m_capInsetsInternal)) {
        // The middle third.
        if (rotated) {
            m_capInsetsInternal.setRect(l + h / 3.0f, t + w / 3.0f, w / 3.0f, h / 3.0f);
        } else {
            m_capInsetsInternal.setRect(l + w / 3.0f, t + h / 3.0f, w / 3.0f, h / 3.0f);
        }
    }
    const float cx = m_capInsetsInternal.origin.x;
    const float cy = m_capInsetsInternal.origin.y;
    const float cw = m_capInsetsInternal.size.width;
    const float ch = m_capInsetsInternal.size.height;

    const auto makePart = [&](GESprite** part, float x, float y, float width, float height, PartTag tag,
                              int zOrder) {
        *part = new GESprite();
        (*part)->initWithTexture(texture, GERect(x, y, width, height), rotated);
        m_pScale9Image->addChild(*part, zOrder, tag);
    };

    if (rotated) {
        makePart(&m_pCentre, cx, cy, cw, ch, kPartCentre, 0);
        makePart(&m_pBottom, l, cy, cw, cx - l, kPartBottom, 1);
        makePart(&m_pTop, cx + ch, cy, cw, h - ch - (cx - l), kPartTop, 1);
        makePart(&m_pRight, cx, cy + cw, w - cw - (cy - t), ch, kPartRight, 1);
        makePart(&m_pLeft, cx, t, cy - t, ch, kPartLeft, 1);
        makePart(&m_pTopRight, cx + ch, cy + cw, w - cw - (cy - t), h - ch - (cx - l), kPartTopRight, 2);
        makePart(&m_pTopLeft, cx + ch, t, cy - t, h - ch - (cx - l), kPartTopLeft, 2);
        makePart(&m_pBottomRight, l, cy + cw, w - cw - (cy - t), cx - l, kPartBottomRight, 2);
        makePart(&m_pBottomLeft, l, t, cy - t, cx - l, kPartBottomLeft, 2);
    } else {
        const float topHeight = cy - t;
        const float bottomHeight = h - topHeight - ch;
        const float leftWidth = cx - l;
        const float rightWidth = w - leftWidth - cw;
        makePart(&m_pCentre, cx, cy, cw, ch, kPartCentre, 0);
        makePart(&m_pTop, cx, t, cw, topHeight, kPartTop, 1);
        makePart(&m_pBottom, cx, cy + ch, cw, bottomHeight, kPartBottom, 1);
        makePart(&m_pLeft, l, cy, leftWidth, ch, kPartLeft, 1);
        makePart(&m_pRight, cx + cw, cy, rightWidth, ch, kPartRight, 1);
        makePart(&m_pTopLeft, l, t, leftWidth, topHeight, kPartTopLeft, 2);
        makePart(&m_pTopRight, cx + cw, t, rightWidth, topHeight, kPartTopRight, 2);
        makePart(&m_pBottomLeft, l, cy + ch, leftWidth, bottomHeight, kPartBottomLeft, 2);
        makePart(&m_pBottomRight, cx + cw, cy + ch, rightWidth, bottomHeight, kPartBottomRight, 2);
    }

    setContentSize(region.size);
    addChild(m_pScale9Image);

    // A value never set is not applied: a stored opacity of 0 would hide
    // the new parts.
    if (m_bSpritesGenerated) {
        if (m_bOpacitySet) {
            setOpacity(opacity);
        }
        if (m_bColorSet) {
            setColor(colour);
        }
    }
    m_bSpritesGenerated = true;
    return true;
}

void GEScale9Sprite::setSpriteFrame(GESpriteFrame* spriteFrame) {
    if (spriteFrame == nullptr || spriteFrame->getTexture() == nullptr) {
        GELog("nine-slice sprite: no sprite frame to cut");
        return;
    }
    GESpriteBatchNode* batchNode = GESpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPartCount);
    updateWithBatchNode(batchNode, spriteFrame->getRect(), spriteFrame->isRotated(), GERectZero);
    m_insetLeft = 0.0f;
    m_insetTop = 0.0f;
    m_insetRight = 0.0f;
    m_insetBottom = 0.0f;
}

void GEScale9Sprite::setCapInsets(const GERect& capInsets) {
    if (m_pScale9Image == nullptr) {
        m_capInsets = capInsets;
        return;
    }
    const GESize contentSize = m_obContentSize;
    updateWithBatchNode(m_pScale9Image, m_spriteRect, m_bSpriteFrameRotated, capInsets);
    setContentSize(contentSize);
}

void GEScale9Sprite::updateCapInset() {
    GERect insets;
    if (m_insetLeft != 0.0f || m_insetTop != 0.0f || m_insetRight != 0.0f || m_insetBottom != 0.0f) {
        const float x = m_spriteRect.origin.x;
        const float y = m_spriteRect.origin.y;
        const float width = m_spriteRect.size.width - m_insetLeft - m_insetRight;
        const float height = m_spriteRect.size.height - m_insetTop - m_insetBottom;
        if (m_bSpriteFrameRotated) {
            insets.setRect(x + m_insetBottom, y + m_insetLeft, width, height);
        } else {
            insets.setRect(x + m_insetLeft, y + m_insetTop, width, height);
        }
    }
    setCapInsets(insets);
}

// --- Layout -------------------------------------------------------------------

void GEScale9Sprite::setContentSize(const GESize& size) {
    GENode::setContentSize(size);
    m_positionsAreDirty = true;
}

void GEScale9Sprite::visit() {
    if (m_positionsAreDirty) {
        updatePositions();
        m_positionsAreDirty = false;
    }
    GENode::visit();
}

void GEScale9Sprite::updatePositions() {
    if (m_pCentre == nullptr || m_pTopLeft == nullptr || m_pTopRight == nullptr || m_pBottomLeft == nullptr ||
        m_pBottomRight == nullptr || m_pLeft == nullptr || m_pRight == nullptr || m_pTop == nullptr ||
        m_pBottom == nullptr) {
        return;
    }
    const GESize& size = m_obContentSize;
    const GESize& centre = m_pCentre->getContentSize();
    const float sizableWidth = size.width - m_pTopLeft->getContentSize().width - m_pTopRight->getContentSize().width;
    const float sizableHeight =
        size.height - m_pTopLeft->getContentSize().height - m_pBottomRight->getContentSize().height;
    const float horizontalScale = sizableWidth / centre.width;
    const float verticalScale = sizableHeight / centre.height;
    m_pCentre->setScaleX(horizontalScale);
    m_pCentre->setScaleY(verticalScale);

    const float rescaledWidth = centre.width * horizontalScale;
    const float rescaledHeight = centre.height * verticalScale;
    const float leftWidth = m_pBottomLeft->getContentSize().width;
    const float bottomHeight = m_pBottomLeft->getContentSize().height;

    for (GESprite* part : {m_pTopLeft, m_pTop, m_pTopRight, m_pLeft, m_pCentre, m_pRight, m_pBottomLeft, m_pBottom,
                           m_pBottomRight}) {
        part->setAnchorPoint(GEPoint(0.0f, 0.0f));
    }
    m_pBottomLeft->setPosition(GEPoint(0.0f, 0.0f));
    m_pBottomRight->setPosition(GEPoint(leftWidth + rescaledWidth, 0.0f));
    m_pTopLeft->setPosition(GEPoint(0.0f, bottomHeight + rescaledHeight));
    m_pTopRight->setPosition(GEPoint(leftWidth + rescaledWidth, bottomHeight + rescaledHeight));
    m_pLeft->setPosition(GEPoint(0.0f, bottomHeight));
    m_pLeft->setScaleY(verticalScale);
    m_pRight->setPosition(GEPoint(leftWidth + rescaledWidth, bottomHeight));
    m_pRight->setScaleY(verticalScale);
    m_pBottom->setPosition(GEPoint(leftWidth, 0.0f));
    m_pBottom->setScaleX(horizontalScale);
    m_pTop->setPosition(GEPoint(leftWidth, bottomHeight + rescaledHeight));
    m_pTop->setScaleX(horizontalScale);
    m_pCentre->setPosition(GEPoint(leftWidth, bottomHeight));
}

// --- Plain properties ---------------------------------------------------------

GESize GEScale9Sprite::getOriginalSize() { return m_originalSize; }
GESize GEScale9Sprite::getPreferredSize() { return m_preferredSize; }

void GEScale9Sprite::setPreferredSize(const GESize& size) {
    setContentSize(size);
    m_preferredSize = size;
}

GERect GEScale9Sprite::getCapInsets() { return m_capInsets; }
float GEScale9Sprite::getInsetLeft() { return m_insetLeft; }
float GEScale9Sprite::getInsetTop() { return m_insetTop; }
float GEScale9Sprite::getInsetRight() { return m_insetRight; }
float GEScale9Sprite::getInsetBottom() { return m_insetBottom; }

void GEScale9Sprite::setInsetLeft(float inset) {
    m_insetLeft = inset;
    updateCapInset();
}

void GEScale9Sprite::setInsetTop(float inset) {
    m_insetTop = inset;
    updateCapInset();
}

void GEScale9Sprite::setInsetRight(float inset) {
    m_insetRight = inset;
    updateCapInset();
}

void GEScale9Sprite::setInsetBottom(float inset) {
    m_insetBottom = inset;
    updateCapInset();
}

template <typename Fn>
void GEScale9Sprite::forEachColouredPart(Fn fn) {
    if (m_pScale9Image == nullptr || m_pScale9Image->getChildren() == nullptr) {
        return;
    }
    for (GEObject* object : *m_pScale9Image->getChildren()) {
        if (auto* coloured = dynamic_cast<GERGBAProtocol*>(object)) {
            fn(coloured);
        }
    }
}

unsigned char GEScale9Sprite::getOpacity() { return m_cOpacity; }

void GEScale9Sprite::setOpacity(unsigned char opacity) {
    m_cOpacity = opacity;
    m_bOpacitySet = true;
    forEachColouredPart([opacity](GERGBAProtocol* part) { part->setOpacity(opacity); });
}

Color3B GEScale9Sprite::getColor() { return m_tColor; }

void GEScale9Sprite::setColor(const Color3B& color) {
    m_tColor = color;
    m_bColorSet = true;
    forEachColouredPart([color](GERGBAProtocol* part) { part->setColor(color); });
}

bool GEScale9Sprite::isOpacityModifyRGB() { return m_bIsOpacityModifyRGB; }

void GEScale9Sprite::setOpacityModifyRGB(bool modify) {
    m_bIsOpacityModifyRGB = modify;
    forEachColouredPart([modify](GERGBAProtocol* part) { part->setOpacityModifyRGB(modify); });
}

}  // namespace extension
}  // namespace engine
