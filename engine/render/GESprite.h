#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/GEAffineTransform.h"
#include "engine/core/GEFrameSignature.h"
#include "engine/core/GENode.h"
#include "engine/core/GEOccluders.h"
#include "engine/core/GETypes.h"
#include "engine/render/BlendShortcut.h"
#include "engine/render/GEProtocols.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GETextureAtlas.h"

namespace engine {

// A textured rectangle node: one quad showing a rectangle of a texture or a
// sprite frame. Alone it draws itself; inside a batch node it writes its quad
// into the batch node's atlas.
class alignas(64) GESprite : public GENode, public GETextureProtocol, public GERGBAProtocol {
public:
    static constexpr unsigned int kIndexNotInitialized = 0xFFFFFFFF;

    GESprite();
    ~GESprite() override;

    static GESprite* create();
    static GESprite* create(const char* file);
    static GESprite* createWithTexture(GETexture2D* texture);
    static GESprite* createWithTexture(GETexture2D* texture, const GERect& rect);
    static GESprite* createWithSpriteFrame(GESpriteFrame* frame);
    static GESprite* createWithSpriteFrameName(const char* name);

    // Node overrides.
    void setVertexZ(float vertexZ) override;
    void setRotation(float rotation) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    // Final, as are setDirty and nodeToParentTransform: a batch moves its
    // many sprites every frame without a virtual call for each.
    void setPosition(const GEPoint& position) final {
        GENode::setPosition(position);
        if (m_batchNode != nullptr && !moveBatchedCorners()) {
            markBatchedTransformDirty();
        }
    }
    using GENode::setPosition;
    GEAffineTransform nodeToParentTransform() final { return GENode::nodeToParentTransform(); }
    void setSkewX(float skewX) override;
    void setSkewY(float skewY) override;
    void setVisible(bool visible) override;
    void setAnchorPoint(const GEPoint& anchorPoint) override;
    void addChild(GENode* child) override;
    void addChild(GENode* child, int zOrder) override;
    void addChild(GENode* child, int zOrder, int tag) override;
    void removeChild(GENode* child, bool cleanup) override;
    void removeAllChildren(bool cleanup) override;
    void reorderChild(GENode* child, int zOrder) override;
    void sortAllChildren() override;
    void draw() override;
    void addOccluder(GEOccluders& occluders) override;
    void addDrawState(GEFrameSketch& sketch) override;

    // Colour, texture and blending.
    unsigned char getOpacity() override;
    void setOpacity(unsigned char opacity) override;
    Color3B getColor() override;
    void setColor(const Color3B& color) override;
    virtual bool isDirty();
    virtual void setDirty(bool dirty) final {
        m_dirty = dirty;
        if (dirty && m_batchNode != nullptr) {
            m_batchNode->childMarkedDirty();
        }
    }
    BlendFunc getBlendFunc() override;
    void setBlendFunc(BlendFunc blendFunc) override;

    virtual bool init();
    virtual void setDirtyRecursively(bool dirty);
    virtual void setScale(float scale);
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override;
    void setTexture(GETexture2D* texture) override;
    GETexture2D* getTexture() override;

    virtual bool initWithTexture(GETexture2D* texture);
    virtual bool initWithTexture(GETexture2D* texture, const GERect& rect);
    virtual bool initWithTexture(GETexture2D* texture, const GERect& rect, bool rotated);
    virtual bool initWithSpriteFrame(GESpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const char* name);
    virtual bool initWithFile(const char* file);
    virtual bool initWithFile(const char* file, const GERect& rect);

    virtual void updateTransform();
    virtual void setTextureRect(const GERect& rect);
    virtual void setTextureRect(const GERect& rect, bool rotated, const GESize& untrimmedSize);
    virtual void setVertexRect(const GERect& rect);
    virtual void setDisplayFrame(GESpriteFrame* frame);
    virtual bool isFrameDisplayed(GESpriteFrame* frame);
    virtual GESpriteFrame* displayFrame();
    virtual GESpriteBatchNode* getBatchNode();
    virtual void setBatchNode(GESpriteBatchNode* batchNode);
    virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);
    virtual void setTextureCoords(const GERect& rect);
    virtual void updateBlendFunc();
    virtual void setReorderChildDirtyRecursively();

    void setFlipX(bool flipX);
    bool isFlipX() const { return m_flipX; }
    void setFlipY(bool flipY);
    bool isFlipY() const { return m_flipY; }

    unsigned int getAtlasIndex() const { return m_atlasIndex; }
    void setAtlasIndex(unsigned int index) { m_atlasIndex = index; }
    // In node space alone; in batch space, as the atlas holds it, when batched.
    const V3F_C4B_T2F_Quad& getQuad() const {
        const V3F_C4B_T2F_Quad* batched = m_textureAtlas != nullptr ? m_textureAtlas->quadAt(m_atlasIndex) : nullptr;
        return batched != nullptr ? *batched : m_quad;
    }
    const GERect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    const GEPoint& getOffsetPosition() const { return m_offsetPosition; }
    bool isShouldBeHidden() const { return m_shouldBeHidden; }

protected:
    void updateColor();
    // All that draw() reads but the transform, for a frame's sketch.
    GEFrameSignature drawSignature() const;
    // Sketches a draw of the signature over the sprite's quad.
    void sketchQuad(GEFrameSketch& sketch, const GEFrameSignature& signature) const;

private:
    // Draws `count` vertices (client memory) as a strip, blended or not.
    void drawVertices(const V3F_C4B_T2F* vertices, int count, bool blend);
    // Where the sprite's quad lands in the window, upright there.
    struct WindowPlacement {
        // Texels along the quad's sides.
        float across = 0;
        float up = 0;
        // The corners bl, br, tl, tr in window pixels.
        float x[4] = {};
        float y[4] = {};
        GLint viewport[4] = {};
        float quadWidth = 0;
        float quadHeight = 0;
        // All its draw may reach, and the scissor it found.
        GEOccluders::Box reach{};
        GEOccluders::Box outer{};
        bool scissored = false;
        // A part saving fewer pixels than this is not worth draws of its own.
        long long sixteenthOfView() const { return static_cast<long long>(viewport[2]) * viewport[3] / 16; }
    };
    // The window pixels that a frame's inked parts reach, apart.
    struct InkBoxes {
        std::array<GEOccluders::Box, GESpriteFrame::kMostInkRects> boxes{};
        std::size_t count = 0;
    };
    // Where a frame with an opaque part lands: the pixels whose samples lie
    // half a texel or more inside that part (`interior`), and the inked
    // parts' pixels where the frame has them.
    struct InteriorLayout {
        WindowPlacement place;
        GEOccluders::Box interior{};
        // A piece under this many pixels saves less than a draw of its own.
        long long leastArea = 0;
        InkBoxes ink;
    };
    // What a draw with the sprite's colours and blend function needs.
    BlendShortcut::Need blendNeed();
    // False where the quad is not an upright rectangle in the window.
    bool placeInWindow(WindowPlacement* place);
    // A part of the frame, in pixels from its top left, in window pixels:
    // those whose samples weigh only its texels (inward) or any (outward).
    GEOccluders::Box windowPixelsOf(const WindowPlacement& place, const GERect& part, bool inward) const;
    // Of a layout already placed in the window; false where the opaque part
    // does not apply.
    bool layOutOpaqueInterior(InteriorLayout* layout);
    // False where the frame has no inked parts or they save too little.
    bool layOutInk(const WindowPlacement& place, InkBoxes* ink) const;
    // The quad blended in each inked part's pixels alone.
    void drawInk(const WindowPlacement& place, const InkBoxes& ink);
    // Around draws cut by the scissor: what is queued is drawn first, and
    // the scissor is put back as the placement found it.
    static void beginScissoredDraws(const WindowPlacement& place);
    static void endScissoredDraws(const WindowPlacement& place);
    // The interior draws without blending (cut out by the scissor), the
    // others blend as before; pixels that opaque draws later in the frame
    // cover are left out.
    void drawOpaqueInterior(const InteriorLayout& layout);
    // A transform change of a batched sprite: its quad (and its children's)
    // are recomputed at the next draw.
    void markBatchedTransformDirty() {
        if (m_batchNode != nullptr && !m_recursiveDirty) {
            markBatchedTransformDirtyNow();
        }
    }
    void markBatchedTransformDirtyNow() {
        m_recursiveDirty = true;
        setDirty(true);
        if (m_hasChildren) {
            setDirtyRecursively(true);
        }
    }
    // A batched sprite right under its batch node, unturned by anything
    // but its own shape, whose quad is up to date but for the move just
    // made: its corners go straight into its atlas slot, where a mark would
    // have the next draw read the whole sprite again. False for any other.
    bool moveBatchedCorners() {
        // A skewed node's shape stays dirty: its anchor is not a sum kept.
        if (m_dirty || m_hasChildren || !m_turnedCornersKept || m_shouldBeHidden || !m_visible || m_shapeChanged ||
            m_shapeDirty || m_ignoreAnchorPointForPosition || m_parent != static_cast<GENode*>(m_batchNode)) {
            return false;
        }
        V3F_C4B_T2F_Quad* slot = m_textureAtlas->quadToMove(m_atlasIndex);
        if (slot == nullptr) {
            return false;
        }
        // The translation updateTransform makes for a move.
        placeTurnedCorners(slot, m_position.x + m_anchorTermX, m_position.y + m_anchorTermY);
        return true;
    }
    // The turned corners moved by (tx, ty), at the sprite's depth.
    void placeTurnedCorners(V3F_C4B_T2F_Quad* slot, float tx, float ty) const {
        const float* turned = m_turnedCorners;
        slot->tl.vertices = {turned[0] + tx, turned[1] + ty, m_vertexZ};
        slot->bl.vertices = {turned[2] + tx, turned[3] + ty, m_vertexZ};
        slot->tr.vertices = {turned[4] + tx, turned[5] + ty, m_vertexZ};
        slot->br.vertices = {turned[6] + tx, turned[7] + ty, m_vertexZ};
    }
    void setQuadPositionsFromOffset();
    // The quad's corners under the batch transform's turn, scale and skew,
    // without its translation.
    void turnCorners();
    bool isChildSprite(GENode* child, GESprite** sprite);

    // Fills the node's last line up to the next.
    GEPoint m_offsetPosition;
    // What a batched sprite's move reads and writes of its own, on one cache
    // line (the rest is on the node's position line and in the atlas slot):
    // a batch of many moving sprites touches two lines of each.
    alignas(64) GESpriteBatchNode* m_batchNode;
    GETextureAtlas* m_textureAtlas;
    unsigned int m_atlasIndex;
    bool m_dirty;
    bool m_recursiveDirty;
    bool m_hasChildren;
    bool m_shouldBeHidden;
    bool m_turnedCornersKept;
    // What turnCorners made, tl bl tr br, x then y; kept while the rectangle,
    // its offset and the sprite's shape stay.
    float m_turnedCorners[8];
    // Below: what a moved batched sprite's frame rarely needs. The transform
    // to the batch is up to date only after updateTransform: a move of the
    // sprite alone leaves it.
    GEAffineTransform m_transformToBatch;
    unsigned char m_opacity;
    Color3B m_color;
    BlendFunc m_blendFunc;
    GETexture2D* m_texture;
    bool m_rectRotated;
    GERect m_rect;
    GEPoint m_unflippedOffsetPositionFromCenter;
    // Alone or batched, the positions are in node space: a batched sprite's
    // quad in batch space lives in its atlas slot only, which keeps the
    // same colours and texture coordinates as this one.
    V3F_C4B_T2F_Quad m_quad;
    Color3B m_colorUnmodified;
    bool m_opacityModifyRGB;
    bool m_flipX;
    bool m_flipY;
    // Of the frame shown whole: its opaque part, in pixels from the top left
    // of its rectangle, or empty; and its inked parts, or none.
    GERect m_opaqueRect;
    std::vector<GERect> m_inkRects;
};

}  // namespace engine
