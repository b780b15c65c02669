#pragma once

#include "engine/core/GENode.h"
#include "engine/core/GERect.h"
#include "engine/core/GESize.h"
#include "engine/render/GEProtocols.h"

namespace engine {

class GESprite;
class GESpriteBatchNode;
class GESpriteFrame;

namespace extension {

// One image region stretched to any size without distorting its border: the
// cap insets cut it into nine sprites; on resizing the corners keep their
// size, the edges stretch along one axis and the centre along both.
class GEScale9Sprite : public GENode, public GERGBAProtocol {
public:
    // Tags of the nine parts inside the batch node.
    enum PartTag {
        kPartCentre = 0,
        kPartTop = 1,
        kPartLeft = 2,
        kPartRight = 3,
        kPartBottom = 4,
        kPartTopRight = 5,
        kPartTopLeft = 6,
        kPartBottomRight = 7,
        kPartBottomLeft = 8,
    };

    GEScale9Sprite();
    ~GEScale9Sprite() override;

    // Not initialised: no image and no parts until a frame is set.
    static GEScale9Sprite* create();
    static GEScale9Sprite* createWithSpriteFrame(GESpriteFrame* spriteFrame);

    virtual GESize getOriginalSize();
    virtual GESize getPreferredSize();
    virtual void setPreferredSize(const GESize& size);
    virtual GERect getCapInsets();
    virtual void setCapInsets(const GERect& capInsets);
    virtual float getInsetLeft();
    virtual void setInsetLeft(float inset);
    virtual float getInsetTop();
    virtual void setInsetTop(float inset);
    virtual float getInsetRight();
    virtual void setInsetRight(float inset);
    virtual float getInsetBottom();
    virtual void setInsetBottom(float inset);
    unsigned char getOpacity() override;
    void setOpacity(unsigned char opacity) override;
    Color3B getColor() override;
    void setColor(const Color3B& color) override;

    virtual bool init();
    virtual bool initWithBatchNodeRectRotated(GESpriteBatchNode* batchNode, const GERect& rect, bool rotated,
                                              const GERect& capInsets);
    virtual bool initWithBatchNode(GESpriteBatchNode* batchNode, const GERect& rect, const GERect& capInsets);
    virtual bool initWithFileRectInsets(const char* file, const GERect& rect, const GERect& capInsets);
    virtual bool initWithFileRect(const char* file, const GERect& rect);
    virtual bool initWithInsetsFile(const GERect& capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    virtual bool initWithSpriteFrameInsets(GESpriteFrame* spriteFrame, const GERect& capInsets);
    virtual bool initWithSpriteFrame(GESpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameNameInsets(const char* spriteFrameName, const GERect& capInsets);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override;
    virtual bool updateWithBatchNode(GESpriteBatchNode* batchNode, const GERect& rect, bool rotated,
                                     const GERect& capInsets);
    virtual void setSpriteFrame(GESpriteFrame* spriteFrame);

    void setContentSize(const GESize& size) override;
    void visit() override;
    // Its pieces are placed in its visit.
    void findOccluders(GEOccluders&) override {}
    // Sketched as its visit draws: its pieces placed first.
    void sketch(GEFrameSketch& sketch) override;

    GESpriteBatchNode* getBatchNode() const { return m_scale9Image; }
    bool isFrameRotated() const { return m_spriteFrameRotated; }

protected:
    void updateCapInset();
    void updatePositions();
    // The pieces where they go, once they have moved.
    void placePieces();

private:
    void releaseParts();
    // Applies fn to every part that takes a colour.
    template <typename Fn>
    void forEachColouredPart(Fn fn);

    GESize m_originalSize;
    GESize m_preferredSize;
    GERect m_capInsets;
    float m_insetLeft;
    float m_insetTop;
    float m_insetRight;
    float m_insetBottom;
    unsigned char m_opacity;
    Color3B m_color;
    bool m_spritesGenerated;
    GERect m_spriteRect;
    bool m_spriteFrameRotated;
    GERect m_capInsetsInternal;
    bool m_positionsAreDirty;
    GESpriteBatchNode* m_scale9Image;
    GESprite* m_topLeft;
    GESprite* m_top;
    GESprite* m_topRight;
    GESprite* m_left;
    GESprite* m_centre;
    GESprite* m_right;
    GESprite* m_bottomLeft;
    GESprite* m_bottom;
    GESprite* m_bottomRight;
    bool m_isOpacityModifyRGB;
    bool m_opacitySet;
    bool m_colorSet;
};

}  // namespace extension
}  // namespace engine
