// The engine's batched sprites and the same quads written by hand, both in a
// headless GL ES 2.0 view.
#include <GLES2/gl2.h>
#include <malloc.h>

#include <cstdlib>
#include <vector>

#include "bench/SpriteContender.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GETypes.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteBatchNode.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/GLRenderHooks.h"

using namespace engine;

std::vector<unsigned char> spriteTexels(int size) {
    std::vector<unsigned char> texels(static_cast<std::size_t>(size * size * 4));
    for (int i = 0; i < size * size; ++i) {
        unsigned char* texel = &texels[static_cast<std::size_t>(i) * 4];
        texel[0] = static_cast<unsigned char>(40 + i * 37);
        texel[1] = static_cast<unsigned char>(90 + i * 11);
        texel[2] = 200;
        texel[3] = static_cast<unsigned char>(128 + (i * 5) % 128);
    }
    return texels;
}

namespace {

// A headless view of the scene's size, current on this thread.
std::unique_ptr<EAGLView> makeView(const SpriteCase& scene) {
    // DISPLAY is removed from the environment before the hooks are installed and the view is made,
    // so nothing created after this point in the process can pick up an X display from it.
    unsetenv("DISPLAY");
    GLRenderHooks::install();
    auto view = EAGLView::viewWithFrame(
        GERect(0, 0, static_cast<float>(scene.width), static_cast<float>(scene.height)), kEAGLColorFormatRGBA8, 0);
    // A failed view comes back as null, and openView then reports false without making a texture.
    if (view != nullptr) {
        view->makeCurrent();
        // A surfaceless context starts with an empty viewport.
        glViewport(0, 0, scene.width, scene.height);
        // Transparent black, so each glClear resets every byte of the target to zero and two
        // contenders' read-back pictures can be compared byte for byte.
        glClearColor(0, 0, 0, 0);
    }
    return view;
}

// Sets a projection where one unit is one pixel, with the origin at the bottom left, and an
// identity model view. For a 960 by 640 scene, the point (480, 320) lands at the centre of the
// target. Both contenders call this every frame, after anything that resets the stacks.
void pixelProjection(const SpriteCase& scene) {
    Mat4 ortho;
    matrixMode(kMatrixModeProjection);
    matrixLoadIdentity();
    matrixMultiply(mat4Orthographic(&ortho, 0, static_cast<float>(scene.width), 0, static_cast<float>(scene.height),
                                    -1024, 1024));
    matrixMode(kMatrixModeModelView);
    matrixLoadIdentity();
}

// The texture is made with new and owned by the contender, which releases it in ~GLViewContender.
// With nearest filtering, each pixel takes the value of exactly one texel.
GETexture2D* spriteTexture(const SpriteCase& scene) {
    const std::vector<unsigned char> texels = spriteTexels(scene.size);
    auto* texture = new GETexture2D();
    const auto size = static_cast<unsigned int>(scene.size);
    texture->initWithData(texels.data(), kGETexture2DPixelFormat_RGBA8888, size, size,
                          GESize(static_cast<float>(size), static_cast<float>(size)));
    texture->setNearestTexParameters();
    return texture;
}

// Adds the bytes held in ordinary allocations to the bytes in mmapped blocks, from glibc's
// mallinfo2. Only the difference between two readings is used.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Reads the whole current framebuffer as RGBA bytes, four per pixel, with rows starting at the
// bottom.
std::vector<unsigned char> readTarget(const SpriteCase& scene) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(scene.width * scene.height * 4));
    glReadPixels(0, 0, scene.width, scene.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// A contender that draws through the engine's GL view and shaders, from the
// sprite texture, into a target the picture is read back from.
class GLViewContender : public SpriteContender {
public:
    // The body runs before m_view, a member, is destroyed, so the texture release and the shader
    // purge happen while the context still exists. Derived destructors have already freed their
    // own GL objects by now. Without a view, openView returned before making a texture, so nothing
    // needs releasing.
    ~GLViewContender() override {
        if (m_view == nullptr) {
            return;
        }
        if (m_texture != nullptr) {
            m_texture->release();
        }
        GEShaderCache::purgeSharedShaderCache();
    }

    std::vector<unsigned char> picture() override { return readTarget(m_scene); }

protected:
    // The view and the texture for `scene`; false without a view.
    bool openView(const SpriteCase& scene) {
        // The scene is stored first, because frame() and picture() read its size and count even
        // when the view fails.
        m_scene = scene;
        m_view = makeView(scene);
        if (m_view == nullptr) {
            return false;
        }
        m_texture = spriteTexture(scene);
        return true;
    }

    SpriteCase m_scene{};
    std::unique_ptr<EAGLView> m_view;
    GETexture2D* m_texture = nullptr;
};

// N sprites in one batch node, as a game would keep them.
class EngineContender : public GLViewContender {
public:
    ~EngineContender() override {
        if (m_batch != nullptr) {
            m_batch->release();
        }
    }

    bool setUp(const SpriteCase& scene) override {
        if (!openView(scene)) {
            return false;
        }
        // Reserved before the first heap reading, so the pointer vector's own storage is left out
        // of the per-sprite figure.
        m_sprites.reserve(static_cast<std::size_t>(scene.count));
        // Everything from the batch node to its last sprite, before the first draw.
        const std::size_t heapBefore = heapInUse();
        m_batch = GESpriteBatchNode::createWithTexture(m_texture, static_cast<unsigned int>(scene.count));
        // The batch is retained so it outlives clearAllPools below. The sprites are not retained
        // here, and the raw pointers in m_sprites stay valid only while the batch keeps them as
        // children.
        m_batch->retain();
        for (int i = 0; i < scene.count; ++i) {
            GESprite* sprite = GESprite::createWithTexture(m_texture);
            m_batch->addChild(sprite);
            m_sprites.push_back(sprite);
        }
        // The pools are drained before the second reading, so that reading is taken once the pools
        // have let go of the new objects.
        GEPoolManager::sharedPoolManager()->clearAllPools();
        // Heap growth is averaged over the sprites. For example, 2,560,000 bytes for 10,000
        // sprites gives 256 bytes per sprite.
        m_heapPerSprite = static_cast<double>(heapInUse() - heapBefore) / static_cast<double>(scene.count);
        return true;
    }

    // Positions come from the same spriteCentreX and spriteCentreY that the hand-written contender
    // uses, so both contenders draw the same picture for a given frame. glFinish makes the frame's
    // time include the GPU's work.
    void frame(int frame) override {
        const int count = static_cast<int>(m_sprites.size());
        for (int i = 0; i < count; ++i) {
            m_sprites[static_cast<std::size_t>(i)]->setPosition(
                GEPoint(spriteCentreX(m_scene, i, frame), spriteCentreY(m_scene, i)));
        }
        glClear(GL_COLOR_BUFFER_BIT);
        pixelProjection(m_scene);
        m_batch->visit();
        glFinish();
    }

    double heapPerSprite() override { return m_heapPerSprite; }

private:
    GESpriteBatchNode* m_batch = nullptr;
    double m_heapPerSprite = 0;
    std::vector<GESprite*> m_sprites;
};

// The same quads written by hand: one buffer filled each frame, one index
// buffer, one draw call, and the shader of the engine's fastest path for
// untinted sprites, the texture-only one (the vertices keep their colour
// bytes, which it does not read).
class HandWrittenContender : public GLViewContender {
public:
    // Without a view, setUp returned before glGenBuffers, so there are no buffers to delete. Both
    // bindings are cleared first.
    ~HandWrittenContender() override {
        if (m_view == nullptr) {
            return;
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDeleteBuffers(2, m_buffers);
    }

    bool setUp(const SpriteCase& scene) override {
        if (!openView(scene)) {
            return false;
        }
        m_quads.resize(static_cast<std::size_t>(scene.count));
        std::vector<GLushort> indices;
        // Quad i owns vertices 4i to 4i+3, in the order tl, bl, tr, br. Its two triangles are (tl,
        // bl, tr) and (br, tr, bl). For example, i = 2 gives 8, 9, 10, 11, 10, 9.
        for (int i = 0; i < scene.count; ++i) {
            const auto first = static_cast<GLushort>(i * 4);
            indices.insert(indices.end(), {first, static_cast<GLushort>(first + 1), static_cast<GLushort>(first + 2),
                                           static_cast<GLushort>(first + 3), static_cast<GLushort>(first + 2),
                                           static_cast<GLushort>(first + 1)});
        }
        glGenBuffers(2, m_buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        // Only storage is allocated here. frame() overwrites the whole buffer with glBufferSubData
        // each time.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_quads.size() * sizeof(V3F_C4B_T2F_Quad)), nullptr,
                     GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                     indices.data(), GL_STATIC_DRAW);
        // Unbound again so the engine's own drawing does not find these buffers still bound.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_program = GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTexture);
        return true;
    }

    void frame(int frame) override {
        const Color4B white = {255, 255, 255, 255};
        const auto size = static_cast<float>(m_scene.size);
        const float half = size / 2;
        for (std::size_t i = 0; i < m_quads.size(); ++i) {
            const float x = spriteCentreX(m_scene, static_cast<int>(i), frame) - half;
            const float y = spriteCentreY(m_scene, static_cast<int>(i)) - half;
            V3F_C4B_T2F_Quad& q = m_quads[i];
            // Texture row 0 goes to the top edge. For example, with size 16 and centre (100, 50),
            // the quad spans (92, 42) to (108, 58).
            q.tl = {{x, y + size, 0}, white, {0, 0}};
            q.bl = {{x, y, 0}, white, {0, 1}};
            q.tr = {{x + size, y + size, 0}, white, {1, 0}};
            q.br = {{x + size, y, 0}, white, {1, 1}};
        }
        glClear(GL_COLOR_BUFFER_BIT);
        // The reset drops the matrix stacks too, so it comes before the
        // projection is set, or the quads would be drawn with an identity MVP.
        glStateCacheInvalidate();
        pixelProjection(m_scene);
        // The MVP uniform is uploaded only after pixelProjection, so it takes the pixel projection
        // rather than the identity left by the reset.
        m_program->use();
        m_program->setModelViewProjectionUniform();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, m_texture->getName());
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_quads.size() * sizeof(V3F_C4B_T2F_Quad)),
                        m_quads.data());
        glEnableVertexAttribArray(kGEVertexAttrib_Position);
        glDisableVertexAttribArray(kGEVertexAttrib_Color);
        glEnableVertexAttribArray(kGEVertexAttrib_TexCoords);
        // The stride of 24 is 12 bytes of position, 4 colour bytes and 8 bytes of texture
        // coordinates. That is why the texture coordinates start at offset 16.
        glVertexAttribPointer(kGEVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(0));
        glVertexAttribPointer(kGEVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 24,
                              reinterpret_cast<const void*>(16));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        // Six indices per quad, all drawn in one call.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_quads.size() * 6), GL_UNSIGNED_SHORT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glFinish();
        // The state cache is reset again after raw GL calls changed the program, blend, texture
        // and buffer bindings behind it.
        glStateCacheInvalidate();
    }

private:
    std::vector<V3F_C4B_T2F_Quad> m_quads;
    GLuint m_buffers[2] = {0, 0};
    GEGLProgram* m_program = nullptr;
};

}  // namespace

std::unique_ptr<SpriteContender> makeEngineContender() {
    return std::make_unique<EngineContender>();
}

std::unique_ptr<SpriteContender> makeHandWrittenContender() {
    return std::make_unique<HandWrittenContender>();
}
