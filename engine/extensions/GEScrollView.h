#pragma once

#include <GLES2/gl2.h>

#include "engine/core/GELayer.h"
#include "engine/core/GEOccluders.h"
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
    // The container's glides to an animated offset run under this tag.
    static constexpr int kGlideActionTag = 0x5C01;

    GEScrollView();
    ~GEScrollView() override;

    // A 200 x 200 view on a new empty container.
    static GEScrollView* create();
    static GEScrollView* create(const GESize& viewSize, GENode* container);

    bool init() override;
    // A null container gets a new empty layer in its place.
    virtual bool initWithSizeAndContainer(const GESize& viewSize, GENode* container);

    virtual void setDirection(int direction);
    int getDirection() const { return m_direction; }

    // The container's size; setting it also recomputes the pull limits.
    const GESize& getContentSize() override;
    void setContentSize(const GESize& size) override;

    void addChild(GENode* child) override;
    void addChild(GENode* child, int zOrder) override;
    void addChild(GENode* child, int zOrder, int tag) override;
    void visit() override;
    // Its visit clips what it draws.
    void findOccluders(GEOccluders&) override {}
    // Its box cuts what its children draw.
    void sketch(GEFrameSketch& sketch) override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(GETouch* touch, void* event) override;
    void touchMoved(GETouch* touch, void* event) override;
    void touchEnded(GETouch* touch, void* event) override;
    void touchCancelled(GETouch* touch, void* event) override;
    // A glide or fling that a clean-up dropped ends at once when the view is
    // shown again, so it never comes back half-way.
    void onEnter() override;
    void cleanup() override;

    // The layer's switch; off also forgets the touches held.
    void setTouchEnabled(bool enabled);

    void setViewSize(const GESize& size);
    const GESize& getViewSize() const { return m_viewSize; }
    GENode* getContainer() const { return m_container; }
    void setContainer(GENode* container);

    GEPoint getContentOffset();
    void setContentOffset(const GEPoint& offset, bool animated);
    void setContentOffsetAnimated(const GEPoint& offset, float duration);
    GEPoint getMinContainerOffset();
    GEPoint getMaxContainerOffset();
    // Pull limits; the game calls this after it moves or resizes the container.
    void updateInsets();

    void setZoom(float scale);
    float getMinScale() const { return m_minScale; }
    float getMaxScale() const { return m_maxScale; }
    void setMaxScale(float scale) { m_maxScale = scale; }

    GEScrollViewDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(GEScrollViewDelegate* delegate) { m_delegate = delegate; }
    bool isBounceable() const { return m_bounceable; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    bool isClippingToBounds() const { return m_clippingToBounds; }
    void setClippingToBounds(bool clipping) { m_clippingToBounds = clipping; }
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    // Whether the touch whose end the delegate hears was taken away (the
    // window lost focus, a popup came over the view) rather than lifted.
    bool isTouchCancelled() const { return m_touchCancelled; }
    const GEPoint& getScrollDistance() const { return m_scrollDistance; }
    unsigned int getTouchCount() const;

protected:
    void decelerateStep(float dt);
    void stepAnimatedScroll(float dt);
    void finishAnimatedScroll();
    // Stops the glides to animated offsets where they are.
    void stopAnimatedScrolls();
    void snapIntoBounds(bool animated);
    void beginClipping();
    // Puts back the scissor in force before beginClipping().
    void endClipping();
    // The view's own rectangle in frame pixels, as the scissor cuts it.
    GEOccluders::Box clippingBox();
    // The children in the order they were added (behind the view first),
    // the view's own draw between.
    template <class EachChild, class Self>
    void walkUnsorted(EachChild eachChild, Self self);
    // The touch in the parent's space, where the view frame lives.
    GEPoint touchInParentSpace(GETouch* touch);
    // Forgets a touch that ended, however it ended; a drag that ends without
    // a fling (taken away, or lifted while hidden) glides back to rest.
    void letGoOf(GETouch* touch, bool flung);
    GERect viewFrame();
    GEPoint toParentSpace(const GEPoint& worldPoint);

    GEScrollViewDelegate* m_delegate;
    int m_direction;
    bool m_dragging;
    GENode* m_container;
    bool m_touchMoved;
    GEPoint m_maxInset;
    GEPoint m_minInset;
    bool m_bounceable;
    bool m_clippingToBounds;
    // The scissor in force when the clipping began (an outer view's, the
    // still picture's mending), which the view's own box is cut to.
    bool m_outerScissorOn = false;
    GLint m_outerScissor[4] = {0, 0, 0, 0};
    GEPoint m_scrollDistance;
    GEPoint m_touchPoint;
    float m_touchLength;
    GEArray* m_touches;
    GESize m_viewSize;
    float m_minScale;
    float m_maxScale;
    bool m_touchCancelled = false;
    // What is under way that a clean-up drops: animated offsets (the last
    // one's target kept) and a fling; and what is left to finish on entering.
    int m_glidesUnderway = 0;
    GEPoint m_glideTarget;
    bool m_decelerating = false;
    bool m_finishGlideOnEnter = false;
    bool m_settleOnEnter = false;
};

}  // namespace engine::extension
