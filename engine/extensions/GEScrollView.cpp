#include "engine/extensions/GEScrollView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GEArray.h"
#include "engine/render/GECallFunc.h"
#include "engine/core/GEDirector.h"
#include "engine/platform/GEEGLView.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/render/GEMoveTo.h"
#include "engine/render/GESequence.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDispatcher.h"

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
    return std::max(std::min(value, upper), lower);
}

GETouch* touchAt(GEArray* touches, unsigned int index) {
    return static_cast<GETouch*>(touches->objectAtIndex(index));
}

}  // namespace

GEScrollView::GEScrollView()
    : m_pDelegate(nullptr),
      m_eDirection(kScrollViewDirectionBoth),
      m_bDragging(false),
      m_pContainer(nullptr),
      m_bTouchMoved(false),
      m_bBounceable(false),
      m_bClippingToBounds(false),
      m_fTouchLength(0.0f),
      m_pTouches(nullptr),
      m_fMinScale(0.0f),
      m_fMaxScale(0.0f) {}

GEScrollView::~GEScrollView() {
    if (m_pTouches != nullptr) {
        m_pTouches->release();
    }
}

GEScrollView* GEScrollView::create() {
    auto* view = new GEScrollView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

GEScrollView* GEScrollView::create(const GESize& viewSize, GENode* container) {
    auto* view = new GEScrollView();
    if (view->initWithSizeAndContainer(viewSize, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool GEScrollView::init() {
    return initWithSizeAndContainer(GESize(200.0f, 200.0f), nullptr);
}

bool GEScrollView::initWithSizeAndContainer(const GESize& viewSize, GENode* container) {
    if (!GELayer::init()) {
        return false;
    }
    m_pContainer = container;
    if (m_pContainer == nullptr) {
        m_pContainer = GELayer::create();
        m_pContainer->setIgnoreAnchorPointForPosition(false);
        m_pContainer->setAnchorPoint(GEPoint(0.0f, 0.0f));
    }
    m_tViewSize = viewSize;
    GENode::setContentSize(viewSize);
    GELayer::setTouchEnabled(true);
    if (m_pTouches != nullptr) {
        m_pTouches->release();
    }
    m_pTouches = new GEArray();
    m_pTouches->init();
    m_pDelegate = nullptr;
    m_bBounceable = true;
    m_bClippingToBounds = true;
    m_eDirection = kScrollViewDirectionBoth;
    m_pContainer->setPosition(GEPoint(0.0f, 0.0f));
    m_fTouchLength = 0.0f;
    addChild(m_pContainer);
    m_fMinScale = 1.0f;
    m_fMaxScale = 1.0f;
    return true;
}

void GEScrollView::setDirection(int direction) {
    m_eDirection = direction;
}

const GESize& GEScrollView::getContentSize() {
    return m_pContainer != nullptr ? m_pContainer->getContentSize() : m_obContentSize;
}

void GEScrollView::setContentSize(const GESize& size) {
    if (m_pContainer != nullptr) {
        m_pContainer->setContentSize(size);
    }
    updateInsets();
}

void GEScrollView::updateInsets() {
    if (m_pContainer == nullptr) {
        return;
    }
    const GEPoint pull(kInsetRatio * m_tViewSize.width, kInsetRatio * m_tViewSize.height);
    m_fMaxInset = add(getMaxContainerOffset(), pull);
    m_fMinInset = sub(getMinContainerOffset(), pull);
}

GEPoint GEScrollView::getMaxContainerOffset() {
    return GEPoint(0.0f, 0.0f);
}

GEPoint GEScrollView::getMinContainerOffset() {
    const GESize& size = m_pContainer->getContentSize();
    return GEPoint(m_tViewSize.width - size.width * m_pContainer->getScaleX(),
                   m_tViewSize.height - size.height * m_pContainer->getScaleY());
}

void GEScrollView::setViewSize(const GESize& size) {
    m_tViewSize = size;
    GENode::setContentSize(size);
}

void GEScrollView::setContainer(GENode* container) {
    removeAllChildren(true);
    // Without a container every offset and touch would have nothing to act
    // on; an empty one takes the place of a missing node.
    m_pContainer = container != nullptr ? container : GELayer::create();
    // Children added later go straight to the container, so this one is
    // added through the same path that recognises it.
    addChild(m_pContainer);
    setViewSize(m_tViewSize);
}

void GEScrollView::addChild(GENode* child) {
    addChild(child, child->getZOrder(), child->getTag());
}

void GEScrollView::addChild(GENode* child, int zOrder) {
    addChild(child, zOrder, child->getTag());
}

void GEScrollView::addChild(GENode* child, int zOrder, int tag) {
    child->setIgnoreAnchorPointForPosition(false);
    child->setAnchorPoint(GEPoint(0.0f, 0.0f));
    if (child == m_pContainer) {
        GELayer::addChild(child, zOrder, tag);
    } else if (m_pContainer != nullptr) {
        m_pContainer->addChild(child, zOrder, tag);
    }
}

void GEScrollView::setTouchEnabled(bool enabled) {
    GELayer::setTouchEnabled(enabled);
    if (!enabled) {
        m_bDragging = false;
        m_bTouchMoved = false;
        if (m_pTouches != nullptr) {
            m_pTouches->removeAllObjects();
        }
    }
}

void GEScrollView::registerWithTouchDispatcher() {
    if (GETouchDispatcher* dispatcher = GEDirector::sharedDirector()->getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(this, 0, false);
    }
}

unsigned int GEScrollView::getTouchCount() const {
    return m_pTouches != nullptr ? m_pTouches->count() : 0;
}

GEPoint GEScrollView::getContentOffset() {
    return m_pContainer->getPosition();
}

void GEScrollView::setContentOffset(const GEPoint& offset, bool animated) {
    if (animated) {
        setContentOffsetAnimated(offset, kAnimatedScrollDuration);
        return;
    }
    GEPoint target = offset;
    if (!m_bBounceable) {
        const GEPoint lower = getMinContainerOffset();
        const GEPoint upper = getMaxContainerOffset();
        target.x = std::max(lower.x, std::min(upper.x, target.x));
        target.y = std::max(lower.y, std::min(upper.y, target.y));
    }
    m_pContainer->setPosition(target);
    if (m_pDelegate != nullptr) {
        m_pDelegate->onScrollViewScrolled(this);
    }
}

void GEScrollView::setContentOffsetAnimated(const GEPoint& offset, float duration) {
    GEFiniteTimeAction* scroll = GEMoveTo::create(duration, offset);
    GEFiniteTimeAction* finish = GECallFunc::create(this, callfunc_selector(&GEScrollView::finishAnimatedScroll));
    m_pContainer->runAction(GESequence::create(scroll, finish));
    schedule(schedule_selector(&GEScrollView::stepAnimatedScroll));
}

void GEScrollView::stepAnimatedScroll(float) {
    if (m_bDragging) {
        unschedule(schedule_selector(&GEScrollView::stepAnimatedScroll));
        return;
    }
    if (m_pDelegate != nullptr) {
        m_pDelegate->onScrollViewScrolled(this);
    }
}

void GEScrollView::finishAnimatedScroll() {
    unschedule(schedule_selector(&GEScrollView::stepAnimatedScroll));
}

void GEScrollView::decelerateStep(float) {
    if (m_bDragging) {
        unschedule(schedule_selector(&GEScrollView::decelerateStep));
        return;
    }
    const GEPoint position = add(m_pContainer->getPosition(), m_tScrollDistance);
    m_pContainer->setPosition(position);

    GEPoint upper = m_fMaxInset;
    GEPoint lower = m_fMinInset;
    if (!m_bBounceable) {
        upper = getMaxContainerOffset();
        lower = getMinContainerOffset();
    }
    const GEPoint clamped(clampLowerLast(position.x, lower.x, upper.x), clampLowerLast(position.y, lower.y, upper.y));

    m_tScrollDistance = sub(m_tScrollDistance, sub(clamped, position));
    m_tScrollDistance = GEPoint(m_tScrollDistance.x * kDecelerationRate, m_tScrollDistance.y * kDecelerationRate);
    setContentOffset(clamped, false);

    const bool slow = std::fabs(m_tScrollDistance.x) <= 1.0f && std::fabs(m_tScrollDistance.y) <= 1.0f;
    const bool atLimit = clamped.x == upper.x || clamped.x == lower.x || clamped.y == upper.y || clamped.y == lower.y;
    if (slow || atLimit) {
        unschedule(schedule_selector(&GEScrollView::decelerateStep));
        snapIntoBounds(true);
    }
}

void GEScrollView::snapIntoBounds(bool animated) {
    const GEPoint current = m_pContainer->getPosition();
    const GEPoint lower = getMinContainerOffset();
    const GEPoint upper = getMaxContainerOffset();
    GEPoint target = current;
    if (m_eDirection == kScrollViewDirectionHorizontal || m_eDirection == kScrollViewDirectionBoth) {
        target.x = clampLowerLast(target.x, lower.x, upper.x);
    }
    if (m_eDirection == kScrollViewDirectionVertical || m_eDirection == kScrollViewDirectionBoth) {
        target.y = clampLowerLast(target.y, lower.y, upper.y);
    }
    if (target.x != current.x || target.y != current.y) {
        setContentOffset(target, animated);
    }
}

void GEScrollView::setZoom(float scale) {
    if (m_pContainer->getScale() == scale) {
        return;
    }
    // While pinching the stored touch point is used as it is, although it
    // lives in the view's space and the next step reads it as a world point.
    const GEPoint center = m_fTouchLength != 0.0f
                               ? m_tTouchPoint
                               : convertToWorldSpace(GEPoint(m_tViewSize.width * 0.5f, m_tViewSize.height * 0.5f));
    const GEPoint oldCenter = m_pContainer->convertToNodeSpace(center);
    m_pContainer->setScale(std::max(m_fMinScale, std::min(m_fMaxScale, scale)));
    const GEPoint newCenter = m_pContainer->convertToWorldSpace(oldCenter);
    const GEPoint offset = sub(center, newCenter);
    if (m_pDelegate != nullptr) {
        m_pDelegate->onScrollViewZoomed(this);
    }
    setContentOffset(add(m_pContainer->getPosition(), offset), false);
}

void GEScrollView::visit() {
    if (!m_bVisible) {
        return;
    }
    matrixPush();
    applyTransform();
    beginClipping();

    unsigned int i = 0;
    if (m_pChildren != nullptr) {
        for (; i < m_pChildren->count(); ++i) {
            auto* child = static_cast<GENode*>(m_pChildren->objectAtIndex(i));
            if (child->getZOrder() >= 0) {
                break;
            }
            child->visit();
        }
    }
    draw();
    if (m_pChildren != nullptr) {
        for (; i < m_pChildren->count(); ++i) {
            static_cast<GENode*>(m_pChildren->objectAtIndex(i))->visit();
        }
    }

    if (m_bClippingToBounds) {
        glDisable(GL_SCISSOR_TEST);
    }
    matrixPop();
}

void GEScrollView::beginClipping() {
    if (!m_bClippingToBounds) {
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // The box is the view's own rectangle taken to world space, so a scaled or
    // moved view (or one under a scaled parent) clips where it is drawn.
    const GEPoint lowerLeft = convertToWorldSpace(GEPoint(0.0f, 0.0f));
    const GEPoint upperRight = convertToWorldSpace(GEPoint(m_tViewSize.width, m_tViewSize.height));
    const float x = std::min(lowerLeft.x, upperRight.x);
    const float y = std::min(lowerLeft.y, upperRight.y);
    const float w = std::fabs(upperRight.x - lowerLeft.x);
    const float h = std::fabs(upperRight.y - lowerLeft.y);
    if (GEEGLView* view = GEDirector::sharedDirector()->getOpenGLView()) {
        view->setScissorInPoints(x, y, w, h);
    } else {
        glScissor(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(w), static_cast<GLsizei>(h));
    }
}

GEPoint GEScrollView::toParentSpace(const GEPoint& worldPoint) {
    return m_pParent != nullptr ? m_pParent->convertToNodeSpace(worldPoint) : worldPoint;
}

GERect GEScrollView::viewFrame() {
    const GEPoint& position = getPosition();
    return GERect(position.x, position.y, m_tViewSize.width, m_tViewSize.height);
}

GEPoint GEScrollView::touchInParentSpace(GETouch* touch) {
    return toParentSpace(m_pContainer->convertToWorldSpace(m_pContainer->convertTouchToNodeSpace(touch)));
}

bool GEScrollView::touchBegan(GETouch* touch, void*) {
    if (!isVisible()) {
        return false;
    }
    const GERect frame = viewFrame();
    if (m_pTouches->count() >= kMaxTouches || m_bTouchMoved || !frame.containsPoint(touchInParentSpace(touch))) {
        return false;
    }
    if (!m_pTouches->containsObject(touch)) {
        m_pTouches->addObject(touch);
    }
    if (m_pTouches->count() == 1) {
        m_tTouchPoint = convertTouchToNodeSpace(touch);
        m_bTouchMoved = false;
        m_bDragging = true;
        m_tScrollDistance = GEPoint(0.0f, 0.0f);
        m_fTouchLength = 0.0f;
    } else if (m_pTouches->count() == 2) {
        const GEPoint a = convertTouchToNodeSpace(touchAt(m_pTouches, 0));
        const GEPoint b = convertTouchToNodeSpace(touchAt(m_pTouches, 1));
        m_tTouchPoint = GEPoint((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
        m_fTouchLength = distance(m_pContainer->convertTouchToNodeSpace(touchAt(m_pTouches, 0)),
                                  m_pContainer->convertTouchToNodeSpace(touchAt(m_pTouches, 1)));
        m_bDragging = false;
    }
    return true;
}

void GEScrollView::touchMoved(GETouch* touch, void*) {
    if (!isVisible() || !m_pTouches->containsObject(touch)) {
        return;
    }
    if (m_pTouches->count() == 1 && m_bDragging) {
        m_bTouchMoved = true;
        const GEPoint newPoint = convertTouchToNodeSpace(touch);
        GEPoint move = sub(newPoint, m_tTouchPoint);
        m_tTouchPoint = newPoint;

        if (!viewFrame().containsPoint(toParentSpace(convertToWorldSpace(newPoint)))) {
            return;
        }
        if (m_eDirection == kScrollViewDirectionHorizontal) {
            move = GEPoint(move.x, 0.0f);
        } else if (m_eDirection == kScrollViewDirectionVertical) {
            move = GEPoint(0.0f, move.y);
        }
        const GEPoint moved = add(m_pContainer->getPosition(), move);
        m_pContainer->setPosition(moved);
        const GEPoint clamped(clampLowerLast(moved.x, m_fMinInset.x, m_fMaxInset.x),
                              clampLowerLast(moved.y, m_fMinInset.y, m_fMaxInset.y));
        m_tScrollDistance = sub(move, sub(clamped, moved));
        setContentOffset(clamped, false);
    } else if (m_pTouches->count() == 2 && !m_bDragging && m_fTouchLength > 0.0f) {
        // Two fingers that began on one spot have no length to compare with.
        const float length = distance(m_pContainer->convertTouchToNodeSpace(touchAt(m_pTouches, 0)),
                                      m_pContainer->convertTouchToNodeSpace(touchAt(m_pTouches, 1)));
        setZoom(m_pContainer->getScale() * length / m_fTouchLength);
    }
}

void GEScrollView::touchEnded(GETouch* touch, void*) {
    if (!isVisible()) {
        return;
    }
    if (m_pTouches->containsObject(touch)) {
        if (m_pTouches->count() == 1 && m_bTouchMoved) {
            schedule(schedule_selector(&GEScrollView::decelerateStep));
            if (m_pDelegate != nullptr) {
                m_pDelegate->onScrollViewTouchEnded(this);
            }
        }
        m_pTouches->removeObject(touch);
    }
    if (m_pTouches->count() == 0) {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

void GEScrollView::touchCancelled(GETouch* touch, void*) {
    if (!isVisible()) {
        return;
    }
    m_pTouches->removeObject(touch);
    if (m_pTouches->count() == 0) {
        if (m_pDelegate != nullptr) {
            m_pDelegate->onScrollViewTouchEnded(this);
        }
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

}  // namespace engine::extension
