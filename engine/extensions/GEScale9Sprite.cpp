/*
 * Cuts one texture region into nine sprites held in a retained batch node, and lays them out so
 * that a resized node keeps its corners at their original size. Every initialiser ends in
 * initWithBatchNodeRectRotated, which passes a non-null batch node to updateWithBatchNode. That
 * method drops the old parts, works out the cap rectangle (the middle third when none is given)
 * and builds the nine sprites from it. Size and inset setters either mark positions dirty or
 * re-cut, and the layout itself runs lazily in placePieces, which visit and sketch call before
 * anything draws. Opacity and colour are stored on this node and pushed to every part that takes
 * them; after a re-cut they are applied again, but only if they were set.
 */
#include "engine/extensions/GEScale9Sprite.h"

#include "engine/core/GEArray.h"
#include "engine/core/GECreate.h"
#include "engine/platform/GELog.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETexture2D.h"

namespace engine {
namespace extension {

namespace {

// Number of slices, passed to each batch node this class creates.
constexpr unsigned int kPartCount = 9;

// A zero rect means "not given": a zero region takes the whole texture, and zero insets take the
// middle third.
bool isZero(const GERect& rect) {
    return rect.equals(GERectZero);
}

}  // namespace

// Everything starts empty: no batch node, no parts, and neither opacity nor colour marked as set.
// A later cut therefore never applies the stored zero opacity or black colour.
GEScale9Sprite::GEScale9Sprite()
    : m_insetLeft(0.0f),
      m_insetTop(0.0f),
      m_insetRight(0.0f),
      m_insetBottom(0.0f),
      m_opacity(0),
      m_color{0, 0, 0},
      m_spritesGenerated(false),
      m_spriteFrameRotated(false),
      m_positionsAreDirty(false),
      m_scale9Image(nullptr),
      m_topLeft(nullptr),
      m_top(nullptr),
      m_topRight(nullptr),
      m_left(nullptr),
      m_centre(nullptr),
      m_right(nullptr),
      m_bottomLeft(nullptr),
      m_bottom(nullptr),
      m_bottomRight(nullptr),
      m_isOpacityModifyRGB(false),
      m_opacitySet(false),
      m_colorSet(false) {}

// The parts go first, then the batch node. Because releaseParts nulls each pointer it releases,
// nothing is released twice.
GEScale9Sprite::~GEScale9Sprite() {
    releaseParts();
    if (m_scale9Image != nullptr) {
        m_scale9Image->release();
    }
}

// Each part is made with new, so this node holds its own reference besides the batch node's child
// reference. Nulling the pointer after release lets updatePositions see the parts as gone and
// makes a second call do nothing.
void GEScale9Sprite::releaseParts() {
    for (GESprite** part : {&m_topLeft, &m_top, &m_topRight, &m_left, &m_centre, &m_right, &m_bottomLeft,
                            &m_bottom, &m_bottomRight}) {
        if (*part != nullptr) {
            (*part)->release();
            *part = nullptr;
        }
    }
}

// Returns an autoreleased node without calling init, so it has no batch node and no parts, and
// updatePositions returns early until a frame is set.
GEScale9Sprite* GEScale9Sprite::create() {
    auto* sprite = new GEScale9Sprite();
    sprite->autorelease();
    return sprite;
}

// A null or textureless frame still succeeds here, because initWithSpriteFrameInsets falls back to
// init, which returns true with no parts.
GEScale9Sprite* GEScale9Sprite::createWithSpriteFrame(GESpriteFrame* spriteFrame) {
    return createInitialised<GEScale9Sprite>([&](GEScale9Sprite* sprite) {
        return sprite->initWithSpriteFrame(spriteFrame);
    });
}

// --- Initialisers -------------------------------------------------------------

bool GEScale9Sprite::init() {
    // With a null batch node the chain does nothing but mark positions dirty, and it returns true.
    return initWithBatchNode(nullptr, GERectZero, GERectZero);
}

// Only a non-null batch node is cut, and only then is the anchor centred. Positions are marked
// dirty either way, so the next visit lays the parts out. The result is true even when there is no
// image.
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
    // A missing file is only logged. The null batch node then leaves the sprite empty, yet the
    // init still reports success.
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
    // A frame without a texture falls back to an empty init, which returns true.
    if (spriteFrame == nullptr || spriteFrame->getTexture() == nullptr) {
        GELog("nine-slice sprite: no sprite frame to cut");
        return init();
    }
    // The rect and rotation come from the frame, so the cut matches the frame's place in its
    // texture.
    GESpriteBatchNode* batchNode = GESpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPartCount);
    return initWithBatchNodeRectRotated(batchNode, spriteFrame->getRect(), spriteFrame->isRotated(), capInsets);
}

bool GEScale9Sprite::initWithSpriteFrame(GESpriteFrame* spriteFrame) {
    return initWithSpriteFrameInsets(spriteFrame, GERectZero);
}

bool GEScale9Sprite::initWithSpriteFrameNameInsets(const char* spriteFrameName, const GERect& capInsets) {
    // A name not in the cache gives null. It is logged here and then handled below as an empty
    // init.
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
    // Without a batch node there is nothing to cut, and the current parts stay as they are.
    if (batchNode == nullptr) {
        return true;
    }
    // Opacity and colour are saved before the old parts go, so the same values can be pushed onto
    // the new parts at the end.
    const unsigned char opacity = m_opacity;
    const Color3B colour = m_color;

    // This node's children and the batch node's children are both cleared, so a re-cut never
    // leaves old slices drawn beside new ones.
    removeAllChildren(true);
    releaseParts();

    // The new node is retained before the old one is released. Passing the current node again, as
    // setCapInsets does, skips this step and never frees it.
    if (batchNode != m_scale9Image) {
        batchNode->retain();
        if (m_scale9Image != nullptr) {
            m_scale9Image->release();
        }
        m_scale9Image = batchNode;
    }
    m_scale9Image->removeAllChildren(true);

    // m_capInsets keeps the caller's rect, zero included, for getCapInsets. The rect actually used
    // to cut is m_capInsetsInternal.
    m_capInsets = capInsets;
    GERect region = rect;
    GETexture2D* texture = m_scale9Image->getTexture();
    // A zero region means the whole texture: a 90×60 texture gives the region (0, 0, 90, 60).
    if (isZero(region) && texture != nullptr) {
        const GESize size = texture->getContentSize();
        region.setRect(0.0f, 0.0f, size.width, size.height);
    }

    m_spriteRect = region;
    m_spriteFrameRotated = rotated;
    // The original size and the preferred size both start at the region size, which also becomes
    // the content size below.
    m_originalSize = region.size;
    m_preferredSize = m_originalSize;
    m_capInsetsInternal = capInsets;

    const float l = region.origin.x;
    const float t = region.origin.y;
    const float w = region.size.width;
    const float h = region.size.height;
    // Unrotated example: region (0, 0, 90, 60) gives default insets (30, 20, 30, 20), leaving
    // 30×20 corners, edges and centre. In the rotated branch the origin offsets use h and w
    // crosswise, while the size stays w/3 by h/3.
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

    // Each part is a new sprite on the batch node's texture, cut from the given rect with the
    // frame's rotation. It is added to the batch node under its PartTag, with z 0 for the centre,
    // 1 for the edges and 2 for the corners.
    const auto makePart = [&](GESprite** part, float x, float y, float width, float height, PartTag tag,
                              int zOrder) {
        *part = new GESprite();
        (*part)->initWithTexture(texture, GERect(x, y, width, height), rotated);
        m_scale9Image->addChild(*part, zOrder, tag);
    };

    // In the rotated branch, the texture's x range chooses bottom or top and its y range chooses
    // left or right. Bottom takes x in [l, cx) and top takes x from cx + ch; left takes y in [t,
    // cy) and right takes y from cy + cw.
    if (rotated) {
        makePart(&m_centre, cx, cy, cw, ch, kPartCentre, 0);
        makePart(&m_bottom, l, cy, cw, cx - l, kPartBottom, 1);
        makePart(&m_top, cx + ch, cy, cw, h - ch - (cx - l), kPartTop, 1);
        makePart(&m_right, cx, cy + cw, w - cw - (cy - t), ch, kPartRight, 1);
        makePart(&m_left, cx, t, cy - t, ch, kPartLeft, 1);
        makePart(&m_topRight, cx + ch, cy + cw, w - cw - (cy - t), h - ch - (cx - l), kPartTopRight, 2);
        makePart(&m_topLeft, cx + ch, t, cy - t, h - ch - (cx - l), kPartTopLeft, 2);
        makePart(&m_bottomRight, l, cy + cw, w - cw - (cy - t), cx - l, kPartBottomRight, 2);
        makePart(&m_bottomLeft, l, t, cy - t, cx - l, kPartBottomLeft, 2);
    } else {
        // With region (0, 0, 90, 60) and insets (30, 20, 30, 20): topHeight is 20, bottomHeight is
        // 60 − 20 − 20 = 20, leftWidth is 30 and rightWidth is 90 − 30 − 30 = 30. The top strip is
        // cut from the smaller texture y, at t.
        const float topHeight = cy - t;
        const float bottomHeight = h - topHeight - ch;
        const float leftWidth = cx - l;
        const float rightWidth = w - leftWidth - cw;
        makePart(&m_centre, cx, cy, cw, ch, kPartCentre, 0);
        makePart(&m_top, cx, t, cw, topHeight, kPartTop, 1);
        makePart(&m_bottom, cx, cy + ch, cw, bottomHeight, kPartBottom, 1);
        makePart(&m_left, l, cy, leftWidth, ch, kPartLeft, 1);
        makePart(&m_right, cx + cw, cy, rightWidth, ch, kPartRight, 1);
        makePart(&m_topLeft, l, t, leftWidth, topHeight, kPartTopLeft, 2);
        makePart(&m_topRight, cx + cw, t, rightWidth, topHeight, kPartTopRight, 2);
        makePart(&m_bottomLeft, l, cy + ch, leftWidth, bottomHeight, kPartBottomLeft, 2);
        makePart(&m_bottomRight, cx + cw, cy + ch, rightWidth, bottomHeight, kPartBottomRight, 2);
    }

    // Resets the content size to the region, which marks positions dirty. The batch node becomes
    // this node's only child, since all children were removed above.
    setContentSize(region.size);
    addChild(m_scale9Image);

    // A value never set is not applied: a stored opacity of 0 would hide
    // the new parts.
    if (m_spritesGenerated) {
        if (m_opacitySet) {
            setOpacity(opacity);
        }
        if (m_colorSet) {
            setColor(colour);
        }
    }
    // On the first cut nothing is applied again, even opacity or colour set beforehand. From now
    // on, a re-cut carries over whichever of them has been set.
    m_spritesGenerated = true;
    return true;
}

// Re-cuts from the new frame with default middle-third insets and clears the four edge insets to
// match. Unlike setCapInsets, this leaves the content size at the frame's size.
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

// Before any batch node exists the insets are only stored, and nothing is cut. Otherwise the same
// region is re-cut with the new insets, and the content size saved first is restored, because the
// re-cut resets it to the region size.
void GEScale9Sprite::setCapInsets(const GERect& capInsets) {
    if (m_scale9Image == nullptr) {
        m_capInsets = capInsets;
        return;
    }
    const GESize contentSize = m_contentSize;
    updateWithBatchNode(m_scale9Image, m_spriteRect, m_spriteFrameRotated, capInsets);
    setContentSize(contentSize);
}

// Turns the four edge insets into a cap rect inside m_spriteRect. Example: rect (0, 0, 90, 60)
// with left 10, top 5, right 20 and bottom 15 gives (10, 5, 60, 40). A rotated frame offsets x by
// the bottom inset and y by the left inset instead.
void GEScale9Sprite::updateCapInset() {
    GERect insets;
    if (m_insetLeft != 0.0f || m_insetTop != 0.0f || m_insetRight != 0.0f || m_insetBottom != 0.0f) {
        const float x = m_spriteRect.origin.x;
        const float y = m_spriteRect.origin.y;
        const float width = m_spriteRect.size.width - m_insetLeft - m_insetRight;
        const float height = m_spriteRect.size.height - m_insetTop - m_insetBottom;
        if (m_spriteFrameRotated) {
            insets.setRect(x + m_insetBottom, y + m_insetLeft, width, height);
        } else {
            insets.setRect(x + m_insetLeft, y + m_insetTop, width, height);
        }
    }
    setCapInsets(insets);
}

// --- Layout -------------------------------------------------------------------

void GEScale9Sprite::setContentSize(const GESize& size) {
    // Only marks positions dirty; the parts move on the next visit or sketch.
    GENode::setContentSize(size);
    m_positionsAreDirty = true;
}

// The pieces are placed before the base visit draws the children, so a size changed since the last
// frame shows at once.
void GEScale9Sprite::visit() {
    placePieces();
    GENode::visit();
}

// Places the pieces for the same reason as visit, so the sketch matches what is drawn.
void GEScale9Sprite::sketch(GEFrameSketch& sketch) {
    placePieces();
    GENode::sketch(sketch);
}

void GEScale9Sprite::placePieces() {
    // The flag is cleared even when updatePositions returns early for lack of parts. The next cut
    // marks it dirty again through setContentSize.
    if (m_positionsAreDirty) {
        updatePositions();
        m_positionsAreDirty = false;
    }
}

void GEScale9Sprite::updatePositions() {
    // If any part is missing there is nothing to lay out.
    if (m_centre == nullptr || m_topLeft == nullptr || m_topRight == nullptr || m_bottomLeft == nullptr ||
        m_bottomRight == nullptr || m_left == nullptr || m_right == nullptr || m_top == nullptr ||
        m_bottom == nullptr) {
        return;
    }
    const GESize& size = m_contentSize;
    const GESize& centre = m_centre->getContentSize();
    // The stretchable span is what remains after the fixed corners. Example: content 150×100 with
    // 30×20 corners and a 30×20 centre gives spans of 90 and 60, so the centre is scaled by 3 on
    // each axis.
    const float sizableWidth = size.width - m_topLeft->getContentSize().width - m_topRight->getContentSize().width;
    const float sizableHeight =
        size.height - m_topLeft->getContentSize().height - m_bottomRight->getContentSize().height;
    const float horizontalScale = sizableWidth / centre.width;
    const float verticalScale = sizableHeight / centre.height;
    m_centre->setScaleX(horizontalScale);
    m_centre->setScaleY(verticalScale);

    const float rescaledWidth = centre.width * horizontalScale;
    const float rescaledHeight = centre.height * verticalScale;
    const float leftWidth = m_bottomLeft->getContentSize().width;
    const float bottomHeight = m_bottomLeft->getContentSize().height;

    // Anchoring at the lower-left corner makes each position below the part's lower-left corner in
    // this node's space.
    for (GESprite* part : {m_topLeft, m_top, m_topRight, m_left, m_centre, m_right, m_bottomLeft, m_bottom,
                           m_bottomRight}) {
        part->setAnchorPoint(GEPoint(0.0f, 0.0f));
    }
    // The rows and columns grow up and right from the origin. In the example, the columns sit at x
    // 0, 30 and 120 and the rows at y 0, 20 and 80.
    m_bottomLeft->setPosition(GEPoint(0.0f, 0.0f));
    m_bottomRight->setPosition(GEPoint(leftWidth + rescaledWidth, 0.0f));
    m_topLeft->setPosition(GEPoint(0.0f, bottomHeight + rescaledHeight));
    m_topRight->setPosition(GEPoint(leftWidth + rescaledWidth, bottomHeight + rescaledHeight));
    m_left->setPosition(GEPoint(0.0f, bottomHeight));
    // Edges stretch along one axis only: left and right vertically, top and bottom horizontally.
    m_left->setScaleY(verticalScale);
    m_right->setPosition(GEPoint(leftWidth + rescaledWidth, bottomHeight));
    m_right->setScaleY(verticalScale);
    m_bottom->setPosition(GEPoint(leftWidth, 0.0f));
    m_bottom->setScaleX(horizontalScale);
    m_top->setPosition(GEPoint(leftWidth, bottomHeight + rescaledHeight));
    m_top->setScaleX(horizontalScale);
    m_centre->setPosition(GEPoint(leftWidth, bottomHeight));
}

// --- Plain properties ---------------------------------------------------------

GESize GEScale9Sprite::getOriginalSize() { return m_originalSize; }
GESize GEScale9Sprite::getPreferredSize() { return m_preferredSize; }

// Sets the content size first, which marks positions dirty, and then records the preferred size.
void GEScale9Sprite::setPreferredSize(const GESize& size) {
    setContentSize(size);
    m_preferredSize = size;
}

GERect GEScale9Sprite::getCapInsets() { return m_capInsets; }
float GEScale9Sprite::getInsetLeft() { return m_insetLeft; }
float GEScale9Sprite::getInsetTop() { return m_insetTop; }
float GEScale9Sprite::getInsetRight() { return m_insetRight; }
float GEScale9Sprite::getInsetBottom() { return m_insetBottom; }

// Each inset setter re-cuts at once through updateCapInset, so setting all four insets cuts four
// times.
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
    // Before any cut there is no batch node, so the value is only stored on this node.
    if (m_scale9Image == nullptr || m_scale9Image->getChildren() == nullptr) {
        return;
    }
    for (GEObject* object : *m_scale9Image->getChildren()) {
        // Only children that take a colour are touched; the cut adds just the nine parts as
        // children.
        if (auto* coloured = dynamic_cast<GERGBAProtocol*>(object)) {
            fn(coloured);
        }
    }
}

unsigned char GEScale9Sprite::getOpacity() { return m_opacity; }

// Marks opacity as set, so later re-cuts apply it again.
void GEScale9Sprite::setOpacity(unsigned char opacity) {
    m_opacity = opacity;
    m_opacitySet = true;
    forEachColouredPart([opacity](GERGBAProtocol* part) { part->setOpacity(opacity); });
}

Color3B GEScale9Sprite::getColor() { return m_color; }

// Marks colour as set, so later re-cuts apply it again.
void GEScale9Sprite::setColor(const Color3B& color) {
    m_color = color;
    m_colorSet = true;
    forEachColouredPart([color](GERGBAProtocol* part) { part->setColor(color); });
}

bool GEScale9Sprite::isOpacityModifyRGB() { return m_isOpacityModifyRGB; }

// This setting has no set flag, and updateWithBatchNode does not pass it to new parts.
void GEScale9Sprite::setOpacityModifyRGB(bool modify) {
    m_isOpacityModifyRGB = modify;
    forEachColouredPart([modify](GERGBAProtocol* part) { part->setOpacityModifyRGB(modify); });
}

}  // namespace extension
}  // namespace engine
