#pragma once

#include <GLES2/gl2.h>

#include "engine/core/GEOccluders.h"

namespace engine {

class GENode;

// A frame kept in a texture of the frame's size: drawn whole once, mended
// where later frames change (within a scissor box), and put into each
// frame by one opaque draw (StillFrames says which). The GL objects belong
// to the context current when it is first drawn, and go with release().
class StillPicture {
public:
    StillPicture() = default;
    ~StillPicture();
    StillPicture(const StillPicture&) = delete;
    StillPicture& operator=(const StillPicture&) = delete;

    // Draws the root within the box into the kept picture (nothing for an
    // empty box), or whole into a new picture, then puts the picture into
    // the frame. False, with nothing drawn, when no picture of this frame's
    // size is kept or one cannot be made.
    bool draw(GENode* root, const GEOccluders::Box& box, bool newPicture);
    // Lets the GL objects go (while their context is current).
    void release();

private:
    // A framebuffer with a texture of this many pixels; false when GL
    // cannot make one.
    bool makeTarget(GLsizei width, GLsizei height);
    // Draws the root into the picture, within the box unless it is new.
    void drawInto(GENode* root, const GEOccluders::Box& box, bool newPicture);
    void putBack();

    GLuint m_framebuffer = 0;
    GLuint m_texture = 0;
    GLsizei m_width = 0;
    GLsizei m_height = 0;
    // The texture holds a picture.
    bool m_kept = false;
};

}  // namespace engine
