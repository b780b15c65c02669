#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <vector>

#include "engine/core/GETypes.h"
#include "engine/render/BlendFuncs.h"

namespace engine {

class GEGLProgram;
class GETexture2D;

// Quads drawn one after another with the same program, texture and blending
// go to GL as one draw: the software driver pays much more per draw than
// per quad. Each quad is placed in clip space when it is added, so nodes of
// any transform share a draw, and the program then draws them with an
// identity matrix.
//
// Anything that draws by itself, or changes what a pending draw would hit
// (scissor, viewport, framebuffer, a clear), flushes first; so does the
// frame's end and every read of the frame. Quads are held only while the
// renderer's hooks are installed, since they flush before a frame is shown
// or read; without them add() refuses and the caller draws at once.
// Main thread only.
class QuadBatch {
public:
    // The renderer's one batch, like its one state cache.
    static QuadBatch& shared();

    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Set by the renderer's hooks when they are installed.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // How a quad's two triangles take its corners (tl bl tr br): as a strip
    // of the four draws them, or as a texture atlas's index buffer does.
    // Each quad keeps its own, so it is rasterised as its own draw would.
    enum class Corners { kStrip, kAtlas };

    // Queues quads given in the space of the current model view, to be
    // drawn with the program (which must need no uniform beyond its matrix
    // and sampler), the texture (null for none), the node's GL server state
    // and the blend function. False, with nothing queued, when quads are
    // not held, or for one quad that covers a sixteenth of the view.
    bool add(const V3F_C4B_T2F_Quad* quads, unsigned int count, Corners corners, GEGLProgram* program,
             GETexture2D* texture, unsigned int serverState, BlendFunc blendFunc);
    // Draws what is queued, in one draw call.
    void flush();
    // Quads queued and not drawn yet.
    unsigned int pendingQuads() const { return static_cast<unsigned int>(m_vertices.size() / 4); }

private:
    QuadBatch() = default;

    // A vertex in clip space.
    struct ClipVertex {
        float x, y, z, w;
        Color4B colors;
        Tex2F texCoords;
    };

    // A large quad is bound by its pixels: a draw of its own costs little
    // beside them, and it is drawn by itself as it always was, so the driver
    // places its long edges exactly as before. Such quads are refused.
    static bool coversMuchOfTheView(const std::array<ClipVertex, 4>& corners);
    bool sameState(GEGLProgram* program, GETexture2D* texture, unsigned int serverState,
                   BlendFunc blendFunc) const;
    void hold(GEGLProgram* program, GETexture2D* texture);
    void letGo();

    bool m_enabled = false;
    GEGLProgram* m_program = nullptr;
    GETexture2D* m_texture = nullptr;
    unsigned int m_serverState = 0;
    BlendFunc m_blendFunc = kBlendPremultiplied;
    std::vector<ClipVertex> m_vertices;
    std::vector<GLushort> m_indices;
};

}  // namespace engine
