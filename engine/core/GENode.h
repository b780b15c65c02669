#pragma once

#include "engine/core/GEAffineTransform.h"
#include "engine/core/GEObject.h"
#include "engine/core/GEPoint.h"
#include "engine/core/GERect.h"
#include "engine/core/GESize.h"

namespace engine {

class GEAction;
class GEActionManager;
class GEArray;
class GECamera;
class GEGLProgram;
class GEFrameSketch;
class GEOccluders;
class GEScheduler;
class GETouch;
struct Mat4;

// An element of the scene graph: a transform relative to its parent, a z order
// among its siblings, retained children, and the hooks through which it enters
// and leaves the running scene.
class GENode : public GEObject {
public:
    static constexpr int kInvalidTag = -1;

    GENode();
    ~GENode() override;

    static GENode* create();

    virtual int getZOrder();
    virtual float getVertexZ();
    virtual void setVertexZ(float vertexZ);
    virtual float getRotation();
    virtual void setRotation(float rotation);
    virtual float getScaleX();
    virtual void setScaleX(float scaleX);
    virtual float getScaleY();
    virtual void setScaleY(float scaleY);
    virtual const GEPoint& getPosition();
    // Inline: moving a node is the most frequent change of all.
    virtual void setPosition(const GEPoint& position) {
        m_position = position;
        m_transformDirty = true;
        m_inverseDirty = true;
    }
    virtual float getSkewX();
    virtual void setSkewX(float skewX);
    virtual float getSkewY();
    virtual void setSkewY(float skewY);
    virtual GEArray* getChildren();
    virtual GECamera* getCamera();
    virtual bool isVisible();
    virtual void setVisible(bool visible);
    virtual const GEPoint& getAnchorPoint();
    virtual void setAnchorPoint(const GEPoint& anchorPoint);
    virtual const GEPoint& getAnchorPointInPoints();
    virtual const GESize& getContentSize();
    virtual void setContentSize(const GESize& contentSize);
    virtual GENode* getParent();
    virtual void setParent(GENode* parent);
    virtual int getTag();
    virtual void setTag(int tag);
    virtual void* getUserData();
    virtual void setUserData(void* userData);
    virtual GEObject* getUserObject();
    virtual void setUserObject(GEObject* userObject);
    virtual GEGLProgram* getShaderProgram();
    virtual void setShaderProgram(GEGLProgram* shaderProgram);
    // A node holds its program by the program's reference count. The core
    // cannot see GEGLProgram, so the program class tells nodes how to reach
    // that count when its first instance is made.
    using ProgramObjectFunction = GEObject* (*)(GEGLProgram* program);
    static void setProgramObjectFunction(ProgramObjectFunction function);
    virtual int getOrderOfArrival();
    virtual void setOrderOfArrival(int orderOfArrival);
    virtual unsigned int getGLServerState();
    virtual void setGLServerState(unsigned int state);
    virtual GEActionManager* getActionManager();
    virtual void setActionManager(GEActionManager* actionManager);
    virtual GEScheduler* getScheduler();
    virtual void setScheduler(GEScheduler* scheduler);

    virtual void onEnter();
    virtual void onEnterTransitionFinished();
    virtual void onExit();
    virtual void onExitTransitionStarted();
    virtual void registerScriptHandler(int handler);
    virtual void unregisterScriptHandler();

    virtual void addChild(GENode* child);
    virtual void addChild(GENode* child, int zOrder);
    virtual void addChild(GENode* child, int zOrder, int tag);
    virtual void removeChild(GENode* child, bool cleanup);
    virtual void removeAllChildren(bool cleanup);
    virtual void reorderChild(GENode* child, int zOrder);
    virtual void sortAllChildren();
    virtual void cleanup();

    virtual void draw();
    virtual void visit();
    // Finds, in the order the next visit will draw them, the boxes of pixels
    // that this node and those below it will replace outright. A class whose
    // visit draws otherwise than this walk (its own order, transforms made in
    // the visit, children drawn by the node itself) must override it to find
    // none: a box found and not drawn leaves a hole in the frame.
    virtual void findOccluders(GEOccluders& occluders);
    // This node's own part: the box its next draw replaces, if any.
    virtual void addOccluder(GEOccluders& occluders);
    // Adds to the sketch, in the order the next visit draws them, the draws
    // of this node and those below it (GEFrameSketch). A class whose visit
    // walks otherwise must sketch what that walk draws, and one whose draw
    // draws must add that draw: a draw left out lets a changed picture pass
    // for an unchanged one.
    virtual void sketch(GEFrameSketch& sketch);
    // This node's own draw, with all its pixels depend on; nothing for a
    // node that draws nothing.
    virtual void addDrawState(GEFrameSketch& sketch);

    // Inline: a moved node only adds its position to what its shape keeps.
    virtual GEAffineTransform nodeToParentTransform() {
        if (m_transformDirty) {
            m_transformDirty = false;
            float x = m_position.x;
            float y = m_position.y;
            if (m_ignoreAnchorPointForPosition) {
                x += m_anchorPointInPoints.x;
                y += m_anchorPointInPoints.y;
            }
            if (m_shapeDirty) {
                computeShapedTransform(x, y);
            } else {
                // The same sums as a shaped transform, with the anchor's part
                // kept from then (adding -0 changes no value).
                m_transform.tx = x + m_anchorTermX;
                m_transform.ty = y + m_anchorTermY;
            }
        }
        return m_transform;
    }
    virtual GEAffineTransform parentToNodeTransform();
    virtual GEAffineTransform nodeToWorldTransform();
    virtual GEAffineTransform worldToNodeTransform();

    // Non-virtual helpers.
    void setScale(float scale);
    float getScale();
    void setPosition(float x, float y);
    void setPositionX(float x);
    void setPositionY(float y);
    float getPositionX();
    float getPositionY();
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition();
    bool isRunning() const { return m_running; }
    // Writes the z order without re-sorting the parent's children.
    void storeZOrder(int zOrder) { m_zOrder = zOrder; }

    GENode* getChildByTag(int tag);
    void removeChildByTag(int tag, bool cleanup);
    void removeFromParent(bool cleanup);
    // Children first, then each child's own descendants in turn; null without children.
    GEArray* getAllDescendants();

    void applyTransform();
    // The node-to-parent transform as the 4x4 matrix applyTransform
    // multiplies by, at the node's vertex z.
    void transformMatrix(Mat4* matrix);
    // The transforms of every ancestor from the root down to the parent.
    void applyAncestorTransforms();

    GEPoint convertToNodeSpace(const GEPoint& worldPoint);
    GEPoint convertToWorldSpace(const GEPoint& nodePoint);
    GEPoint convertToWorldSpaceFromAnchor(const GEPoint& nodePoint);
    // The touch's location in GL points, in this node's space.
    GEPoint convertTouchToNodeSpace(GETouch* touch);
    // The axis-aligned box of the content in the parent's space.
    GERect getBoundingBox();

    GEAction* runAction(GEAction* action);
    void stopAllActions();
    void stopAction(GEAction* action);
    void stopActionByTag(int tag);
    GEAction* getActionByTag(int tag);

    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);

protected:
    void detachChild(GENode* child, bool cleanup);

    // What every visit and every transform reads comes first, together, so a
    // walk over many nodes touches few cache lines of each.
    int m_zOrder;
    float m_skewX;
    float m_rotation;
    float m_scaleX;
    float m_scaleY;
    float m_skewY;
    GEPoint m_position;
    // On the position's cache line with the flags and the parent: all of
    // the node that a batched sprite's move reads.
    float m_vertexZ;
    // What the anchor adds to the translation of an unskewed transform, kept
    // so that a move alone does not recompute the rest.
    float m_anchorTermX;
    GEArray* m_children;
    bool m_visible;
    bool m_transformDirty;
    bool m_inverseDirty;
    // Rotation, scale, skew or anchor changed since the transform was made.
    bool m_shapeDirty;
    bool m_ignoreAnchorPointForPosition;
    bool m_running;
    bool m_reorderChildDirty;
    // The last sketch took this node's draw for none (GENode::addDrawState
    // itself ran): a draw it makes all the same is one the sketch missed.
    bool m_drawLeftOutOfSketch = true;
    int m_orderOfArrival;
    float m_anchorTermY;
    GENode* m_parent;
    // Rotation, scale, skew or anchor changed since a subclass last took
    // what it keeps of the shape (set here, cleared there): unlike the
    // flag above, a transform made in between leaves it.
    bool m_shapeChanged = true;
    GECamera* m_camera;
    GEAffineTransform m_transform;
    GEPoint m_anchorPointInPoints;
    // Below: what a frame rarely needs.
    GEPoint m_anchorPoint;
    GESize m_contentSize;
    int m_tag;
    unsigned int m_glServerState;
    void* m_userData;
    GEObject* m_userObject;
    GEGLProgram* m_shaderProgram;
    GEActionManager* m_actionManager;
    GEScheduler* m_scheduler;
    GEAffineTransform m_inverse;
    int m_scriptHandler;
    int m_scriptType;

private:
    // The node's transform onto the matrix stack, as its visit places it.
    void pushTransform();
    // Children behind the node, the node itself, then the others.
    template <class EachChild, class Self>
    void walkInDrawOrder(EachChild eachChild, Self self);
    void updateAnchorPointInPoints();
    void markTransformDirty() {
        m_transformDirty = true;
        m_inverseDirty = true;
        m_shapeDirty = true;
        m_shapeChanged = true;
    }
    // The transform after a rotation, scale, skew or anchor change, from the
    // position (x, y) before the anchor's part: out of line, so a move alone
    // does not pay for what this needs on the way in.
    void computeShapedTransform(float x, float y);
    // Calls the notification on every child, in order.
    void notifyChildren(void (GENode::*notification)());

    static int s_globalOrderOfArrival;
};

}  // namespace engine
