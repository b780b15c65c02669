#pragma once

#include "engine/core/GEEGLViewProtocol.h"

namespace engine {

// The engine's GL view: the design-resolution logic of the protocol on top of
// the shared platform view (EAGLView), whichever back end that one uses.
class GEEGLView : public GEEGLViewProtocol {
public:
    // Made on first use with the shared platform view's size as both the frame
    // size and the design resolution size.
    static GEEGLView* sharedOpenGLView();

    ~GEEGLView() override;

    // Stops the frame driver; the platform view itself belongs to the application.
    void end() override;
    bool isOpenGLReady() override;
    void swapBuffers() override;
    void setIMEKeyboardState(bool open) override;
    // Accepted only before a design resolution is set; the platform view then
    // needs a new layout at the new scale.
    bool setContentScaleFactor(float contentScaleFactor) override;
    bool canSetContentScaleFactor() override;
    // As the platform view's back end draws them now.
    bool areFramePixelsUnread() const override;

    GEEGLView(const GEEGLView&) = delete;
    GEEGLView& operator=(const GEEGLView&) = delete;

private:
    GEEGLView();
};

}  // namespace engine
