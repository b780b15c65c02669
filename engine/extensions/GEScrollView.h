#pragma once

#include "engine/core/GELayer.h"
#include "engine/extensions/GEScrollViewDelegate.h"

namespace engine {
class GEArray;
}  // namespace engine

namespace engine::extension {

constexpr int kScrollViewDirectionHorizontal = 0;
constexpr int kScrollViewDirectionVertical = 1;
constexpr int kScrollViewDirectionBoth = 2;

// A window of fixed size onto a larger node, the container. One finger drags
// the container, a fling glides to a stop, a pull past the edges snaps back,
// two fingers zoom. Drawing is clipped to the window.
class GEScrollView : public GELayer {
public:
    static constexpr float kInsetRatio = 0.2f;
    static constexpr float kDecelerationRate = 0.95f;
    static constexpr float kAnimatedScrollDuration = 0.15f;
    static constexpr unsigned int kMaxTouches = 3;

    GEScrollView();
    ~GEScrollView() override;

    // A 200 x 200 view on a new empty container.
    static GEScrollView* create();
    static GEScrollView* create(const GESize& viewSize, GENode* container);

    bool init() override;
    // A null container gets a new empty layer in its place.
    virtual bool initWithSizeAndContainer(const GESize& viewSize, GENode* container);

    virtual void setDirection(int direction);
    int getDirection() const { return m_eDirection; }

    // The container's size; setting it also recomputes the pull limits.
    const GESize& getContentSize() override;
    void setContentSize(const GESize& size) override;

    void addChild(GENode* child) override;
    void addChild(GENode* child, int zOrder) override;
    void addChild(GENode* child, int zOrder, int tag) override;
    void visit() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(GETouch* touch, void* event) override;
    void touchMoved(GETouch* touch, void* event) override;
    void touchEnded(GETouch* touch, void* event) override;
    void touchCancelled(GETouch* touch, void* event) override;

    // The layer's switch; off also forgets the touches held.
    void setTouchEnabled(bool enabled);

    void setViewSize(const GESize& size);
    const GESize& getViewSize() const { return m_tViewSize; }
    GENode* getContainer() const { return m_pContainer; }
    void setContainer(GENode* container);

    GEPoint getContentOffset();
    void setContentOffset(const GEPoint& offset, bool animated);
    void setContentOffsetAnimated(const GEPoint& offset, float duration);
    GEPoint getMinContainerOffset();
    GEPoint getMaxContainerOffset();
    // Pull limits; the game calls this after it moves or resizes the container.
    void updateInsets();

    void setZoom(float scale);
    float getMinScale() const { return m_fMinScale; }
    void setMinScale(float scale) { m_fMinScale = scale; }
    float getMaxScale() const { return m_fMaxScale; }
    void setMaxScale(float scale) { m_fMaxScale = scale; }

    GEScrollViewDelegate* getDelegate() const { return m_pDelegate; }
    void setDelegate(GEScrollViewDelegate* delegate) { m_pDelegate = delegate; }
    bool isBounceable() const { return m_bBounceable; }
    void setBounceable(bool bounceable) { m_bBounceable = bounceable; }
    bool isClippingToBounds() const { return m_bClippingToBounds; }
    void setClippingToBounds(bool clipping) { m_bClippingToBounds = clipping; }
    bool isDragging() const { return m_bDragging; }
    bool isTouchMoved() const { return m_bTouchMoved; }
    const GEPoint& getScrollDistance() const { return m_tScrollDistance; }
    unsigned int getTouchCount() const;

protected:
    void decelerateStep(float dt);
    void stepAnimatedScroll(float dt);
    void finishAnimatedScroll();
    void snapIntoBounds(bool animated);
    void beginClipping();
    // The touch in the parent's space, where the view frame lives.
    GEPoint touchInParentSpace(GETouch* touch);
    GERect viewFrame();
    GEPoint toParentSpace(const GEPoint& worldPoint);

    GEScrollViewDelegate* m_pDelegate;
    int m_eDirection;
    bool m_bDragging;
    GENode* m_pContainer;
    bool m_bTouchMoved;
    GEPoint m_fMaxInset;
    GEPoint m_fMinInset;
    bool m_bBounceable;
    bool m_bClippingToBounds;
    GEPoint m_tScrollDistance;
    GEPoint m_tTouchPoint;
    float m_fTouchLength;
    GEArray* m_pTouches;
    GESize m_tViewSize;
    float m_fMinScale;
    float m_fMaxScale;
};

}  // namespace engine::extension
