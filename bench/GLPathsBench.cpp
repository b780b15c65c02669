// How the driver takes the same moving quads handed over in different ways:
// buffer fill strategy, vertex layout, index buffer, shader. Every variant
// draws the same picture; its frame time is printed beside the first one's.
//
// Usage: gl_paths_bench [count] [sprite size] [width] [height] [fbo|bgra|pbuffer]
// (the target: the headless view's RGBA framebuffer object, a BGRA texture
// as the framebuffer, or an EGL pbuffer surface).
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GEGeometry.h"
#include "engine/platform/linux/EAGLView.h"

using namespace engine;

namespace {

// Defaults that main overwrites from its arguments. The projection, sprite positions and read-back
// all use these values.
int g_width = 960;
int g_height = 640;
int g_size = 16;
// Six offsets into a quad's four vertices, making the triangles (0, 1, 2) and (3, 2, 1), the same
// split as the engine's hand-written quads.
int g_pattern[6] = {0, 1, 2, 3, 2, 1};

// Takes a vec4 position even though layouts supply two or three components. GL fills a missing z
// with 0 and a missing w with 1, so every layout lands at the same place.
const char* const kVertex3 = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// With the white vertex colour that every corner writes, the product leaves each texel's value
// unchanged.
const char* const kFragment = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// A failed compile prints the info log to stderr, and the shader name is returned either way.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader: %s\n", log);
    }
    return shader;
}

// Attribute locations are bound before linking, because glBindAttribLocation only takes effect at
// link time. The locations 0, 1 and 2 match those that attribs<V> enables. The program is left in
// use, which glUniform needs.
GLuint program(const char* vertex, const char* fragment) {
    GLuint p = glCreateProgram();
    glAttachShader(p, compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(p, compile(GL_FRAGMENT_SHADER, fragment));
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_color");
    glBindAttribLocation(p, 2, "a_texCoord");
    glLinkProgram(p);
    glUseProgram(p);
    // A column-major orthographic matrix: x' = 2x/width - 1, y' = 2y/height - 1, z' = -z/1024.
    // With width 960, x = 0 maps to -1 and x = 960 maps to 1.
    float ortho[16] = {2.0f / static_cast<float>(g_width), 0, 0, 0, 0, 2.0f / static_cast<float>(g_height), 0, 0, 0, 0,
                       -1.0f / 1024, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(p, "u_MVPMatrix"), 1, GL_FALSE, ortho);
    glUniform1i(glGetUniformLocation(p, "u_texture"), 0);
    return p;
}

// 12 bytes of position, 4 colour bytes at offset 12 and texture coordinates at offset 16, 24 bytes
// in all.
struct V24 {
    float x, y, z;
    unsigned char c[4];
    float u, v;
};
// 8 bytes of position, colour at offset 8 and texture coordinates at offset 12, 20 bytes in all.
struct V20 {
    float x, y;
    unsigned char c[4];
    float u, v;
};
// Texture coordinates are normalised shorts at offset 12, making 16 bytes.
struct V16 {
    float x, y;
    unsigned char c[4];
    unsigned short u, v;
};

// Sprites move one pixel right per frame and wrap at the width. For example, i = 3 at frame 5
// gives x = 26.
float spriteX(int i, int frame) { return static_cast<float>((i * 7 + frame) % g_width); }
float spriteY(int i) { return static_cast<float>((i * 13) % g_height); }

// Declared only; each layout has its own specialisation below, so an unsupported layout fails to
// link.
template <typename V>
void corner(V& v, float x, float y, float u, float t);
template <>
void corner(V24& v, float x, float y, float u, float t) {
    v = {x, y, 0, {255, 255, 255, 255}, u, t};
}
template <>
void corner(V20& v, float x, float y, float u, float t) {
    v = {x, y, {255, 255, 255, 255}, u, t};
}
template <>
void corner(V16& v, float x, float y, float u, float t) {
    // 1.0 becomes 65535, which the normalised attribute reads back as exactly 1.0.
    v = {x, y, {255, 255, 255, 255}, static_cast<unsigned short>(u * 65535), static_cast<unsigned short>(t * 65535)};
}

// base is null when a buffer is bound, so the pointers are byte offsets into it, or the vector's
// address for client arrays. The layout is chosen by sizeof(V), which relies on the three structs
// having different sizes.
template <typename V>
void attribs(const unsigned char* base) {
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    if constexpr (sizeof(V) == 24) {
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, base);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24, base + 12);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 24, base + 16);
    } else if constexpr (sizeof(V) == 20) {
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 20, base);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 20, base + 8);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 20, base + 12);
    } else {
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, base);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 16, base + 8);
        glVertexAttribPointer(2, 2, GL_UNSIGNED_SHORT, GL_TRUE, 16, base + 12);
    }
}

// SubData rewrites the existing storage, Orphan re-specifies the storage before rewriting it, Data
// uploads anew with GL_STREAM_DRAW, and Client draws straight from the vertex vector.
enum class Fill { SubData, Orphan, Data, Client };
enum class Shape { Indexed, Triangles };
// Read by the Variant constructor, so it must be set before each Variant is built. 0 means one
// draw call.
int g_chunk = 0;

template <typename V>
class Variant {
public:
    Variant(int count, Fill fill, Shape shape, GLuint prog)
        : m_count(count), m_fill(fill), m_shape(shape), m_program(prog), m_chunk(g_chunk) {
        // The Triangles shape spends six vertices per quad because it has no index buffer. The
        // indices are built for both shapes.
        const int perQuad = shape == Shape::Indexed ? 4 : 6;
        m_vertices.resize(static_cast<std::size_t>(count * perQuad));
        for (int i = 0; i < count; ++i) {
            const auto f = static_cast<GLushort>(i * 4);
            for (int k : g_pattern) {
                m_indices.push_back(static_cast<GLushort>(f + k));
            }
        }
        // The vertex buffer gets storage only. The index buffer gets its final contents, since the
        // pattern never changes.
        glGenBuffers(2, m_buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(V)), nullptr,
                     GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * 2), m_indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

    void frame(int frame) {
        const auto s = static_cast<float>(g_size);
        const float h = s / 2;
        for (int i = 0; i < m_count; ++i) {
            const float x = spriteX(i, frame) - h;
            const float y = spriteY(i) - h;
            if (m_shape == Shape::Indexed) {
                V* q = &m_vertices[static_cast<std::size_t>(i * 4)];
                corner(q[0], x, y + s, 0, 0);
                corner(q[1], x, y, 0, 1);
                corner(q[2], x + s, y + s, 1, 0);
                corner(q[3], x + s, y, 1, 1);
            } else {
                V* q = &m_vertices[static_cast<std::size_t>(i * 6)];
                corner(q[0], x, y + s, 0, 0);
                corner(q[1], x, y, 0, 1);
                corner(q[2], x + s, y + s, 1, 0);
                corner(q[3], x + s, y, 1, 1);
                // Copying tr and bl reproduces g_pattern's second triangle (br, tr, bl) without
                // indices.
                q[4] = q[2];
                q[5] = q[1];
            }
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(m_program);
        const auto bytes = static_cast<GLsizeiptr>(m_vertices.size() * sizeof(V));
        const unsigned char* base = nullptr;
        switch (m_fill) {
            case Fill::SubData:
                glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
                glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_vertices.data());
                break;
            case Fill::Orphan:
                glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
                // Storage is re-specified with no data before the fill.
                glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
                glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_vertices.data());
                break;
            case Fill::Data:
                glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
                glBufferData(GL_ARRAY_BUFFER, bytes, m_vertices.data(), GL_STREAM_DRAW);
                break;
            case Fill::Client:
                // Unbinding the array buffer makes the attribute pointers client addresses.
                glBindBuffer(GL_ARRAY_BUFFER, 0);
                base = reinterpret_cast<const unsigned char*>(m_vertices.data());
                break;
        }
        attribs<V>(base);
        if (m_shape == Shape::Indexed) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
            if (m_chunk > 0) {
                for (int first = 0; first < m_count; first += m_chunk) {
                    const int n = std::min(m_chunk, m_count - first);
                    // Each quad has six 2-byte indices, so a chunk starting at quad `first` begins
                    // at byte first * 12. For example, with chunk 4096 and count 10000, the draws
                    // are 4096, 4096 and 1808 quads, and the last starts at byte 98304.
                    glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * 12));
                }
            } else {
                glDrawElements(GL_TRIANGLES, m_count * 6, GL_UNSIGNED_SHORT, nullptr);
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        } else {
            glDrawArrays(GL_TRIANGLES, 0, m_count * 6);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // Waits for the GPU, so the caller's clock includes the driver's and the GPU's work.
        glFinish();
    }

private:
    int m_count;
    Fill m_fill;
    Shape m_shape;
    GLuint m_program;
    int m_chunk;
    std::vector<V> m_vertices;
    std::vector<GLushort> m_indices;
    GLuint m_buffers[2] = {0, 0};
};

// Reads whichever framebuffer is bound, so the BGRA target is read back as RGBA as well.
std::vector<unsigned char> pixels() {
    std::vector<unsigned char> out(static_cast<std::size_t>(g_width * g_height * 4));
    glReadPixels(0, 0, g_width, g_height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// v is taken by value, so sorting leaves the caller's times unchanged. For an even count, it
// returns the upper middle value. With 15 rounds, it returns index 7.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // Arguments go through atoi, so unparsable text becomes 0.
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    g_size = argc > 2 ? std::atoi(argv[2]) : 16;
    g_width = argc > 3 ? std::atoi(argv[3]) : 960;
    g_height = argc > 4 ? std::atoi(argv[4]) : 640;
    const char* target = argc > 5 ? argv[5] : "fbo";

    unsetenv("DISPLAY");
    std::unique_ptr<EAGLView> view;
    if (std::strcmp(target, "pbuffer") == 0) {
        // The pbuffer path bypasses the engine's view, making its own surfaceless display, context
        // and pbuffer surface.
        auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        eglInitialize(display, nullptr, nullptr);
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint n = 0;
        eglChooseConfig(display, attributes, &config, 1, &n);
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        const EGLint size[] = {EGL_WIDTH, g_width, EGL_HEIGHT, g_height, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, size);
        if (surface == EGL_NO_SURFACE || !eglMakeCurrent(display, surface, surface, context)) {
            std::printf("no pbuffer\n");
            return 1;
        }
    } else {
        view = EAGLView::viewWithFrame(GERect(0, 0, static_cast<float>(g_width), static_cast<float>(g_height)),
                                       kEAGLColorFormatRGBA8, 0);
        if (view == nullptr) {
            return 1;
        }
        view->makeCurrent();
        // Renders into a BGRA texture through a new framebuffer object. The printed status is the
        // completeness value in hex.
        if (std::strcmp(target, "bgra") == 0) {
            GLuint colour = 0;
            glGenTextures(1, &colour);
            glBindTexture(GL_TEXTURE_2D, colour);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, g_width, g_height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
            GLuint fbo = 0;
            glGenFramebuffers(1, &fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
            std::printf("bgra fbo status %x\n", glCheckFramebufferStatus(GL_FRAMEBUFFER));
        }
    }
    // Set after the target is chosen, so it covers the surface in use.
    glViewport(0, 0, g_width, g_height);
    std::printf("%s, %d sprites %dx%d in %dx%d\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), count,
                g_size, g_size, g_width, g_height);

    std::vector<unsigned char> texels(static_cast<std::size_t>(g_size * g_size * 4));
    for (int i = 0; i < g_size * g_size; ++i) {
        texels[static_cast<std::size_t>(i * 4)] = static_cast<unsigned char>(i * 37);
        texels[static_cast<std::size_t>(i * 4 + 1)] = static_cast<unsigned char>(i * 11);
        texels[static_cast<std::size_t>(i * 4 + 2)] = 200;
        texels[static_cast<std::size_t>(i * 4 + 3)] = static_cast<unsigned char>(128 + (i % 128));
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Nearest filtering and clamped edges make each pixel take a single texel, which keeps the
    // byte comparison between variants meaningful.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, g_size, g_size, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Blending is enabled once for the whole run, and every variant draws with it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const GLuint prog = program(kVertex3, kFragment);

    struct Named {
        std::string name;
        std::function<void(int)> frame;
    };
    std::vector<Named> variants;
    // Each variant lives in one shared object, so copies of the std::function keep calling the
    // same instance and its buffers.
    auto add = [&](const char* name, auto variant) {
        auto shared = std::make_shared<decltype(variant)>(std::move(variant));
        variants.push_back({name, [shared](int f) { shared->frame(f); }});
    };
    add("24B indexed, buffer sub data", Variant<V24>(count, Fill::SubData, Shape::Indexed, prog));
    // g_chunk is set before each construction, since the constructor copies it. The names stay in
    // a static vector.
    for (int chunk : {4096, 1024, 256}) {
        g_chunk = chunk;
        static std::vector<std::string> names;
        names.push_back("24B sub data, draws of " + std::to_string(chunk));
        add(names.back().c_str(), Variant<V24>(count, Fill::SubData, Shape::Indexed, prog));
    }
    // Reset so the remaining variants draw in one call.
    g_chunk = 0;
    add("24B indexed, client arrays", Variant<V24>(count, Fill::Client, Shape::Indexed, prog));
    add("20B indexed, buffer sub data", Variant<V20>(count, Fill::SubData, Shape::Indexed, prog));
    add("16B indexed, buffer sub data", Variant<V16>(count, Fill::SubData, Shape::Indexed, prog));
    // Each variant draws frame 5 and is read back. Any picture that differs from the first
    // variant's is reported.
    std::vector<unsigned char> first;
    for (auto& v : variants) {
        v.frame(5);
        auto p = pixels();
        if (first.empty()) {
            first = p;
        } else if (p != first) {
            std::printf("  %s draws another picture\n", v.name.c_str());
        }
    }
    const int rounds = 15;
    // Keeps each timed run at roughly 20,000 quads and at least 3 frames. For example, count 10000
    // gives 2, raised to 3.
    const int frames = std::max(3, 20000 / count);
    std::vector<std::vector<double>> times(variants.size());
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t k = 0; k < variants.size(); ++k) {
            // Each round starts with a different variant, so slow drift in the machine is spread
            // over all of them.
            const std::size_t i = (k + static_cast<std::size_t>(r)) % variants.size();
            const auto start = std::chrono::steady_clock::now();
            for (int f = 0; f < frames; ++f) {
                variants[i].frame(r * frames + f);
            }
            const std::chrono::duration<double, std::micro> d = std::chrono::steady_clock::now() - start;
            // Microseconds per frame for this round.
            times[i].push_back(d.count() / frames);
        }
    }
    // Ratios are taken against the first variant's median, so the first line always prints 1.00.
    const double base = median(times[0]);
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const double m = median(times[i]);
        std::printf("%-34s %9.1f us  %.2f\n", variants[i].name.c_str(), m, m / base);
    }
    return 0;
}
