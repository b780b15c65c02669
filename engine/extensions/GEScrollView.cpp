/*
 * A layer that clips a container node to a view rectangle and moves it by dragging, flinging,
 * animated glides and two-finger zoom. A single touch drags: touchMoved shifts the container
 * within insets that reach kInsetRatio of the view past the scroll limits. A moved finger lifting
 * schedules decelerateStep, which slows the fling and ends in snapIntoBounds; a drag that ends
 * without a fling snaps back in letGoOf instead. Glides run a tagged move action counted in
 * m_glidesUnderway. cleanup records a glide or fling cut short, and onEnter finishes it by jumping
 * to the target or snapping in.
 */
#include "engine/extensions/GEScrollView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GEAction.h"
#include "engine/core/GEArray.h"
#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEEGLView.h"
#include "engine/core/GEFrameSketch.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDispatcher.h"
#include "engine/render/GECallFunc.h"
#include "engine/render/GEMoveTo.h"
#include "engine/render/GESequence.h"
#include "engine/render/QuadBatch.h"

namespace engine::extension {

namespace {

GEPoint add(const GEPoint& a, const GEPoint& b) {
    return GEPoint(a.x + b.x, a.y + b.y);
}

GEPoint sub(const GEPoint& a, const GEPoint& b) {
    return GEPoint(a.x - b.x, a.y - b.y);
}

float distance(const GEPoint& a, const GEPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The lower limit is applied last, so crossed limits (content smaller than
// the view) pin the value to the lower one.
float clampLowerLast(float value, float lower, float upper) {
    // Example with lower −100 and upper 0: 30 gives 0 and −150 gives −100. With lower 50 and upper
    // 0, every value gives 50.
    return std::max(std::min(value, upper), lower);
}

GETouch* touchAt(GEArray* touches, unsigned int index) {
    // The array holds only the touches added in touchBegan.
    return static_cast<GETouch*>(touches->objectAtIndex(index));
}

}  // namespace

GEScrollView::GEScrollView()
    : m_delegate(nullptr),
      m_direction(kScrollViewDirectionBoth),
      m_dragging(false),
      m_container(nullptr),
      m_touchMoved(false),
      m_bounceable(false),
      m_clippingToBounds(false),
      m_touchLength(0.0f),
      m_touches(nullptr),
      m_minScale(0.0f),
      m_maxScale(0.0f) {}

// Releases the touch array made in initWithSizeAndContainer.
GEScrollView::~GEScrollView() {
    if (m_touches != nullptr) {
        m_touches->release();
    }
}

GEScrollView* GEScrollView::create() {
    return createInitialised<GEScrollView>([&](GEScrollView* view) { return view->init(); });
}

GEScrollView* GEScrollView::create(const GESize& viewSize, GENode* container) {
    return createInitialised<GEScrollView>([&](GEScrollView* view) {
        return view->initWithSizeAndContainer(viewSize, container);
    });
}

bool GEScrollView::init() {
    // Defaults to a 200×200 view with a container created for it.
    return initWithSizeAndContainer(GESize(200.0f, 200.0f), nullptr);
}

// A null container is replaced by a new layer anchored at its lower-left. Calling this again
// releases the previous touch array first. Bouncing and clipping start on, and zoom is fixed at 1
// because the minimum and maximum scale are equal.
bool GEScrollView::initWithSizeAndContainer(const GESize& viewSize, GENode* container) {
    if (!GELayer::init()) {
        return false;
    }
    m_container = container;
    if (m_container == nullptr) {
        m_container = GELayer::create();
        m_container->setIgnoreAnchorPointForPosition(false);
        m_container->setAnchorPoint(GEPoint(0.0f, 0.0f));
    }
    m_viewSize = viewSize;
    GENode::setContentSize(viewSize);
    GELayer::setTouchEnabled(true);
    if (m_touches != nullptr) {
        m_touches->release();
    }
    m_touches = new GEArray();
    m_touches->init();
    m_delegate = nullptr;
    m_bounceable = true;
    m_clippingToBounds = true;
    m_direction = kScrollViewDirectionBoth;
    m_container->setPosition(GEPoint(0.0f, 0.0f));
    m_touchLength = 0.0f;
    addChild(m_container);
    m_minScale = 1.0f;
    m_maxScale = 1.0f;
    return true;
}

void GEScrollView::setDirection(int direction) {
    m_direction = direction;
}

const GESize& GEScrollView::getContentSize() {
    // The content size is the container's; this node's own size is the view size.
    return m_container != nullptr ? m_container->getContentSize() : m_contentSize;
}

// The size goes to the container, and the drag insets are recomputed from it; the view size stays
// unchanged.
void GEScrollView::setContentSize(const GESize& size) {
    if (m_container != nullptr) {
        m_container->setContentSize(size);
    }
    updateInsets();
}

void GEScrollView::updateInsets() {
    if (m_container == nullptr) {
        return;
    }
    // Example: a 200×600 container at scale 1 in a 200×200 view gives lowest (0, −400) and highest
    // (0, 0). So minInset is (−200r, −400 − 200r) and maxInset is (200r, 200r), where r is
    // kInsetRatio.
    const GEPoint pull(kInsetRatio * m_viewSize.width, kInsetRatio * m_viewSize.height);
    // Content smaller than the view rests at its minimum offset, which lies
    // above the maximum one: the pull reaches as far past that resting place
    // as past an edge, so a drag starts from where the content is.
    const GEPoint lowest = getMinContainerOffset();
    const GEPoint highest = getMaxContainerOffset();
    m_maxInset = add(GEPoint(std::max(highest.x, lowest.x), std::max(highest.y, lowest.y)), pull);
    m_minInset = sub(lowest, pull);
}

GEPoint GEScrollView::getMaxContainerOffset() {
    // The container's lower-left corner never rests above or right of the view's lower-left
    // corner.
    return GEPoint(0.0f, 0.0f);
}

// Example: a 200×200 view with 300×600 content at scale 1 gives (−100, −400), where the content's
// far edges line up with the view's.
GEPoint GEScrollView::getMinContainerOffset() {
    const GESize& size = m_container->getContentSize();
    return GEPoint(m_viewSize.width - size.width * m_container->getScaleX(),
                   m_viewSize.height - size.height * m_container->getScaleY());
}

// Changes only the view size and this node's size; the drag insets are not recomputed here.
void GEScrollView::setViewSize(const GESize& size) {
    m_viewSize = size;
    GENode::setContentSize(size);
}

void GEScrollView::setContainer(GENode* container) {
    // Everything under the view goes, the old container included.
    removeAllChildren(true);
    // The old container's glides went with it.
    if (m_glidesUnderway > 0) {
        m_glidesUnderway = 0;
        unschedule(schedule_selector(&GEScrollView::stepAnimatedScroll));
    }
    // Without a container every offset and touch would have nothing to act
    // on; an empty one takes the place of a missing node.
    m_container = container != nullptr ? container : GELayer::create();
    // Children added later go straight to the container, so this one is
    // added through the same path that recognises it.
    addChild(m_container);
    // Applies the stored view size to this node again.
    setViewSize(m_viewSize);
}

void GEScrollView::addChild(GENode* child) {
    // A child given no z order or tag keeps its own.
    addChild(child, child->getZOrder(), child->getTag());
}

void GEScrollView::addChild(GENode* child, int zOrder) {
    addChild(child, zOrder, child->getTag());
}

// Every child is anchored at its lower-left. The container goes to this layer and everything else
// to the container; with no container, a child is added nowhere.
void GEScrollView::addChild(GENode* child, int zOrder, int tag) {
    child->setIgnoreAnchorPointForPosition(false);
    child->setAnchorPoint(GEPoint(0.0f, 0.0f));
    if (child == m_container) {
        GELayer::addChild(child, zOrder, tag);
    } else if (m_container != nullptr) {
        m_container->addChild(child, zOrder, tag);
    }
}

// Disabling drops the held touches and the drag state, so a drag cut short here cannot hold the
// view. A fling already underway keeps running.
void GEScrollView::setTouchEnabled(bool enabled) {
    GELayer::setTouchEnabled(enabled);
    if (!enabled) {
        m_dragging = false;
        m_touchMoved = false;
        if (m_touches != nullptr) {
            m_touches->removeAllObjects();
        }
    }
}

void GEScrollView::registerWithTouchDispatcher() {
    if (GETouchDispatcher* dispatcher = GEDirector::sharedDirector()->getTouchDispatcher()) {
        // Targeted at priority 0 without swallowing, so the touches also reach other handlers.
        dispatcher->addTargetedDelegate(this, 0, false);
    }
}

unsigned int GEScrollView::getTouchCount() const {
    return m_touches != nullptr ? m_touches->count() : 0;
}

GEPoint GEScrollView::getContentOffset() {
    return m_container->getPosition();
}

// Non-animated offsets are clamped to the hard limits only when bouncing is off. Example: with
// limits (−100, −400) to (0, 0), the offset (20, −500) becomes (0, −400). The delegate is told of
// every offset set here.
void GEScrollView::setContentOffset(const GEPoint& offset, bool animated) {
    if (animated) {
        setContentOffsetAnimated(offset, kAnimatedScrollDuration);
        return;
    }
    // The latest offset supersedes whatever a dropped glide was to finish.
    m_finishGlideOnEnter = false;
    m_settleOnEnter = false;
    GEPoint target = offset;
    if (!m_bounceable) {
        const GEPoint lower = getMinContainerOffset();
        const GEPoint upper = getMaxContainerOffset();
        target.x = std::max(lower.x, std::min(upper.x, target.x));
        target.y = std::max(lower.y, std::min(upper.y, target.y));
    }
    m_container->setPosition(target);
    if (m_delegate != nullptr) {
        m_delegate->onScrollViewScrolled(this);
    }
}

// Each call counts one more glide and tags its move action so stopAnimatedScrolls can find it; a
// glide already running is not stopped here. The per-frame step only informs the delegate as the
// action moves the container.
void GEScrollView::setContentOffsetAnimated(const GEPoint& offset, float duration) {
    m_finishGlideOnEnter = false;
    m_settleOnEnter = false;
    ++m_glidesUnderway;
    m_glideTarget = offset;
    GEFiniteTimeAction* scroll = GEMoveTo::create(duration, offset);
    GEFiniteTimeAction* finish = GECallFunc::create(this, callfunc_selector(&GEScrollView::finishAnimatedScroll));
    GEAction* glide = GESequence::create(scroll, finish);
    glide->setTag(kGlideActionTag);
    m_container->runAction(glide);
    schedule(schedule_selector(&GEScrollView::stepAnimatedScroll));
}

// Runs each frame while a glide is underway, only to tell the delegate; a drag unschedules it.
void GEScrollView::stepAnimatedScroll(float) {
    if (m_dragging) {
        unschedule(schedule_selector(&GEScrollView::stepAnimatedScroll));
        return;
    }
    if (m_delegate != nullptr) {
        m_delegate->onScrollViewScrolled(this);
    }
}

// Called by the sequence at its end. The count never drops below zero.
void GEScrollView::finishAnimatedScroll() {
    if (m_glidesUnderway > 0) {
        --m_glidesUnderway;
    }
    unschedule(schedule_selector(&GEScrollView::stepAnimatedScroll));
}

void GEScrollView::stopAnimatedScrolls() {
    // Stops one tagged action for each counted glide and leaves the count at zero.
    for (; m_glidesUnderway > 0; --m_glidesUnderway) {
        m_container->stopActionByTag(kGlideActionTag);
    }
    unschedule(schedule_selector(&GEScrollView::stepAnimatedScroll));
}

// Each frame moves the container by the last step, clamps it to the drag insets (or to the hard
// limits when bouncing is off), and takes back from the step whatever the clamp removed. The step
// is then shrunk by kDecelerationRate.
void GEScrollView::decelerateStep(float) {
    if (m_dragging) {
        unschedule(schedule_selector(&GEScrollView::decelerateStep));
        m_decelerating = false;
        return;
    }
    const GEPoint position = add(m_container->getPosition(), m_scrollDistance);
    m_container->setPosition(position);

    GEPoint upper = m_maxInset;
    GEPoint lower = m_minInset;
    if (!m_bounceable) {
        upper = getMaxContainerOffset();
        lower = getMinContainerOffset();
    }
    const GEPoint clamped(clampLowerLast(position.x, lower.x, upper.x), clampLowerLast(position.y, lower.y, upper.y));

    m_scrollDistance = sub(m_scrollDistance, sub(clamped, position));
    m_scrollDistance = GEPoint(m_scrollDistance.x * kDecelerationRate, m_scrollDistance.y * kDecelerationRate);
    setContentOffset(clamped, false);

    // The fling stops once both step components are at most 1, or once the content reaches either
    // limit on either axis. It then glides into bounds.
    const bool slow = std::fabs(m_scrollDistance.x) <= 1.0f && std::fabs(m_scrollDistance.y) <= 1.0f;
    const bool atLimit = clamped.x == upper.x || clamped.x == lower.x || clamped.y == upper.y || clamped.y == lower.y;
    if (slow || atLimit) {
        unschedule(schedule_selector(&GEScrollView::decelerateStep));
        m_decelerating = false;
        snapIntoBounds(true);
    }
}

// Clamps only the axes the direction allows; content smaller than the view is pinned to its
// minimum offset. When the content is already in bounds there is no glide and no delegate call.
void GEScrollView::snapIntoBounds(bool animated) {
    const GEPoint current = m_container->getPosition();
    const GEPoint lower = getMinContainerOffset();
    const GEPoint upper = getMaxContainerOffset();
    GEPoint target = current;
    if (m_direction == kScrollViewDirectionHorizontal || m_direction == kScrollViewDirectionBoth) {
        target.x = clampLowerLast(target.x, lower.x, upper.x);
    }
    if (m_direction == kScrollViewDirectionVertical || m_direction == kScrollViewDirectionBoth) {
        target.y = clampLowerLast(target.y, lower.y, upper.y);
    }
    if (target.x != current.x || target.y != current.y) {
        setContentOffset(target, animated);
    }
}

// The early return compares the requested scale, not the clamped one.
void GEScrollView::setZoom(float scale) {
    if (m_container->getScale() == scale) {
        return;
    }
    // While pinching the stored touch point is used as it is, although it
    // lives in the view's space and the next step reads it as a world point.
    const GEPoint center = m_touchLength != 0.0f
                               ? m_touchPoint
                               : convertToWorldSpace(GEPoint(m_viewSize.width * 0.5f, m_viewSize.height * 0.5f));
    // The point under the centre is taken into container space before scaling and back to world
    // space after. Moving the container by the difference keeps that point still.
    const GEPoint oldCenter = m_container->convertToNodeSpace(center);
    m_container->setScale(std::max(m_minScale, std::min(m_maxScale, scale)));
    const GEPoint newCenter = m_container->convertToWorldSpace(oldCenter);
    const GEPoint offset = sub(center, newCenter);
    if (m_delegate != nullptr) {
        m_delegate->onScrollViewZoomed(this);
    }
    setContentOffset(add(m_container->getPosition(), offset), false);
}

template <class EachChild, class Self>
void GEScrollView::walkUnsorted(EachChild eachChild, Self self) {
    unsigned int i = 0;
    if (m_children != nullptr) {
        for (; i < m_children->count(); ++i) {
            auto* child = static_cast<GENode*>(m_children->objectAtIndex(i));
            if (child->getZOrder() >= 0) {
                break;
            }
            eachChild(child);
        }
    }
    self();
    if (m_children != nullptr) {
        for (; i < m_children->count(); ++i) {
            eachChild(static_cast<GENode*>(m_children->objectAtIndex(i)));
        }
    }
}

void GEScrollView::visit() {
    if (!m_visible) {
        return;
    }
    // Clipping wraps both the children and this node's draw, inside the transform push and pop.
    matrixPush();
    applyTransform();
    beginClipping();
    walkUnsorted([](GENode* child) { child->visit(); }, [this] { draw(); });
    endClipping();
    matrixPop();
}

void GEScrollView::sketch(GEFrameSketch& sketch) {
    if (!m_visible) {
        return;
    }
    // As visit() goes: the children in their own order, cut to the box.
    matrixPush();
    applyTransform();
    if (m_clippingToBounds) {
        // A pixel more each side than the scissor: a box that holds it.
        const GEOccluders::Box box = clippingBox();
        sketch.pushClip({box.x - 1, box.y - 1, box.width + 2, box.height + 2});
    }
    walkUnsorted([&sketch](GENode* child) { child->sketch(sketch); }, [this, &sketch] { addDrawState(sketch); });
    if (m_clippingToBounds) {
        sketch.popClip();
    }
    matrixPop();
}

// Converted to pixels with the GL view's scale and viewport origin when there is one. Example: a
// 100×50 view at world (10, 20), with scale 2 and viewport origin (0, 0), gives the box (20, 40,
// 200, 100).
GEOccluders::Box GEScrollView::clippingBox() {
    // The view's own rectangle taken to world space, so a scaled or moved
    // view (or one under a scaled parent) clips where it is drawn.
    const GEPoint lowerLeft = convertToWorldSpace(GEPoint(0.0f, 0.0f));
    const GEPoint upperRight = convertToWorldSpace(GEPoint(m_viewSize.width, m_viewSize.height));
    const float x = std::min(lowerLeft.x, upperRight.x);
    const float y = std::min(lowerLeft.y, upperRight.y);
    const float w = std::fabs(upperRight.x - lowerLeft.x);
    const float h = std::fabs(upperRight.y - lowerLeft.y);
    if (GEEGLView* view = GEDirector::sharedDirector()->getOpenGLView()) {
        const GERect& viewport = view->getViewPortRect();
        return {static_cast<int>(x * view->getScaleX() + viewport.origin.x),
                static_cast<int>(y * view->getScaleY() + viewport.origin.y), static_cast<int>(w * view->getScaleX()),
                static_cast<int>(h * view->getScaleY())};
    }
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
}

void GEScrollView::beginClipping() {
    if (!m_clippingToBounds) {
        return;
    }
    // Quads queued before the scissor changes are drawn first, so earlier geometry is not cut.
    QuadBatch::shared().flush();
    // A scissor already in force, such as an enclosing view's, is saved and intersected, so nested
    // views clip to both boxes.
    m_outerScissorOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    GEOccluders::Box box = clippingBox();
    if (m_outerScissorOn) {
        glGetIntegerv(GL_SCISSOR_BOX, m_outerScissor);
        box = GEOccluders::intersect(box, {m_outerScissor[0], m_outerScissor[1], m_outerScissor[2], m_outerScissor[3]});
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
}

void GEScrollView::endClipping() {
    if (!m_clippingToBounds) {
        return;
    }
    // The children's queued quads are cut by the box too.
    QuadBatch::shared().flush();
    if (m_outerScissorOn) {
        glScissor(m_outerScissor[0], m_outerScissor[1], m_outerScissor[2], m_outerScissor[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

GEPoint GEScrollView::toParentSpace(const GEPoint& worldPoint) {
    return m_parent != nullptr ? m_parent->convertToNodeSpace(worldPoint) : worldPoint;
}

GERect GEScrollView::viewFrame() {
    const GEPoint& position = getPosition();
    return GERect(position.x, position.y, m_viewSize.width, m_viewSize.height);
}

GEPoint GEScrollView::touchInParentSpace(GETouch* touch) {
    // Takes the touch through container space to world space and then into the parent's space,
    // where viewFrame lies.
    return toParentSpace(m_container->convertToWorldSpace(m_container->convertTouchToNodeSpace(touch)));
}

// The first touch starts a drag. A second touch starts a pinch: it stores the midpoint and the
// finger distance in container space, and stops dragging.
bool GEScrollView::touchBegan(GETouch* touch, void*) {
    if (!isVisible()) {
        return false;
    }
    const GERect frame = viewFrame();
    // After a drag has moved, new touches are refused until every finger lifts.
    if (m_touches->count() >= kMaxTouches || m_touchMoved || !frame.containsPoint(touchInParentSpace(touch))) {
        return false;
    }
    if (!m_touches->containsObject(touch)) {
        m_touches->addObject(touch);
    }
    if (m_touches->count() == 1) {
        m_touchPoint = convertTouchToNodeSpace(touch);
        m_touchMoved = false;
        m_touchCancelled = false;
        m_dragging = true;
        m_scrollDistance = GEPoint(0.0f, 0.0f);
        m_touchLength = 0.0f;
    } else if (m_touches->count() == 2) {
        const GEPoint a = convertTouchToNodeSpace(touchAt(m_touches, 0));
        const GEPoint b = convertTouchToNodeSpace(touchAt(m_touches, 1));
        m_touchPoint = GEPoint((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
        m_touchLength = distance(m_container->convertTouchToNodeSpace(touchAt(m_touches, 0)),
                                  m_container->convertTouchToNodeSpace(touchAt(m_touches, 1)));
        m_dragging = false;
    }
    return true;
}

void GEScrollView::touchMoved(GETouch* touch, void*) {
    if (!isVisible() || !m_touches->containsObject(touch)) {
        return;
    }
    if (m_touches->count() == 1 && m_dragging) {
        // The finger takes the content where it finds it: a glide left
        // running (a snap back, a held offset) would move it under the
        // finger, and the delegate would hear none of it.
        stopAnimatedScrolls();
        m_touchMoved = true;
        const GEPoint newPoint = convertTouchToNodeSpace(touch);
        GEPoint move = sub(newPoint, m_touchPoint);
        m_touchPoint = newPoint;

        // A finger outside the frame still updates m_touchPoint but moves nothing, so coming back
        // inside does not jump.
        if (!viewFrame().containsPoint(toParentSpace(convertToWorldSpace(newPoint)))) {
            return;
        }
        if (m_direction == kScrollViewDirectionHorizontal) {
            move = GEPoint(move.x, 0.0f);
        } else if (m_direction == kScrollViewDirectionVertical) {
            move = GEPoint(0.0f, move.y);
        }
        const GEPoint moved = add(m_container->getPosition(), move);
        m_container->setPosition(moved);
        // Clamped to the insets, which allow pulling past the edges. m_scrollDistance keeps the
        // part of the move that stuck and becomes the fling's first step.
        const GEPoint clamped(clampLowerLast(moved.x, m_minInset.x, m_maxInset.x),
                              clampLowerLast(moved.y, m_minInset.y, m_maxInset.y));
        m_scrollDistance = sub(move, sub(clamped, moved));
        setContentOffset(clamped, false);
    } else if (m_touches->count() == 2 && !m_dragging && m_touchLength > 0.0f) {
        // Two fingers that began on one spot have no length to compare with.
        const float length = distance(m_container->convertTouchToNodeSpace(touchAt(m_touches, 0)),
                                      m_container->convertTouchToNodeSpace(touchAt(m_touches, 1)));
        // Multiplies the current scale by the ratio of the current finger distance to the stored
        // one.
        setZoom(m_container->getScale() * length / m_touchLength);
    }
}

void GEScrollView::touchEnded(GETouch* touch, void*) {
    // Only a single finger that has moved starts a fling, and only then is the delegate told of
    // the end.
    const bool flung = isVisible() && m_touches->containsObject(touch) && m_touches->count() == 1 && m_touchMoved;
    if (flung) {
        schedule(schedule_selector(&GEScrollView::decelerateStep));
        m_decelerating = true;
        m_touchCancelled = false;
        if (m_delegate != nullptr) {
            m_delegate->onScrollViewTouchEnded(this);
        }
    }
    letGoOf(touch, flung);
}

void GEScrollView::touchCancelled(GETouch* touch, void*) {
    if (isVisible()) {
        m_touches->removeObject(touch);
        if (m_touches->count() == 0 && m_delegate != nullptr) {
            // The end is told as a release is, marked as taken away: nothing
            // was let go of on purpose, so nothing may act on it as a release.
            m_touchCancelled = true;
            m_delegate->onScrollViewTouchEnded(this);
        }
    }
    letGoOf(touch, false);
}

void GEScrollView::letGoOf(GETouch* touch, bool flung) {
    // Hidden or not, a touch that ended is never held again: a view that kept
    // it would refuse every later touch.
    m_touches->removeObject(touch);
    if (m_touches->count() > 0) {
        return;
    }
    // The drag state is cleared only when the last touch lifts.
    const bool dragged = m_touchMoved;
    m_dragging = false;
    m_touchMoved = false;
    // Without a fling to end in one, the content goes back to rest as a
    // fling's end takes it: a pulled list does not stay pulled.
    if (dragged && !flung) {
        snapIntoBounds(true);
    }
}

void GEScrollView::cleanup() {
    // The actions and timers go now; what they were doing is finished when
    // the view enters again, unless a new offset is set before.
    m_finishGlideOnEnter = m_finishGlideOnEnter || m_glidesUnderway > 0;
    m_settleOnEnter = m_settleOnEnter || m_decelerating;
    m_glidesUnderway = 0;
    m_decelerating = false;
    GELayer::cleanup();
}

void GEScrollView::onEnter() {
    GELayer::onEnter();
    // The flags are read into locals and cleared first, because setContentOffset clears them too,
    // and the settle would otherwise be lost after a glide finishes. The glide jumps straight to
    // its target, and the settle snaps without animation.
    const bool finishGlide = m_finishGlideOnEnter;
    const bool settle = m_settleOnEnter;
    m_finishGlideOnEnter = false;
    m_settleOnEnter = false;
    if (finishGlide) {
        setContentOffset(m_glideTarget, false);
    }
    if (settle) {
        snapIntoBounds(false);
    }
}

}  // namespace engine::extension
