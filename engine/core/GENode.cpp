/*
 * Implements a scene-graph node. It stores its own 2D transform parts (position, anchor, rotation,
 * scale, skew, vertex z), builds an affine transform from them, and caches the inverse until
 * marked dirty. It keeps a children list sorted by z order and then by order of arrival, and
 * passes scene entry and exit notifications down the tree. visit, findOccluders and sketch share
 * one walk, walkInDrawOrder, placed between pushTransform and matrixPop on the engine matrix
 * stack. Each node retains the director's action manager and scheduler and sends its actions and
 * timers through them: they pause on exit and resume on enter. Shader programs are reference
 * counted only through a function installed with setProgramObjectFunction.
 */
#include "engine/core/GENode.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GEActionManager.h"
#include "engine/core/GEArray.h"
#include "engine/core/GECamera.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GERenderHooks.h"
#include "engine/core/GERetained.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GETimer.h"
#include "engine/core/GETouch.h"
#include "engine/platform/GELog.h"

namespace engine {

namespace {
constexpr unsigned int kInitialChildrenCapacity = 4;
constexpr unsigned int kDefaultGLServerState = 8;  // blending
// Computed in double and then narrowed to float, so 90 degrees becomes about 1.5708 radians.
constexpr float kDegreesToRadians = static_cast<float>(3.14159265358979323846 / 180.0);

// Stays null until setProgramObjectFunction is called. While it is null, programObject returns
// null, so shader programs are neither retained nor released.
GENode::ProgramObjectFunction s_programObject = nullptr;

// The program as the object that counts its references; null for no program.
GEObject* programObject(GEGLProgram* program) {
    return program != nullptr && s_programObject != nullptr ? s_programObject(program) : nullptr;
}
}  // namespace

// One counter shared by every node. It starts at 1, and each addChild and reorderChild takes the
// next value, so a later child sorts after an earlier child with the same z.
int GENode::s_globalOrderOfArrival = 1;

// A new node starts with identity transforms and all three dirty flags set, so the first request
// builds its transform. The anchor terms start at -0.0f, the same value computeShapedTransform
// resets them to.
GENode::GENode()
    : m_zOrder(0),
      m_skewX(0.0f),
      m_rotation(0.0f),
      m_scaleX(1.0f),
      m_scaleY(1.0f),
      m_skewY(0.0f),
      m_vertexZ(0.0f),
      m_anchorTermX(-0.0f),
      m_children(nullptr),
      m_visible(true),
      m_transformDirty(true),
      m_inverseDirty(true),
      m_shapeDirty(true),
      m_ignoreAnchorPointForPosition(false),
      m_running(false),
      m_reorderChildDirty(false),
      m_orderOfArrival(0),
      m_anchorTermY(-0.0f),
      m_parent(nullptr),
      m_camera(nullptr),
      m_transform(GEAffineTransformIdentity),
      m_tag(kInvalidTag),
      m_glServerState(kDefaultGLServerState),
      m_userData(nullptr),
      m_userObject(nullptr),
      m_shaderProgram(nullptr),
      m_actionManager(nullptr),
      m_scheduler(nullptr),
      m_inverse(GEAffineTransformIdentity),
      m_scriptHandler(0),
      m_scriptType(0) {
    // The shared director must already exist with an action manager and a scheduler. Both are
    // retained here and released in the destructor.
    GEDirector* director = GEDirector::sharedDirector();
    m_actionManager = director->getActionManager();
    m_actionManager->retain();
    m_scheduler = director->getScheduler();
    m_scheduler->retain();
}

GENode::~GENode() {
    unregisterScriptHandler();
    if (m_actionManager != nullptr) {
        m_actionManager->release();
    }
    if (m_scheduler != nullptr) {
        m_scheduler->release();
    }
    if (m_camera != nullptr) {
        m_camera->release();
    }
    // Releases through the same lookup that setShaderProgram used to retain.
    if (GEObject* program = programObject(m_shaderProgram)) {
        program->release();
    }
    if (m_userObject != nullptr) {
        m_userObject->release();
    }
    if (m_children != nullptr) {
        // Children may outlive us (someone else holds them): they must not
        // point back at a dead parent. A child that has moved to another
        // parent meanwhile (a screen carried over to the next scene) keeps
        // its new link.
        for (GEObject* object : *m_children) {
            auto* child = static_cast<GENode*>(object);
            if (child->m_parent == this) {
                child->m_parent = nullptr;
            }
        }
        // The array is released only after every child still linked to this node has been
        // unlinked.
        m_children->release();
    }
}

// The node comes back autoreleased rather than owned by the caller.
GENode* GENode::create() {
    auto* node = new GENode();
    node->autorelease();
    return node;
}

// --- Properties ----------------------------------------------------------

int GENode::getZOrder() { return m_zOrder; }
float GENode::getVertexZ() { return m_vertexZ; }
void GENode::setVertexZ(float vertexZ) { m_vertexZ = vertexZ; }
float GENode::getRotation() { return m_rotation; }
float GENode::getScaleX() { return m_scaleX; }
float GENode::getScaleY() { return m_scaleY; }
const GEPoint& GENode::getPosition() { return m_position; }
float GENode::getSkewX() { return m_skewX; }
float GENode::getSkewY() { return m_skewY; }
GEArray* GENode::getChildren() { return m_children; }
bool GENode::isVisible() { return m_visible; }
void GENode::setVisible(bool visible) { m_visible = visible; }
const GEPoint& GENode::getAnchorPoint() { return m_anchorPoint; }
const GEPoint& GENode::getAnchorPointInPoints() { return m_anchorPointInPoints; }
const GESize& GENode::getContentSize() { return m_contentSize; }
GENode* GENode::getParent() { return m_parent; }
void GENode::setParent(GENode* parent) { m_parent = parent; }
int GENode::getTag() { return m_tag; }
void GENode::setTag(int tag) { m_tag = tag; }
void* GENode::getUserData() { return m_userData; }
void GENode::setUserData(void* userData) { m_userData = userData; }
GEObject* GENode::getUserObject() { return m_userObject; }
GEGLProgram* GENode::getShaderProgram() { return m_shaderProgram; }
int GENode::getOrderOfArrival() { return m_orderOfArrival; }
void GENode::setOrderOfArrival(int orderOfArrival) { m_orderOfArrival = orderOfArrival; }
unsigned int GENode::getGLServerState() { return m_glServerState; }
void GENode::setGLServerState(unsigned int state) { m_glServerState = state; }
GEActionManager* GENode::getActionManager() { return m_actionManager; }
GEScheduler* GENode::getScheduler() { return m_scheduler; }

// The rotation, scale and skew setters store the new value and mark the transform dirty without
// comparing it to the old value.
void GENode::setRotation(float rotation) {
    m_rotation = rotation;
    markTransformDirty();
}

void GENode::setScaleX(float scaleX) {
    m_scaleX = scaleX;
    markTransformDirty();
}

void GENode::setScaleY(float scaleY) {
    m_scaleY = scaleY;
    markTransformDirty();
}

void GENode::setScale(float scale) {
    m_scaleX = scale;
    m_scaleY = scale;
    markTransformDirty();
}

// Returns only the x scale, so after setScaleX(2) and setScaleY(3) it reports 2.
float GENode::getScale() { return m_scaleX; }

// All the position setters go through setPosition(const GEPoint&) and keep the other coordinate:
// setPositionX(5) on (2,3) gives (5,3).
void GENode::setPosition(float x, float y) { setPosition(GEPoint(x, y)); }
void GENode::setPositionX(float x) { setPosition(GEPoint(x, m_position.y)); }
void GENode::setPositionY(float y) { setPosition(GEPoint(m_position.x, y)); }
float GENode::getPositionX() { return m_position.x; }
float GENode::getPositionY() { return m_position.y; }

void GENode::setSkewX(float skewX) {
    m_skewX = skewX;
    markTransformDirty();
}

void GENode::setSkewY(float skewY) {
    m_skewY = skewY;
    markTransformDirty();
}

// The anchor is normalized to the content size. A size of 100x40 with anchor (0.5,0.5) gives
// (50,20) in points.
void GENode::updateAnchorPointInPoints() {
    m_anchorPointInPoints.setPoint(m_contentSize.width * m_anchorPoint.x,
                                     m_contentSize.height * m_anchorPoint.y);
}

void GENode::setAnchorPoint(const GEPoint& anchorPoint) {
    // An unchanged anchor returns early, so the transform is not marked dirty.
    if (anchorPoint.equals(m_anchorPoint)) {
        return;
    }
    m_anchorPoint = anchorPoint;
    updateAnchorPointInPoints();
    markTransformDirty();
}

void GENode::setContentSize(const GESize& contentSize) {
    if (contentSize.equals(m_contentSize)) {
        return;
    }
    // The anchor in points depends on the size too, so it is recomputed here.
    m_contentSize = contentSize;
    updateAnchorPointInPoints();
    markTransformDirty();
}

void GENode::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore != m_ignoreAnchorPointForPosition) {
        m_ignoreAnchorPointForPosition = ignore;
        markTransformDirty();
    }
}

bool GENode::isIgnoreAnchorPointForPosition() { return m_ignoreAnchorPointForPosition; }

void GENode::setUserObject(GEObject* userObject) {
    assignRetained(m_userObject, userObject);
}

void GENode::setShaderProgram(GEGLProgram* shaderProgram) {
    // Setting the same program again does nothing. Otherwise the new program is retained before
    // the old one is released.
    if (shaderProgram == m_shaderProgram) {
        return;
    }
    if (GEObject* program = programObject(shaderProgram)) {
        program->retain();
    }
    if (GEObject* program = programObject(m_shaderProgram)) {
        program->release();
    }
    m_shaderProgram = shaderProgram;
}

// Installs one process-wide lookup that affects every node, including programs set earlier.
void GENode::setProgramObjectFunction(ProgramObjectFunction function) { s_programObject = function; }

void GENode::setActionManager(GEActionManager* actionManager) {
    if (actionManager == m_actionManager) {
        return;
    }
    // Actions on the old manager are stopped, not moved to the new manager.
    stopAllActions();
    if (actionManager != nullptr) {
        actionManager->retain();
    }
    if (m_actionManager != nullptr) {
        m_actionManager->release();
    }
    m_actionManager = actionManager;
}

void GENode::setScheduler(GEScheduler* scheduler) {
    if (scheduler == m_scheduler) {
        return;
    }
    // Timers on the old scheduler are dropped, not moved to the new scheduler.
    m_scheduler->unscheduleAllForTarget(this);
    if (scheduler != nullptr) {
        scheduler->retain();
    }
    if (m_scheduler != nullptr) {
        m_scheduler->release();
    }
    m_scheduler = scheduler;
}

GECamera* GENode::getCamera() {
    // The camera is created on first request and released in the destructor. Once it exists,
    // pushTransform applies the transform at once instead of deferring it.
    if (m_camera == nullptr) {
        m_camera = new GECamera();
    }
    return m_camera;
}

// --- Children ------------------------------------------------------------

void GENode::addChild(GENode* child) { addChild(child, child->m_zOrder, child->m_tag); }

void GENode::addChild(GENode* child, int zOrder) { addChild(child, zOrder, child->m_tag); }

// A null child is ignored. The z order, tag, parent and arrival number are all set before the
// enter callbacks, so a child added to a running node enters with everything in place.
void GENode::addChild(GENode* child, int zOrder, int tag) {
    if (child == nullptr) {
        return;
    }
    if (child->m_parent != nullptr) {
        // A child lives in one children list at a time; a second list would
        // leave it pointing at the wrong parent.
        GELog("addChild refused: the child already has a parent");
        return;
    }
    // The children list is created with the first child, with room for four.
    if (m_children == nullptr) {
        m_children = new GEArray();
        m_children->initWithCapacity(kInitialChildrenCapacity);
    }
    // Flags the list so the next walk sorts it.
    m_reorderChildDirty = true;
    m_children->addObject(child);
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionFinished();
    }
}

// Returns the first child with the tag in list order, so later children that share the tag cannot
// be reached this way.
GENode* GENode::getChildByTag(int tag) {
    if (m_children == nullptr) {
        return nullptr;
    }
    for (GEObject* object : *m_children) {
        auto* child = static_cast<GENode*>(object);
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

void GENode::removeChild(GENode* child, bool cleanup) {
    // A node that is not one of this node's children is ignored.
    if (m_children == nullptr || child == nullptr || !m_children->containsObject(child)) {
        return;
    }
    detachChild(child, cleanup);
}

// Exit callbacks run while the child is still linked, in the reverse order of the enter pair in
// addChild. Cleanup follows, and unlinking comes last.
void GENode::detachChild(GENode* child, bool cleanup) {
    if (m_running) {
        child->onExitTransitionStarted();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->setParent(nullptr);
    m_children->removeObject(child, true);
}

void GENode::removeChildByTag(int tag, bool cleanup) {
    if (GENode* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void GENode::removeFromParent(bool cleanup) {
    if (m_parent != nullptr) {
        m_parent->removeChild(this, cleanup);
    }
}

void GENode::removeAllChildren(bool cleanup) {
    if (m_children == nullptr || m_children->count() == 0) {
        return;
    }
    // The callbacks may change the list; walk the count it had when we began
    // and keep what we are walking alive.
    GEArray* children = m_children;
    children->retain();
    for (unsigned int i = 0; i < children->count(); ++i) {
        auto* child = static_cast<GENode*>(children->objectAtIndex(i));
        if (m_running) {
            child->onExitTransitionStarted();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->setParent(nullptr);
    }
    // By now every child has no parent; the list is emptied in one step.
    children->removeAllObjects();
    children->release();
}

// The child is given a fresh arrival number, so it sorts after any equal-z siblings on the next
// walk.
void GENode::reorderChild(GENode* child, int zOrder) {
    if (child == nullptr) {
        return;
    }
    m_reorderChildDirty = true;
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->m_zOrder = zOrder;
}

// Example: z orders [1,0,1] with arrivals [5,6,7] sort to z 0 (arrival 6), z 1 (arrival 5), z 1
// (arrival 7).
void GENode::sortAllChildren() {
    if (!m_reorderChildDirty) {
        return;
    }
    if (m_children != nullptr) {
        // Stable insertion sort in place: by z order, then by order of arrival.
        GEObject** items = m_children->data->arr;
        const int count = static_cast<int>(m_children->data->num);
        for (int i = 1; i < count; ++i) {
            GEObject* item = items[i];
            auto* node = static_cast<GENode*>(item);
            int j = i - 1;
            while (j >= 0) {
                auto* other = static_cast<GENode*>(items[j]);
                if (node->m_zOrder < other->m_zOrder ||
                    (node->m_zOrder == other->m_zOrder && node->m_orderOfArrival < other->m_orderOfArrival)) {
                    items[j + 1] = items[j];
                    --j;
                } else {
                    break;
                }
            }
            items[j + 1] = item;
        }
    }
    m_reorderChildDirty = false;
}

// Returns null rather than an empty array when there are no children. The direct children come
// first, followed by each child's own descendants in turn.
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
    // Children enter before this node is resumed and marked running. onExit pauses this node first
    // and then notifies its children.
    notifyChildren(&GENode::onEnter);
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
    m_running = true;
}

void GENode::notifyChildren(void (GENode::*notification)()) {
    if (m_children == nullptr) {
        return;
    }
    // The count is read anew each time: a child may change the list it is in.
    for (unsigned int i = 0; i < m_children->count(); ++i) {
        (static_cast<GENode*>(m_children->objectAtIndex(i))->*notification)();
    }
}

void GENode::onEnterTransitionFinished() {
    notifyChildren(&GENode::onEnterTransitionFinished);
}

void GENode::onExitTransitionStarted() {
    notifyChildren(&GENode::onExitTransitionStarted);
}

void GENode::onExit() {
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
    m_running = false;
    notifyChildren(&GENode::onExit);
}

// Stops this node's actions and timers, then cleans up the children it still owns.
void GENode::cleanup() {
    stopAllActions();
    m_scheduler->unscheduleAllForTarget(this);
    if (m_children != nullptr) {
        for (unsigned int i = 0; i < m_children->count(); ++i) {
            auto* child = static_cast<GENode*>(m_children->objectAtIndex(i));
            // A child that belongs to another parent now (carried over to the
            // next scene) keeps its actions and timers.
            if (child->m_parent == this || child->m_parent == nullptr) {
                child->cleanup();
            }
        }
    }
}

// No script engine is ever installed, so a handler id is never set.
void GENode::registerScriptHandler(int handler) {
    unregisterScriptHandler();
    m_scriptHandler = handler;
}

void GENode::unregisterScriptHandler() { m_scriptHandler = 0; }

// --- Drawing -------------------------------------------------------------

void GENode::draw() {}

// Without a camera, the transform and the matrix product are deferred to matrixPushNode. With a
// camera, they are applied at once because applyTransform also adds the look-at. Each call must be
// matched by a matrixPop.
void GENode::pushTransform() {
    if (m_camera == nullptr) {
        // The transform and the product are only made if something below draws.
        matrixPushNode(this);
    } else {
        matrixPush();
        applyTransform();
    }
}

// Calls eachChild on children with z below 0, then self, then the rest. This relies on the sort
// putting negative z first: z orders [-2,-1,0,3] run -2, -1, self, 0, 3. With no children, only
// self runs and nothing is sorted.
template <class EachChild, class Self>
void GENode::walkInDrawOrder(EachChild eachChild, Self self) {
    if (m_children == nullptr || m_children->count() == 0) {
        self();
        return;
    }
    sortAllChildren();
    unsigned int i = 0;
    // The count is read again on each pass, so a callback that changes the list is seen.
    for (; i < m_children->count(); ++i) {
        auto* child = static_cast<GENode*>(m_children->objectAtIndex(i));
        if (child->m_zOrder >= 0) {
            break;
        }
        eachChild(child);
    }
    self();
    for (; i < m_children->count(); ++i) {
        eachChild(static_cast<GENode*>(m_children->objectAtIndex(i)));
    }
}

// An invisible node skips its whole subtree, and its transform is never pushed.
void GENode::visit() {
    if (!m_visible) {
        return;
    }
    pushTransform();
    walkInDrawOrder([](GENode* child) { child->visit(); },
                    [this] {
                        // Any change in the draw counter while this node draws shows that draw()
                        // really drew.
                        const unsigned long drawsBefore = getNumberOfDraws();
                        draw();
                        // A class that draws without sketching it (StillFrames)
                        // would let a changed picture pass for an unchanged one.
                        if (m_drawLeftOutOfSketch && getNumberOfDraws() != drawsBefore) {
                            GEDirector::sharedDirector()->noteDrawLeftOutOfSketch(this);
                        }
                    });

    // Drawn siblings sort ahead of equal-z siblings that arrive later.
    m_orderOfArrival = 0;
    matrixPop();
    // A tree walked from its root is all on the frame when the walk ends:
    // the renderer holds nothing back past it.
    if (m_parent == nullptr) {
        // Only a root node flushes, after its last pop.
        if (GERenderHooks* hooks = GERenderHooks::installed()) {
            hooks->flushDraws();
        }
    }
}

// Same walk as visit, with addOccluder in place of draw; the base class adds nothing.
void GENode::findOccluders(GEOccluders& occluders) {
    if (!m_visible) {
        return;
    }
    pushTransform();
    walkInDrawOrder([&occluders](GENode* child) { child->findOccluders(occluders); },
                    [this, &occluders] { addOccluder(occluders); });
    matrixPop();
}

void GENode::addOccluder(GEOccluders&) {}

void GENode::sketch(GEFrameSketch& sketch) {
    if (!m_visible) {
        return;
    }
    pushTransform();
    walkInDrawOrder([&sketch](GENode* child) { child->sketch(sketch); },
                    [this, &sketch] {
                        // The flag is cleared before addDrawState. The base version sets it back,
                        // so only an override that does not call the base keeps it false and stops
                        // visit from reporting.
                        m_drawLeftOutOfSketch = false;
                        addDrawState(sketch);
                    });
    matrixPop();
}

void GENode::addDrawState(GEFrameSketch&) {
    // Only a class that draws nothing may leave this as it is.
    m_drawLeftOutOfSketch = true;
}

// Converts the affine transform into the column-major 4x4 matrix and writes the vertex z into
// element 14, the z translation.
void GENode::transformMatrix(Mat4* matrix) {
    affineTransformToGLMatrix(nodeToParentTransform(), matrix->mat);
    matrix->mat[14] = m_vertexZ;
}

// With a camera, the look-at turns about the anchor point: translate to the anchor, look, then
// translate back. A zero anchor skips both translations.
void GENode::applyTransform() {
    Mat4 matrix;
    transformMatrix(&matrix);
    matrixMultiply(&matrix);

    if (m_camera != nullptr) {
        const float ax = m_anchorPointInPoints.x;
        const float ay = m_anchorPointInPoints.y;
        const bool translate = ax != 0.0f || ay != 0.0f;
        if (translate) {
            matrixTranslate(ax, ay, 0.0f);
        }
        m_camera->applyLookAt();
        if (translate) {
            matrixTranslate(-ax, -ay, 0.0f);
        }
    }
}

// Recurses to the root first, so the root's transform is multiplied first. The chain stops at the
// parent and leaves out this node's own transform.
void GENode::applyAncestorTransforms() {
    if (m_parent != nullptr) {
        m_parent->applyAncestorTransforms();
        m_parent->applyTransform();
    }
}

// --- Transforms ----------------------------------------------------------

void GENode::computeShapedTransform(float x, float y) {
    const float ax = m_anchorPointInPoints.x;
    const float ay = m_anchorPointInPoints.y;
    float cs = 1.0f;
    float sn = 0.0f;
    if (m_rotation != 0.0f) {
        // Positive degrees turn clockwise: sn is the sine of minus the angle,
        // which is exactly minus its sine.
        float sine = 0.0f;
        ::sincosf(m_rotation * kDegreesToRadians, &sine, &cs);
        sn = -sine;
    }

    const bool needsSkew = m_skewX != 0.0f || m_skewY != 0.0f;
    const bool hasAnchor = ax != 0.0f || ay != 0.0f;
    m_anchorTermX = -0.0f;
    m_anchorTermY = -0.0f;
    // Without skew, the anchor is folded into the translation. With skew, it is applied after the
    // skew matrix is combined in.
    if (!needsSkew && hasAnchor) {
        m_anchorTermX = -cs * ax * m_scaleX + sn * ay * m_scaleY;
        m_anchorTermY = -sn * ax * m_scaleX - cs * ay * m_scaleY;
        x += m_anchorTermX;
        y += m_anchorTermY;
    }

    m_transform = makeAffineTransform(cs * m_scaleX, sn * m_scaleX, -sn * m_scaleY, cs * m_scaleY, x, y);

    if (needsSkew) {
        GEAffineTransform skew = makeAffineTransform(1.0f, std::tan(m_skewY * kDegreesToRadians),
                                                     std::tan(m_skewX * kDegreesToRadians), 1.0f, 0.0f, 0.0f);
        m_transform = concatAffineTransforms(skew, m_transform);
        if (hasAnchor) {
            m_transform = translateAffineTransform(m_transform, -ax, -ay);
        }
        // A skewed transform is made whole every time.
        return;
    }
    // Only the unskewed path clears the shape flag, keeping its anchor terms.
    m_shapeDirty = false;
}

// The inverse is rebuilt only when its flag is set; otherwise the cached copy is returned.
GEAffineTransform GENode::parentToNodeTransform() {
    if (m_inverseDirty) {
        m_inverse = invertAffineTransform(nodeToParentTransform());
        m_inverseDirty = false;
    }
    return m_inverse;
}

// Combines transforms outward to the root on every call, with nothing cached.
GEAffineTransform GENode::nodeToWorldTransform() {
    GEAffineTransform transform = nodeToParentTransform();
    for (GENode* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->getParent()) {
        transform = concatAffineTransforms(transform, ancestor->nodeToParentTransform());
    }
    return transform;
}

// Rebuilds and inverts the world transform on every call.
GEAffineTransform GENode::worldToNodeTransform() { return invertAffineTransform(nodeToWorldTransform()); }

GEPoint GENode::convertToNodeSpace(const GEPoint& worldPoint) {
    return applyAffineTransformToPoint(worldPoint, worldToNodeTransform());
}

GEPoint GENode::convertToWorldSpace(const GEPoint& nodePoint) {
    return applyAffineTransformToPoint(nodePoint, nodeToWorldTransform());
}

GEPoint GENode::convertToWorldSpaceFromAnchor(const GEPoint& nodePoint) {
    // Treats the point as an offset from the anchor rather than from the node's origin.
    GEPoint point(nodePoint.x + m_anchorPointInPoints.x, nodePoint.y + m_anchorPointInPoints.y);
    return applyAffineTransformToPoint(point, nodeToWorldTransform());
}

GEPoint GENode::convertTouchToNodeSpace(GETouch* touch) {
    // The director turns the touch's view location into GL coordinates before it is mapped into
    // node space.
    const GEPoint location = GEDirector::sharedDirector()->convertToGL(touch->getLocationInView());
    return applyAffineTransformToPoint(location, worldToNodeTransform());
}

GERect GENode::getBoundingBox() {
    // The content rectangle is mapped into the parent's coordinates, not the world's.
    GERect rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height);
    return applyAffineTransformToRect(rect, nodeToParentTransform());
}

// --- Actions -------------------------------------------------------------

GEAction* GENode::runAction(GEAction* action) {
    // An action added while the node is not running starts paused, and onEnter resumes it. The
    // same action is returned.
    m_actionManager->addAction(action, this, !m_running);
    return action;
}

void GENode::stopAllActions() { m_actionManager->removeAllActionsFromTarget(this); }

void GENode::stopAction(GEAction* action) { m_actionManager->removeAction(action); }

void GENode::stopActionByTag(int tag) { m_actionManager->removeActionByTag(tag, this); }

GEAction* GENode::getActionByTag(int tag) { return m_actionManager->getActionByTag(tag, this); }

// --- Scheduling ----------------------------------------------------------

void GENode::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void GENode::scheduleUpdateWithPriority(int priority) {
    // Updates added while the node is not running start paused, the same way actions do.
    m_scheduler->scheduleUpdateForTarget(this, priority, !m_running);
}

void GENode::unscheduleUpdate() { m_scheduler->unscheduleUpdateForTarget(this); }

void GENode::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f); }

void GENode::schedule(SEL_SCHEDULE selector, float interval) {
    // Repeats forever. An interval of 0 fires on every tick of the scheduler.
    m_scheduler->scheduleSelector(selector, this, interval, !m_running, GETimer::kRepeatForever, 0.0f);
}

void GENode::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // Fires once, after the delay, with no repeats.
    m_scheduler->scheduleSelector(selector, this, 0.0f, !m_running, 0, delay);
}

void GENode::unschedule(SEL_SCHEDULE selector) {
    // A null selector is ignored.
    if (selector == nullptr) {
        return;
    }
    m_scheduler->unscheduleSelector(selector, this);
}

}  // namespace engine
