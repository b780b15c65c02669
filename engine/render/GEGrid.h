#pragma once

#include "engine/core/GEDirector.h"
#include "engine/core/GEObject.h"

namespace engine {

class GEGrabber;
class GENode;
class GETexture2D;

// A grid effect as node visits see it: while active, a node is drawn into the
// grid's texture and the grid then draws that texture its own way (blit).
// The engine has no grid effect of its own; callers supply the blit.
class GEGrid : public GEObject {
public:
    GEGrid();
    ~GEGrid() override;

    // Takes the texture and makes the grabber that captures into it.
    bool initWithTexture(GETexture2D* texture);

    void setActive(bool active) { m_active = active; }
    GEGrabber* getGrabber() const { return m_grabber; }

    void beforeDraw();
    void afterDraw(GENode* target);
    void set2DProjection();
    virtual void blit() = 0;

protected:
    bool m_active;
    GETexture2D* m_texture;
    GEGrabber* m_grabber;
    GEDirector::Projection m_directorProjection;
};

}  // namespace engine
