#include "engine/core/GENode.h"
#include "engine/platform/GELog.h"
#include "engine/core/GERetained.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GEActionManager.h"
#include "engine/core/GEArray.h"
#include "engine/core/GECamera.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GETimer.h"
#include "engine/core/GETouch.h"

namespace engine {

namespace {
constexpr unsigned int kInitialChildrenCapacity = 4;
constexpr unsigned int kDefaultGLServerState = 8;  // blending
constexpr float kDegreesToRadians = static_cast<float>(3.14159265358979323846 / 180.0);

GENode::ProgramObjectFunction s_programObject = nullptr;

// The program as the object that counts its references; null for no program.
GEObject* programObject(GEGLProgram* program) {
    return program != nullptr && s_programObject != nullptr ? s_programObject(program) : nullptr;
}
}  // namespace

int GENode::s_globalOrderOfArrival = 1;

GENode::GENode()
    : m_nZOrder(0),
      m_fVertexZ(0.0f),
      m_fRotation(0.0f),
      m_fScaleX(1.0f),
      m_fScaleY(1.0f),
      m_fSkewX(0.0f),
      m_fSkewY(0.0f),
      m_pChildren(nullptr),
      m_pCamera(nullptr),
      m_bVisible(true),
      m_bRunning(false),
      m_pParent(nullptr),
      m_bIgnoreAnchorPointForPosition(false),
      m_nTag(kInvalidTag),
      m_pUserData(nullptr),
      m_pUserObject(nullptr),
      m_pShaderProgram(nullptr),
      m_nOrderOfArrival(0),
      m_uGLServerState(kDefaultGLServerState),
      m_pActionManager(nullptr),
      m_pScheduler(nullptr),
      m_sTransform(GEAffineTransformIdentity),
      m_sInverse(GEAffineTransformIdentity),
      m_bTransformDirty(true),
      m_bInverseDirty(true),
      m_bReorderChildDirty(false),
      m_nScriptHandler(0),
      m_nScriptType(0) {
    GEDirector* director = GEDirector::sharedDirector();
    m_pActionManager = director->getActionManager();
    m_pActionManager->retain();
    m_pScheduler = director->getScheduler();
    m_pScheduler->retain();
}

GENode::~GENode() {
    unregisterScriptHandler();
    if (m_pActionManager != nullptr) {
        m_pActionManager->release();
    }
    if (m_pScheduler != nullptr) {
        m_pScheduler->release();
    }
    if (m_pCamera != nullptr) {
        m_pCamera->release();
    }
    if (GEObject* program = programObject(m_pShaderProgram)) {
        program->release();
    }
    if (m_pUserObject != nullptr) {
        m_pUserObject->release();
    }
    if (m_pChildren != nullptr) {
        // Children may outlive us (someone else holds them): they must not
        // point back at a dead parent.
        for (GEObject* object : *m_pChildren) {
            static_cast<GENode*>(object)->m_pParent = nullptr;
        }
        m_pChildren->release();
    }
}

GENode* GENode::create() {
    auto* node = new GENode();
    node->autorelease();
    return node;
}

// --- Properties ----------------------------------------------------------

int GENode::getZOrder() { return m_nZOrder; }
float GENode::getVertexZ() { return m_fVertexZ; }
void GENode::setVertexZ(float vertexZ) { m_fVertexZ = vertexZ; }
float GENode::getRotation() { return m_fRotation; }
float GENode::getScaleX() { return m_fScaleX; }
float GENode::getScaleY() { return m_fScaleY; }
const GEPoint& GENode::getPosition() { return m_obPosition; }
float GENode::getSkewX() { return m_fSkewX; }
float GENode::getSkewY() { return m_fSkewY; }
GEArray* GENode::getChildren() { return m_pChildren; }
bool GENode::isVisible() { return m_bVisible; }
void GENode::setVisible(bool visible) { m_bVisible = visible; }
const GEPoint& GENode::getAnchorPoint() { return m_obAnchorPoint; }
const GEPoint& GENode::getAnchorPointInPoints() { return m_obAnchorPointInPoints; }
const GESize& GENode::getContentSize() { return m_obContentSize; }
GENode* GENode::getParent() { return m_pParent; }
void GENode::setParent(GENode* parent) { m_pParent = parent; }
int GENode::getTag() { return m_nTag; }
void GENode::setTag(int tag) { m_nTag = tag; }
void* GENode::getUserData() { return m_pUserData; }
void GENode::setUserData(void* userData) { m_pUserData = userData; }
GEObject* GENode::getUserObject() { return m_pUserObject; }
GEGLProgram* GENode::getShaderProgram() { return m_pShaderProgram; }
int GENode::getOrderOfArrival() { return m_nOrderOfArrival; }
void GENode::setOrderOfArrival(int orderOfArrival) { m_nOrderOfArrival = orderOfArrival; }
unsigned int GENode::getGLServerState() { return m_uGLServerState; }
void GENode::setGLServerState(unsigned int state) { m_uGLServerState = state; }
GEActionManager* GENode::getActionManager() { return m_pActionManager; }
GEScheduler* GENode::getScheduler() { return m_pScheduler; }

void GENode::markTransformDirty() {
    m_bTransformDirty = true;
    m_bInverseDirty = true;
}

void GENode::setRotation(float rotation) {
    m_fRotation = rotation;
    markTransformDirty();
}

void GENode::setScaleX(float scaleX) {
    m_fScaleX = scaleX;
    markTransformDirty();
}

void GENode::setScaleY(float scaleY) {
    m_fScaleY = scaleY;
    markTransformDirty();
}

void GENode::setScale(float scale) {
    m_fScaleX = scale;
    m_fScaleY = scale;
    markTransformDirty();
}

float GENode::getScale() { return m_fScaleX; }

void GENode::setPosition(const GEPoint& position) {
    m_obPosition = position;
    markTransformDirty();
}

void GENode::setPosition(float x, float y) { setPosition(GEPoint(x, y)); }
void GENode::setPositionX(float x) { setPosition(GEPoint(x, m_obPosition.y)); }
void GENode::setPositionY(float y) { setPosition(GEPoint(m_obPosition.x, y)); }
float GENode::getPositionX() { return m_obPosition.x; }
float GENode::getPositionY() { return m_obPosition.y; }

void GENode::setSkewX(float skewX) {
    m_fSkewX = skewX;
    markTransformDirty();
}

void GENode::setSkewY(float skewY) {
    m_fSkewY = skewY;
    markTransformDirty();
}

void GENode::updateAnchorPointInPoints() {
    m_obAnchorPointInPoints.setPoint(m_obContentSize.width * m_obAnchorPoint.x,
                                     m_obContentSize.height * m_obAnchorPoint.y);
}

void GENode::setAnchorPoint(const GEPoint& anchorPoint) {
    if (anchorPoint.equals(m_obAnchorPoint)) {
        return;
    }
    m_obAnchorPoint = anchorPoint;
    updateAnchorPointInPoints();
    markTransformDirty();
}

void GENode::setContentSize(const GESize& contentSize) {
    if (contentSize.equals(m_obContentSize)) {
        return;
    }
    m_obContentSize = contentSize;
    updateAnchorPointInPoints();
    markTransformDirty();
}

void GENode::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore != m_bIgnoreAnchorPointForPosition) {
        m_bIgnoreAnchorPointForPosition = ignore;
        markTransformDirty();
    }
}

bool GENode::isIgnoreAnchorPointForPosition() { return m_bIgnoreAnchorPointForPosition; }

void GENode::setUserObject(GEObject* userObject) {
    assignRetained(m_pUserObject, userObject);
}

void GENode::setShaderProgram(GEGLProgram* shaderProgram) {
    if (shaderProgram == m_pShaderProgram) {
        return;
    }
    if (GEObject* program = programObject(shaderProgram)) {
        program->retain();
    }
    if (GEObject* program = programObject(m_pShaderProgram)) {
        program->release();
    }
    m_pShaderProgram = shaderProgram;
}

void GENode::setProgramObjectFunction(ProgramObjectFunction function) { s_programObject = function; }

void GENode::setActionManager(GEActionManager* actionManager) {
    if (actionManager == m_pActionManager) {
        return;
    }
    stopAllActions();
    if (actionManager != nullptr) {
        actionManager->retain();
    }
    if (m_pActionManager != nullptr) {
        m_pActionManager->release();
    }
    m_pActionManager = actionManager;
}

void GENode::setScheduler(GEScheduler* scheduler) {
    if (scheduler == m_pScheduler) {
        return;
    }
    m_pScheduler->unscheduleAllForTarget(this);
    if (scheduler != nullptr) {
        scheduler->retain();
    }
    if (m_pScheduler != nullptr) {
        m_pScheduler->release();
    }
    m_pScheduler = scheduler;
}

GECamera* GENode::getCamera() {
    if (m_pCamera == nullptr) {
        m_pCamera = new GECamera();
    }
    return m_pCamera;
}

// --- Children ------------------------------------------------------------

void GENode::addChild(GENode* child) { addChild(child, child->m_nZOrder, child->m_nTag); }

void GENode::addChild(GENode* child, int zOrder) { addChild(child, zOrder, child->m_nTag); }

void GENode::addChild(GENode* child, int zOrder, int tag) {
    if (child == nullptr) {
        return;
    }
    if (child->m_pParent != nullptr) {
        // A child lives in one children list at a time; a second list would
        // leave it pointing at the wrong parent.
        GELog("addChild refused: the child already has a parent");
        return;
    }
    if (m_pChildren == nullptr) {
        m_pChildren = new GEArray();
        m_pChildren->initWithCapacity(kInitialChildrenCapacity);
    }
    m_bReorderChildDirty = true;
    m_pChildren->addObject(child);
    child->m_nZOrder = zOrder;
    child->m_nTag = tag;
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionFinished();
    }
}

GENode* GENode::getChildByTag(int tag) {
    if (m_pChildren == nullptr) {
        return nullptr;
    }
    for (GEObject* object : *m_pChildren) {
        auto* child = static_cast<GENode*>(object);
        if (child->m_nTag == tag) {
            return child;
        }
    }
    return nullptr;
}

void GENode::removeChild(GENode* child, bool cleanup) {
    if (m_pChildren == nullptr || child == nullptr || !m_pChildren->containsObject(child)) {
        return;
    }
    detachChild(child, cleanup);
}

void GENode::detachChild(GENode* child, bool cleanup) {
    if (m_bRunning) {
        child->onExitTransitionStarted();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->setParent(nullptr);
    m_pChildren->removeObject(child, true);
}

void GENode::removeChildByTag(int tag, bool cleanup) {
    if (GENode* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void GENode::removeFromParent(bool cleanup) {
    if (m_pParent != nullptr) {
        m_pParent->removeChild(this, cleanup);
    }
}

void GENode::removeAllChildren(bool cleanup) {
    if (m_pChildren == nullptr || m_pChildren->count() == 0) {
        return;
    }
    // The callbacks may change the list; walk the count it had when we began
    // and keep what we are walking alive.
    GEArray* children = m_pChildren;
    children->retain();
    for (unsigned int i = 0; i < children->count(); ++i) {
        auto* child = static_cast<GENode*>(children->objectAtIndex(i));
        if (m_bRunning) {
            child->onExitTransitionStarted();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->setParent(nullptr);
    }
    children->removeAllObjects();
    children->release();
}

void GENode::reorderChild(GENode* child, int zOrder) {
    if (child == nullptr) {
        return;
    }
    m_bReorderChildDirty = true;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->m_nZOrder = zOrder;
}

void GENode::sortAllChildren() {
    if (!m_bReorderChildDirty) {
        return;
    }
    if (m_pChildren != nullptr) {
        // Stable insertion sort in place: by z order, then by order of arrival.
        GEObject** items = m_pChildren->data->arr;
        const int count = static_cast<int>(m_pChildren->data->num);
        for (int i = 1; i < count; ++i) {
            GEObject* item = items[i];
            auto* node = static_cast<GENode*>(item);
            int j = i - 1;
            while (j >= 0) {
                auto* other = static_cast<GENode*>(items[j]);
                if (node->m_nZOrder < other->m_nZOrder ||
                    (node->m_nZOrder == other->m_nZOrder && node->m_nOrderOfArrival < other->m_nOrderOfArrival)) {
                    items[j + 1] = items[j];
                    --j;
                } else {
                    break;
                }
            }
            items[j + 1] = item;
        }
    }
    m_bReorderChildDirty = false;
}

GEArray* GENode::getAllDescendants() {
    GEArray* children = getChildren();
    if (children == nullptr || children->count() == 0) {
        return nullptr;
    }
    GEArray* all = GEArray::create();
    all->addObjectsFromArray(children);
    for (GEObject* object : *children) {
        GEArray* below = static_cast<GENode*>(object)->getAllDescendants();
        if (below != nullptr && below->count() > 0) {
            all->addObjectsFromArray(below);
        }
    }
    return all;
}

// --- Scene membership ----------------------------------------------------

void GENode::onEnter() {
    if (m_pChildren != nullptr) {
        for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
            static_cast<GENode*>(m_pChildren->objectAtIndex(i))->onEnter();
        }
    }
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
    m_bRunning = true;
}

void GENode::onEnterTransitionFinished() {
    if (m_pChildren != nullptr) {
        for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
            static_cast<GENode*>(m_pChildren->objectAtIndex(i))->onEnterTransitionFinished();
        }
    }
}

void GENode::onExitTransitionStarted() {
    if (m_pChildren != nullptr) {
        for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
            static_cast<GENode*>(m_pChildren->objectAtIndex(i))->onExitTransitionStarted();
        }
    }
}

void GENode::onExit() {
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
    m_bRunning = false;
    if (m_pChildren != nullptr) {
        for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
            static_cast<GENode*>(m_pChildren->objectAtIndex(i))->onExit();
        }
    }
}

void GENode::cleanup() {
    stopAllActions();
    m_pScheduler->unscheduleAllForTarget(this);
    if (m_pChildren != nullptr) {
        for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
            static_cast<GENode*>(m_pChildren->objectAtIndex(i))->cleanup();
        }
    }
}

// No script engine is ever installed, so a handler id is never set.
void GENode::registerScriptHandler(int handler) {
    unregisterScriptHandler();
    m_nScriptHandler = handler;
}

void GENode::unregisterScriptHandler() { m_nScriptHandler = 0; }

// --- Drawing -------------------------------------------------------------

void GENode::draw() {}

void GENode::visit() {
    if (!m_bVisible) {
        return;
    }
    matrixPush();
    applyTransform();

    if (m_pChildren != nullptr && m_pChildren->count() > 0) {
        sortAllChildren();
        unsigned int i = 0;
        for (; i < m_pChildren->count(); ++i) {
            auto* child = static_cast<GENode*>(m_pChildren->objectAtIndex(i));
            if (child->m_nZOrder >= 0) {
                break;
            }
            child->visit();
        }
        draw();
        for (; i < m_pChildren->count(); ++i) {
            static_cast<GENode*>(m_pChildren->objectAtIndex(i))->visit();
        }
    } else {
        draw();
    }

    // Drawn siblings sort ahead of equal-z siblings that arrive later.
    m_nOrderOfArrival = 0;
    matrixPop();
}

void GENode::applyTransform() {
    GEAffineTransform transform = nodeToParentTransform();
    Mat4 matrix;
    affineTransformToGLMatrix(transform, matrix.mat);
    matrix.mat[14] = m_fVertexZ;
    matrixMultiply(&matrix);

    if (m_pCamera != nullptr) {
        const float ax = m_obAnchorPointInPoints.x;
        const float ay = m_obAnchorPointInPoints.y;
        const bool translate = ax != 0.0f || ay != 0.0f;
        if (translate) {
            matrixTranslate(ax, ay, 0.0f);
        }
        m_pCamera->applyLookAt();
        if (translate) {
            matrixTranslate(-ax, -ay, 0.0f);
        }
    }
}

void GENode::applyAncestorTransforms() {
    if (m_pParent != nullptr) {
        m_pParent->applyAncestorTransforms();
        m_pParent->applyTransform();
    }
}

// --- Transforms ----------------------------------------------------------

GEAffineTransform GENode::nodeToParentTransform() {
    if (!m_bTransformDirty) {
        return m_sTransform;
    }
    float x = m_obPosition.x;
    float y = m_obPosition.y;
    const float ax = m_obAnchorPointInPoints.x;
    const float ay = m_obAnchorPointInPoints.y;
    if (m_bIgnoreAnchorPointForPosition) {
        x += ax;
        y += ay;
    }

    float cs = 1.0f;
    float sn = 0.0f;
    if (m_fRotation != 0.0f) {
        // Positive degrees turn clockwise.
        cs = std::cos(m_fRotation * kDegreesToRadians);
        sn = std::sin(m_fRotation * -kDegreesToRadians);
    }

    const bool needsSkew = m_fSkewX != 0.0f || m_fSkewY != 0.0f;
    const bool hasAnchor = ax != 0.0f || ay != 0.0f;
    if (!needsSkew && hasAnchor) {
        x += -cs * ax * m_fScaleX + sn * ay * m_fScaleY;
        y += -sn * ax * m_fScaleX - cs * ay * m_fScaleY;
    }

    m_sTransform = makeAffineTransform(cs * m_fScaleX, sn * m_fScaleX, -sn * m_fScaleY, cs * m_fScaleY, x, y);

    if (needsSkew) {
        GEAffineTransform skew = makeAffineTransform(1.0f, std::tan(m_fSkewY * kDegreesToRadians),
                                                     std::tan(m_fSkewX * kDegreesToRadians), 1.0f, 0.0f, 0.0f);
        m_sTransform = concatAffineTransforms(skew, m_sTransform);
        if (hasAnchor) {
            m_sTransform = translateAffineTransform(m_sTransform, -ax, -ay);
        }
    }
    m_bTransformDirty = false;
    return m_sTransform;
}

GEAffineTransform GENode::parentToNodeTransform() {
    if (m_bInverseDirty) {
        m_sInverse = invertAffineTransform(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

GEAffineTransform GENode::nodeToWorldTransform() {
    GEAffineTransform transform = nodeToParentTransform();
    for (GENode* ancestor = m_pParent; ancestor != nullptr; ancestor = ancestor->getParent()) {
        transform = concatAffineTransforms(transform, ancestor->nodeToParentTransform());
    }
    return transform;
}

GEAffineTransform GENode::worldToNodeTransform() { return invertAffineTransform(nodeToWorldTransform()); }

GEPoint GENode::convertToNodeSpace(const GEPoint& worldPoint) {
    return applyAffineTransformToPoint(worldPoint, worldToNodeTransform());
}

GEPoint GENode::convertToWorldSpace(const GEPoint& nodePoint) {
    return applyAffineTransformToPoint(nodePoint, nodeToWorldTransform());
}

GEPoint GENode::convertToWorldSpaceFromAnchor(const GEPoint& nodePoint) {
    GEPoint point(nodePoint.x + m_obAnchorPointInPoints.x, nodePoint.y + m_obAnchorPointInPoints.y);
    return applyAffineTransformToPoint(point, nodeToWorldTransform());
}

GEPoint GENode::convertTouchToNodeSpace(GETouch* touch) {
    const GEPoint location = GEDirector::sharedDirector()->convertToGL(touch->getLocationInView());
    return applyAffineTransformToPoint(location, worldToNodeTransform());
}

GERect GENode::getBoundingBox() {
    GERect rect(0.0f, 0.0f, m_obContentSize.width, m_obContentSize.height);
    return applyAffineTransformToRect(rect, nodeToParentTransform());
}

// --- Actions -------------------------------------------------------------

GEAction* GENode::runAction(GEAction* action) {
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void GENode::stopAllActions() { m_pActionManager->removeAllActionsFromTarget(this); }

void GENode::stopAction(GEAction* action) { m_pActionManager->removeAction(action); }

void GENode::stopActionByTag(int tag) { m_pActionManager->removeActionByTag(tag, this); }

GEAction* GENode::getActionByTag(int tag) { return m_pActionManager->getActionByTag(tag, this); }

// --- Scheduling ----------------------------------------------------------

void GENode::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void GENode::scheduleUpdateWithPriority(int priority) {
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void GENode::unscheduleUpdate() { m_pScheduler->unscheduleUpdateForTarget(this); }

void GENode::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f); }

void GENode::schedule(SEL_SCHEDULE selector, float interval) {
    m_pScheduler->scheduleSelector(selector, this, interval, !m_bRunning, GETimer::kRepeatForever, 0.0f);
}

void GENode::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    m_pScheduler->scheduleSelector(selector, this, 0.0f, !m_bRunning, 0, delay);
}

void GENode::unschedule(SEL_SCHEDULE selector) {
    if (selector == nullptr) {
        return;
    }
    m_pScheduler->unscheduleSelector(selector, this);
}

}  // namespace engine
