#pragma once

#include "engine/core/GEPoint.h"
#include "engine/core/GERect.h"
#include "engine/core/GESize.h"
#include "engine/core/TouchSlotTable.h"

namespace engine {

class EGLTouchDelegate;

// How a design resolution is fitted into the frame.
enum ResolutionPolicy {
    kResolutionExactFit = 0,  // each axis scaled on its own
    kResolutionNoBorder = 1,  // one scale, the larger: the frame is filled, edges cut
    kResolutionShowAll = 2,   // one scale, the smaller: all of the design shows
    kResolutionUnKnown = 3,   // no design resolution set yet
};

// The platform-independent half of the GL view: frame size, design
// resolution, the scales and viewport that fit one into the other, and GL
// viewports and scissor boxes given in design points.
class GEEGLViewProtocol {
public:
    GEEGLViewProtocol();
    virtual ~GEEGLViewProtocol();

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool open) = 0;

    virtual const GESize& getDesignResolutionSize() const;
    virtual const GESize& getFrameSize() const;
    // Also makes the frame size the design resolution size.
    virtual void setFrameSize(float width, float height);
    virtual GESize getVisibleSize() const;
    virtual GEPoint getVisibleOrigin() const;
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy);
    virtual void setTouchDelegate(EGLTouchDelegate* delegate);
    virtual bool setContentScaleFactor(float contentScaleFactor);
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool canSetContentScaleFactor();
    // Platform touches, count entries each: identity, x and y in view points.
    virtual void handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]);
    virtual void handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]);
    virtual void handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]);
    virtual void handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]);

    const GERect& getViewPortRect() const;
    float getScaleX() const;
    float getScaleY() const;
    bool isRetinaEnabled() const;

    // Headless frames that nobody reads go unshaded: leaving out what later
    // opaque draws cover then saves nothing, and the frame skips the walk
    // that finds them.
    virtual bool areFramePixelsUnread() const { return false; }

    // Told after a design resolution is applied. The director rebuilds its
    // statistics labels, window size and GL defaults from it.
    using DesignResolutionListener = void (*)(GEEGLViewProtocol* view);
    static void setDesignResolutionListener(DesignResolutionListener listener);

protected:
    TouchViewMapping touchMapping() const;

    EGLTouchDelegate* m_delegate;
    GESize m_screenSize;
    GESize m_designResolutionSize;
    GERect m_viewPortRect;
    float m_scaleX;
    float m_scaleY;
    ResolutionPolicy m_resolutionPolicy;
    bool m_isRetinaEnabled;
};

}  // namespace engine
