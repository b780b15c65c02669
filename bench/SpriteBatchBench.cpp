#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/GEDirector.h"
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

using namespace engine;

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 256;

EAGLView* view() {
    static std::unique_ptr<EAGLView> headless = [] {
        unsetenv("DISPLAY");
        auto made = EAGLView::viewWithFrame(GERect(0, 0, kWidth, kHeight), kEAGLColorFormatRGBA8, GL_DEPTH_COMPONENT16);
        if (made != nullptr) {
            made->makeCurrent();
            // A surfaceless context starts with an empty viewport: without
            // this nothing would be rasterised at all.
            glViewport(0, 0, kWidth, kHeight);
        }
        return made;
    }();
    return headless.get();
}

void pixelProjection() {
    Mat4 ortho;
    matrixMode(kMatrixModeProjection);
    matrixLoadIdentity();
    matrixMultiply(mat4Orthographic(&ortho, 0, kWidth, 0, kHeight, -1024, 1024));
    matrixMode(kMatrixModeModelView);
    matrixLoadIdentity();
}

GETexture2D* smallTexture() {
    static const unsigned char pixels[4 * 4 * 4] = {255, 255, 255, 255};
    auto* texture = new GETexture2D();
    texture->initWithData(pixels, kGETexture2DPixelFormat_RGBA8888, 4, 4, GESize(4, 4));
    return texture;
}

float spriteX(int i, int frame) {
    return static_cast<float>((i * 7 + frame) % kWidth);
}

float spriteY(int i) {
    return static_cast<float>((i * 13) % kHeight);
}

// N sprites in one batch node, every one moved each frame so every quad is
// recomputed and uploaded, as in a running game.
class EngineScene {
public:
    explicit EngineScene(int count) : m_texture(smallTexture()) {
        m_batch = GESpriteBatchNode::createWithTexture(m_texture, static_cast<unsigned int>(count));
        m_batch->retain();
        for (int i = 0; i < count; ++i) {
            GESprite* sprite = GESprite::createWithTexture(m_texture);
            m_batch->addChild(sprite);
            m_sprites.push_back(sprite);
        }
        GEPoolManager::sharedPoolManager()->clearAllPools();
    }
    ~EngineScene() {
        m_batch->release();
        m_texture->release();
    }

    void frame(int frame) {
        for (std::size_t i = 0; i < m_sprites.size(); ++i) {
            m_sprites[i]->setPosition(GEPoint(spriteX(static_cast<int>(i), frame), spriteY(static_cast<int>(i))));
        }
        glClear(GL_COLOR_BUFFER_BIT);
        pixelProjection();
        m_batch->visit();
        glFinish();
    }

private:
    GETexture2D* m_texture;
    GESpriteBatchNode* m_batch;
    std::vector<GESprite*> m_sprites;
};

// The same quads written by hand: one buffer, one index buffer, one draw call.
class HandWrittenScene {
public:
    explicit HandWrittenScene(int count) : m_quads(static_cast<std::size_t>(count)), m_texture(smallTexture()) {
        std::vector<GLushort> indices;
        for (int i = 0; i < count; ++i) {
            const auto first = static_cast<GLushort>(i * 4);
            indices.insert(indices.end(), {first, static_cast<GLushort>(first + 1), static_cast<GLushort>(first + 2),
                                           static_cast<GLushort>(first + 3), static_cast<GLushort>(first + 2),
                                           static_cast<GLushort>(first + 1)});
        }
        glGenBuffers(2, m_buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_quads.size() * sizeof(V3F_C4B_T2F_Quad)), nullptr,
                     GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                     indices.data(), GL_STATIC_DRAW);
        m_program = GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTextureColor);
    }
    ~HandWrittenScene() {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDeleteBuffers(2, m_buffers);
        m_texture->release();
    }

    void frame(int frame) {
        const Color4B white = {255, 255, 255, 255};
        for (std::size_t i = 0; i < m_quads.size(); ++i) {
            const float x = spriteX(static_cast<int>(i), frame) - 2;
            const float y = spriteY(static_cast<int>(i)) - 2;
            V3F_C4B_T2F_Quad& q = m_quads[i];
            q.bl = {{x, y, 0}, white, {0, 1}};
            q.br = {{x + 4, y, 0}, white, {1, 1}};
            q.tl = {{x, y + 4, 0}, white, {0, 0}};
            q.tr = {{x + 4, y + 4, 0}, white, {1, 0}};
        }
        glClear(GL_COLOR_BUFFER_BIT);
        // The reset drops the matrix stacks too, so it must come before the
        // projection is set, or the quads are drawn with an identity MVP.
        glStateCacheInvalidate();
        pixelProjection();
        m_program->use();
        m_program->setModelViewProjectionUniform();
        glEnable(GL_BLEND);
        // The texture has no premultiplied alpha: the batch node blends so too.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, m_texture->getName());
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_quads.size() * sizeof(V3F_C4B_T2F_Quad)),
                        m_quads.data());
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24, reinterpret_cast<const void*>(12));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(16));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_quads.size() * 6), GL_UNSIGNED_SHORT, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glFinish();
        glStateCacheInvalidate();
    }

private:
    std::vector<V3F_C4B_T2F_Quad> m_quads;
    GETexture2D* m_texture;
    GLuint m_buffers[2] = {0, 0};
    GEGLProgram* m_program = nullptr;
};

template <typename Scene>
void drawFrames(benchmark::State& state) {
    if (view() == nullptr) {
        state.SkipWithError("no headless GL view");
        return;
    }
    Scene scene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        scene.frame(frame++);
    }
    state.SetLabel("time per frame");
}

void BM_EngineBatch(benchmark::State& state) {
    drawFrames<EngineScene>(state);
}

void BM_HandWrittenGL(benchmark::State& state) {
    drawFrames<HandWrittenScene>(state);
}

BENCHMARK(BM_EngineBatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandWrittenGL)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::vector<unsigned char> readPixels() {
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    if (!view()->readPixels(&pixels, &width, &height)) {
        pixels.clear();
    }
    return pixels;
}

// Both loops must draw the same picture, or the comparison means nothing.
template <typename Scene>
std::vector<unsigned char> pictureOf(Scene& scene, int frame) {
    scene.frame(frame);
    return readPixels();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Scene>
double microsecondsFor(Scene& scene, int firstFrame, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        scene.frame(firstFrame + i);
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / frames;
}

// The machine is shared: the two loops take turns in short runs, so a burst
// of outside load hits both alike, and the medians of the runs are compared.
void compare(int count) {
    constexpr int kRounds = 21;
    constexpr int kFramesPerRun = 10;
    EngineScene engine(count);
    HandWrittenScene handWritten(count);
    const bool samePicture = pictureOf(engine, 7) == pictureOf(handWritten, 7);
    for (int i = 0; i < kFramesPerRun; ++i) {
        engine.frame(i);
        handWritten.frame(i);
    }
    std::vector<double> engineRuns;
    std::vector<double> handWrittenRuns;
    for (int round = 0; round < kRounds; ++round) {
        engineRuns.push_back(microsecondsFor(engine, round * kFramesPerRun, kFramesPerRun));
        handWrittenRuns.push_back(microsecondsFor(handWritten, round * kFramesPerRun, kFramesPerRun));
    }
    const double engineTime = median(engineRuns);
    const double handWrittenTime = median(handWrittenRuns);
    std::printf("%5d sprites: engine %.1f us/frame, hand-written GL %.1f us/frame, ratio %.2f%s\n", count, engineTime,
                handWrittenTime, engineTime / handWrittenTime, samePicture ? "" : " (THE PICTURES DIFFER)");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (view() == nullptr) {
        return 1;
    }
    for (int count : {1000, 10000}) {
        compare(count);
    }
    GEShaderCache::purgeSharedShaderCache();
    return 0;
}
