/*
 * Checks the engine's GL shader programs on the headless context. Each row of kDefaultPrograms
 * names a program in the shader cache, the attributes it reads, and the two pixels it should draw
 * when a frame-sized quad samples a two-texel texture. The tests fetch programs with
 * programForKey, then link and inspect them, draw with drawFullFrameQuad and read uniforms back
 * from GL. Further tests cover skipped uploads of unchanged uniforms, the logs of failed compiles
 * and links, unknown default types, and a cache purge while another holder keeps a program.
 */
#include <string>

#include "engine/render/GEGLProgram.h"
#include "engine/render/GEShaders.h"
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;
using enginetest::RenderTest;
using enginetest::RGBA;

namespace {

struct DefaultProgramCase {
    const char* key;
    int type;
    unsigned int attribs;  // vertex attribute flags the program reads
    // Marks whether the program has a sampler uniform, which must then point at texture unit 0.
    bool usesTexture;
    // Expected pixels over the left (opaque) and right (transparent) texel.
    RGBA left;
    RGBA right;
};

// A clear colour unlike any expected shade, so a discarded fragment shows as kClear. The
// alpha-test row expects it on the right, where texel alpha 0 fails the test against 0.5.
constexpr RGBA kClear{10, 20, 30, 255};

// Vertex colour (0, 255, 255, 255); texels (255, 255, 0, 255) and
// (255, 255, 0, 0); u_color (255, 0, 255, 255); u_alpha_value 0.5.
const DefaultProgramCase kDefaultPrograms[] = {
    {"ShaderPositionTextureColor", 0, kGEVertexAttribFlag_PosColorTex, true, {0, 255, 0, 255}, {0, 255, 0, 0}},
    {"ShaderPositionTextureColorAlphaTest", 1, kGEVertexAttribFlag_PosColorTex, true, {0, 255, 0, 255}, kClear},
    {"ShaderPositionColor", 2, kGEVertexAttribFlag_Position | kGEVertexAttribFlag_Color, false, {0, 255, 255, 255},
     {0, 255, 255, 255}},
    {"ShaderPositionTexture", 3, kGEVertexAttribFlag_Position | kGEVertexAttribFlag_TexCoords, true,
     {255, 255, 0, 255}, {255, 255, 0, 0}},
    {"ShaderPositionTexture_uColor", 4, kGEVertexAttribFlag_Position | kGEVertexAttribFlag_TexCoords, true,
     {255, 0, 0, 255}, {255, 0, 0, 0}},
    {"ShaderPositionTextureA8Color", 5, kGEVertexAttribFlag_PosColorTex, true, {0, 255, 255, 255}, {0, 255, 255, 0}},
    {"ShaderPosition_uColor", 6, kGEVertexAttribFlag_Position, false, {255, 0, 255, 255}, {255, 0, 255, 255}},
};

// Allows one step per channel for rounding from float to bytes; for example 127 matches 128, but
// 126 does not.
bool near(const RGBA& a, const RGBA& b) {
    auto close = [](int x, int y) { return x - y <= 1 && y - x <= 1; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

class GLPrograms : public RenderTest {
protected:
    void TearDown() override {
        // Only the shading test makes a texture; the other tests leave the name at 0.
        if (texture != 0) {
            glStateCacheDeleteTexture(texture);
        }
        RenderTest::TearDown();
    }

    // Two texels, opaque yellow then fully transparent yellow.
    void makeTexture() {
        const unsigned char texels[8] = {255, 255, 0, 255, 255, 255, 0, 0};
        glGenTextures(1, &texture);
        glStateCacheBindTexture2D(texture);
        // Byte alignment makes the upload read the eight texel bytes tightly packed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        // Nearest filtering and edge clamping keep each half of the quad on a single texel, so the
        // opaque and transparent texels never mix.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // The whole frame as one quad, in pixel coordinates.
    void drawFullFrameQuad(GEGLProgram* program, unsigned int attribs) {
        const GLfloat w = enginetest::kHeadlessWidth;
        const GLfloat h = enginetest::kHeadlessHeight;
        // The strip corners are bottom-left, bottom-right, top-left and top-right. The texture
        // coordinates follow the same order, so u runs from 0 to 1 across the frame.
        const GLfloat positions[] = {0, 0, w, 0, 0, h, w, h};
        const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
        const GLubyte colours[] = {0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255};
        program->use();
        program->setModelViewProjectionUniform();
        // Only the attributes the program reads are enabled. The pointers below are set for all
        // three, and the ones for disabled attributes go unused.
        glStateCacheEnableVertexAttribs(attribs);
        glVertexAttribPointer(kGEVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, positions);
        glVertexAttribPointer(kGEVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colours);
        glVertexAttribPointer(kGEVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    static GLint uniformInt(GEGLProgram* program, const char* name) {
        GLint value = -1;
        glGetUniformiv(program->getProgram(), glGetUniformLocation(program->getProgram(), name), &value);
        return value;
    }

    static void uniformFloats(GEGLProgram* program, GLint location, GLfloat* out) {
        glGetUniformfv(program->getProgram(), location, out);
    }

    GLuint texture = 0;
};

}  // namespace

TEST_F(GLPrograms, EveryDefaultProgramLinksWithItsAttributesAndStandardUniforms) {
    GEShaderCache* cache = GEShaderCache::sharedShaderCache();
    for (const DefaultProgramCase& c : kDefaultPrograms) {
        SCOPED_TRACE(c.key);
        GEGLProgram* program = cache->programForKey(c.key);
        ASSERT_NE(program, nullptr);
        const GLuint name = program->getProgram();
        GLint linked = GL_FALSE;
        glGetProgramiv(name, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        // Both shaders are attached and, once linked, flagged for deletion.
        GLuint shaders[2] = {0, 0};
        GLsizei attached = 0;
        glGetAttachedShaders(name, 2, &attached, shaders);
        EXPECT_EQ(attached, 2);
        for (GLsizei i = 0; i < attached; ++i) {
            GLint deleted = GL_FALSE;
            glGetShaderiv(shaders[i], GL_DELETE_STATUS, &deleted);
            EXPECT_EQ(deleted, GL_TRUE);
        }

        // Attributes sit at fixed locations: position at 0, colour at 1 and texture coordinates at
        // 2. An attribute the program does not read has no location, which is -1.
        EXPECT_EQ(glGetAttribLocation(name, "a_position"), 0);
        EXPECT_EQ(glGetAttribLocation(name, "a_color"), (c.attribs & kGEVertexAttribFlag_Color) ? 1 : -1);
        EXPECT_EQ(glGetAttribLocation(name, "a_texCoord"), (c.attribs & kGEVertexAttribFlag_TexCoords) ? 2 : -1);
        // The location the program cached for the matrix must equal GL's own lookup.
        EXPECT_EQ(program->getUniformLocation(GEGLProgram::kUniformMVPMatrix), glGetUniformLocation(name, "u_MVPMatrix"));
        EXPECT_GE(program->getUniformLocation(GEGLProgram::kUniformMVPMatrix), 0);
        if (c.usesTexture) {
            EXPECT_GE(program->getUniformLocation(GEGLProgram::kUniformSampler), 0);
            EXPECT_EQ(uniformInt(program, "u_texture"), 0);
        }
    }
    // An unknown key and a null key both give null instead of a program.
    EXPECT_EQ(cache->programForKey("ShaderNoSuchProgram"), nullptr);
    EXPECT_EQ(cache->programForKey(nullptr), nullptr);
}

TEST_F(GLPrograms, EveryDefaultProgramShadesAsSpecified) {
    makeTexture();
    usePixelProjection();
    GEShaderCache* cache = GEShaderCache::sharedShaderCache();
    for (const DefaultProgramCase& c : kDefaultPrograms) {
        SCOPED_TRACE(c.key);
        // The frame is cleared for each row, so pixels left by the previous program cannot pass
        // for this one's.
        glClearColor(kClear.r / 255.0f, kClear.g / 255.0f, kClear.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        GEGLProgram* program = cache->programForKey(c.key);
        ASSERT_NE(program, nullptr);
        const GLuint name = program->getProgram();
        const GLfloat uColor[4] = {1, 0, 1, 1};
        program->use();
        // Each uniform is set only where the program has it; GL gives -1 for a name it does not
        // have.
        const GLint colourLocation = glGetUniformLocation(name, "u_color");
        if (colourLocation >= 0) {
            program->setUniformVec4Array(colourLocation, uColor, 1);
        }
        const GLint alphaLocation = glGetUniformLocation(name, "u_alpha_value");
        if (alphaLocation >= 0) {
            glUniform1f(alphaLocation, 0.5f);
        }
        const GLint pointSizeLocation = glGetUniformLocation(name, "u_pointSize");
        if (pointSizeLocation >= 0) {
            glUniform1f(pointSizeLocation, 1.0f);
        }
        drawFullFrameQuad(program, c.attribs);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // At a quarter of the width u is 0.25, inside the opaque texel; at three quarters u is
        // 0.75, inside the transparent one. For ShaderPositionTextureColor, the vertex colour (0,
        // 255, 255, 255) times the texel (255, 255, 0, 255) gives (0, 255, 0, 255), and the
        // transparent texel takes the alpha to 0.
        const RGBA left = pixelAt(enginetest::kHeadlessWidth / 4, enginetest::kHeadlessHeight / 2);
        const RGBA right = pixelAt(enginetest::kHeadlessWidth * 3 / 4, enginetest::kHeadlessHeight / 2);
        EXPECT_TRUE(near(left, c.left)) << "left " << left << " expected " << c.left;
        EXPECT_TRUE(near(right, c.right)) << "right " << right << " expected " << c.right;
    }
}

TEST_F(GLPrograms, PointSizeUniformSizesPoints) {
    usePixelProjection();
    GEGLProgram* program = GEShaderCache::sharedShaderCache()->programForKey(kGEShader_Position_uColor);
    ASSERT_NE(program, nullptr);
    const GLuint name = program->getProgram();
    const GLfloat red[4] = {1, 0, 0, 1};
    // A 5-pixel point centred at 20.5 covers pixels 18 to 22 in each direction. So (22, 18) is
    // inside, while (24, 20) and (20, 16) fall outside.
    const GLfloat point[2] = {20.5f, 20.5f};
    program->use();
    program->setModelViewProjectionUniform();
    program->setUniformVec4Array(glGetUniformLocation(name, "u_color"), red, 1);
    glUniform1f(glGetUniformLocation(name, "u_pointSize"), 5.0f);
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_Position);
    glVertexAttribPointer(kGEVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, point);
    glDrawArrays(GL_POINTS, 0, 1);
    EXPECT_EQ(pixelAt(20, 20), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(22, 18), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(24, 20), (RGBA{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(20, 16), (RGBA{0, 0, 0, 255}));
}

TEST_F(GLPrograms, ModelViewProjectionUniformIsProjectionTimesModelView) {
    GEGLProgram* program = GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionColor);
    ASSERT_NE(program, nullptr);
    Mat4 projection, modelView, expected;
    // Projection and model-view are loaded into their matrix stacks, and
    // setModelViewProjectionUniform reads them from there. The result is checked against
    // mat4Multiply of the two matrices.
    mat4Orthographic(&projection, 0, 100, 0, 50, -1, 1);
    mat4Translation(&modelView, 10, 20, 0);
    matrixMode(kMatrixModeProjection);
    matrixLoadIdentity();
    matrixMultiply(&projection);
    matrixMode(kMatrixModeModelView);
    matrixLoadIdentity();
    matrixMultiply(&modelView);
    mat4Multiply(&expected, &projection, &modelView);

    program->use();
    program->setModelViewProjectionUniform();
    GLfloat sent[16];
    uniformFloats(program, program->getUniformLocation(GEGLProgram::kUniformMVPMatrix), sent);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(sent[i], expected.mat[i]) << "element " << i;
    }
}

TEST_F(GLPrograms, UnchangedUniformValuesAreNotSentAgain) {
    GEGLProgram* program = GEShaderCache::sharedShaderCache()->programForKey(kGEShader_Position_uColor);
    ASSERT_NE(program, nullptr);
    program->use();
    // getUniformLocation gives the standard location the program cached, while u_color is looked
    // up from GL.
    const GLint mvp = program->getUniformLocation(GEGLProgram::kUniformMVPMatrix);
    const GLint colour = glGetUniformLocation(program->getProgram(), "u_color");
    Mat4 a, b;
    mat4Translation(&a, 1, 2, 3);
    mat4Translation(&b, 4, 5, 6);
    const GLfloat green[4] = {0, 1, 0, 1};
    const GLfloat blue[4] = {0, 0, 1, 1};
    GLfloat read[16];

    program->setUniformMat4Array(mvp, a.mat, 1);
    uniformFloats(program, mvp, read);
    // Element 12 holds the x translation: 1 for matrix a and 4 for matrix b.
    EXPECT_FLOAT_EQ(read[12], 1);
    // Overwritten behind the program's back: the same value again is skipped...
    glUniformMatrix4fv(mvp, 1, GL_FALSE, b.mat);
    // The program's cache still holds a, so this call sends nothing and GL keeps b.
    program->setUniformMat4Array(mvp, a.mat, 1);
    uniformFloats(program, mvp, read);
    EXPECT_FLOAT_EQ(read[12], 4) << "an unchanged matrix was sent again";
    // ...and a different one is sent.
    program->setUniformMat4Array(mvp, b.mat, 1);
    // Sending b first moves the cache to b. Then a, written behind the program's back, differs
    // from the cache and is sent.
    glUniformMatrix4fv(mvp, 1, GL_FALSE, a.mat);
    program->setUniformMat4Array(mvp, a.mat, 1);
    uniformFloats(program, mvp, read);
    EXPECT_FLOAT_EQ(read[12], 1);

    program->setUniformVec4Array(colour, green, 1);
    // The same check for a vector: blue, written directly, stays because green matches the cache,
    // so element 2 (blue) reads 1.
    glUniform4fv(colour, 1, blue);
    program->setUniformVec4Array(colour, green, 1);
    uniformFloats(program, colour, read);
    EXPECT_FLOAT_EQ(read[2], 1) << "an unchanged colour was sent again";
    program->setUniformVec4Array(colour, blue, 1);
    program->setUniformVec4Array(colour, green, 1);
    uniformFloats(program, colour, read);
    // This time green differed from the cached blue and was sent, so element 1 reads 1.
    EXPECT_FLOAT_EQ(read[1], 1);
}

TEST_F(GLPrograms, UniformCacheReportsChangesByteForByte) {
    // A program with no GL object still keeps the uniform cache, keyed by any location, even -1.
    GEGLProgram program;
    const int one = 1;
    const int two = 2;
    const double wide = 1.0;
    // true means the bytes were new or changed and would be sent; false means they match the
    // stored copy.
    EXPECT_TRUE(program.updateUniformCache(-1, &one, sizeof(one)));
    EXPECT_FALSE(program.updateUniformCache(-1, &one, sizeof(one)));
    EXPECT_TRUE(program.updateUniformCache(-1, &two, sizeof(two)));
    EXPECT_FALSE(program.updateUniformCache(-1, &two, sizeof(two)));
    EXPECT_TRUE(program.updateUniformCache(7, &two, sizeof(two))) << "locations are cached apart";
    // A value of another size replaces the stored copy instead of being compared past its end.
    EXPECT_TRUE(program.updateUniformCache(7, &wide, sizeof(wide)));
    EXPECT_FALSE(program.updateUniformCache(7, &wide, sizeof(wide)));
}

TEST_F(GLPrograms, FailedCompileAndLinkAreLoggedWithGLsInfoLog) {
    GEGLProgram* program = new GEGLProgram();
    testing::internal::CaptureStdout();
    // Loading succeeds even with a fragment shader that does not compile; the failure shows up in
    // the log and then at link.
    EXPECT_TRUE(program->initWithShaderSources(kGEShader_Position_uColor_vert, "void main() { not_a_function(); }"));
    program->bindAttributeLocation("a_position", kGEVertexAttrib_Position);
    EXPECT_FALSE(program->link());
    program->locateStandardUniforms();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Engine: failed to compile fragment shader"), std::string::npos) << log;
    // GL's own info log is printed, so the name of the undefined function appears in the output.
    EXPECT_NE(log.find("not_a_function"), std::string::npos) << "GL's info log is missing: " << log;
    EXPECT_NE(log.find("Engine: failed to link program"), std::string::npos) << log;
    program->release();
}

TEST_F(GLPrograms, NullFragmentSourceAttachesTheVertexShaderOnly) {
    GEGLProgram* program = new GEGLProgram();
    testing::internal::CaptureStdout();
    // A null fragment source loads only the vertex shader.
    program->initWithShaderSources(kGEShader_Position_uColor_vert, nullptr);
    GLint attached = -1;
    glGetProgramiv(program->getProgram(), GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(attached, 1);
    // GL ES cannot link a program without a fragment stage; that is reported, not hidden.
    EXPECT_FALSE(program->link());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Engine: failed to link program"), std::string::npos) << log;
    program->release();
}

TEST_F(GLPrograms, UnknownDefaultTypeLeavesTheProgramUntouched) {
    GEShaderCache* cache = GEShaderCache::sharedShaderCache();
    GEGLProgram* program = new GEGLProgram();
    // Types outside the defaults, here 7 and -1, leave the program without a GL object, so its
    // name stays 0.
    cache->loadDefaultShader(program, 7);
    cache->loadDefaultShader(program, -1);
    EXPECT_EQ(program->getProgram(), 0u);
    program->release();
}

TEST_F(GLPrograms, PurgeReleasesTheProgramsAndTheNextUseBuildsThemAgain) {
    GEGLProgram* kept = GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionColor);
    ASSERT_NE(kept, nullptr);
    kept->retain();
    // There are two references: the cache's, and the one just taken.
    EXPECT_EQ(kept->retainCount(), 2u);
    const GLuint keptName = kept->getProgram();
    GEShaderCache::purgeSharedShaderCache();
    // A node's reference keeps its program alive and usable.
    EXPECT_EQ(kept->retainCount(), 1u);
    EXPECT_EQ(glIsProgram(keptName), GL_TRUE);
    GEGLProgram* rebuilt = GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionColor);
    ASSERT_NE(rebuilt, nullptr);
    // The cache builds a new object with a new GL name.
    EXPECT_NE(rebuilt, kept);
    EXPECT_NE(rebuilt->getProgram(), keptName);
    // The program is made current before its last release, so GL only flags it for deletion.
    // Unbinding with glUseProgram(0) completes the deletion, which glIsProgram then shows.
    kept->use();
    kept->release();
    glUseProgram(0);
    EXPECT_EQ(glIsProgram(keptName), GL_FALSE);
}
