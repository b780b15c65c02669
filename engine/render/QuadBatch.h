#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/GEOccluders.h"
#include "engine/core/GETypes.h"
#include "engine/render/BlendFuncs.h"

namespace engine {

class GEGLProgram;
class GETexture2D;

// Quads drawn with the same program, texture and blending go to GL as one
// draw: the software driver pays much more per draw than per quad. Each quad
// is placed in clip space when it is added, so nodes of any transform share a
// draw, and the program then draws them with an identity matrix.
//
// A quad may also join quads of its state queued before others of another
// state, when it touches no pixel of those others: only the order of draws
// that share a pixel shows, so the picture stays the same.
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
    // While a frame is drawn again within a box of pixels of the current
    // viewport (the still picture's mending), quads wholly outside it are
    // left out: the scissor would cut them all away. Null: none.
    void setCutBox(const GEOccluders::Box* pixels);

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
    // Draws what is queued, one draw call for each state's run of quads.
    void flush();
    // Quads queued and not drawn yet.
    unsigned int pendingQuads() const;

private:
    QuadBatch() = default;

    // A vertex in clip space.
    struct ClipVertex {
        float x, y, z, w;
        Color4B colors;
        Tex2F texCoords;
    };

    // The window pixels a quad may touch, as a box in normalised device
    // coordinates; a quad with a corner behind the eye may touch any.
    struct Box {
        float left, bottom, right, top;
        // Holds nothing; grows by what it takes in.
        static Box empty();
        void takeIn(const Box& other);
        bool meets(const Box& other) const;
    };

    // What a draw sets before it draws quads.
    struct State {
        GEGLProgram* program = nullptr;
        GETexture2D* texture = nullptr;
        unsigned int serverState = 0;
        BlendFunc blendFunc = kBlendPremultiplied;
        bool operator==(const State& other) const;
    };

    // Queued quads of one state, drawn together; they hold its program and
    // texture until then.
    struct Run {
        State state;
        std::vector<ClipVertex> vertices;
        std::vector<GLushort> indices;
        Box bounds{};
        // Every vertex colour so far is opaque white.
        bool opaqueWhite = true;

        void hold(const State& held);
        void letGo();
    };

    // A large quad is bound by its pixels: a draw of its own costs little
    // beside them, and it is drawn by itself as it always was, so the driver
    // places its long edges exactly as before. Such quads are refused.
    static bool coversMuchOfTheView(const std::array<ClipVertex, 4>& corners);
    Box boxOf(const std::array<ClipVertex, 4>& corners) const;
    // The run the quads join: the latest of their state that no later run
    // keeps them from, else a new one.
    Run& runFor(const Box& box, unsigned int count, const State& state);
    void draw(const Run& run);

    bool m_enabled = false;
    // Runs in the order they draw; only the first m_runCount are queued (the
    // others keep their storage for the next frame).
    std::vector<Run> m_runs;
    std::size_t m_runCount = 0;
    // A pixel's size in normalised device coordinates, from the viewport
    // when the first run began (a viewport change flushes).
    float m_pixelWidth = 0;
    float m_pixelHeight = 0;
    // The quads of one add in clip space (kept for its storage).
    std::vector<std::array<ClipVertex, 4>> m_placed;
    // setCutBox's box in normalised device coordinates.
    bool m_cutting = false;
    Box m_cut{};
};

}  // namespace engine
