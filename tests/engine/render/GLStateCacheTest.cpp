/*
 * Checks that the glStateCache wrappers remember the last program, 2D texture binding, blend pair,
 * blend bit and vertex-attribute mask they sent to GL, and skip any request that matches what they
 * remember. The fixture creates real textures and linked programs and lists their names, and
 * TearDown deletes whatever is still listed before the base teardown runs. A test that deletes a
 * name through the cache takes it off the list first. Each test changes GL directly, then shows
 * that a request matching the cache leaves GL untouched, while a differing value or an
 * invalidation reaches GL.
 */
#include "tests/engine/render/RenderTestFixture.h"

using namespace engine;
using enginetest::RenderTest;

namespace {

// Each test changes GL behind the cache's back; a request the cache thinks it
// already made must then leave GL as it is, which shows the call was skipped.
class GLStateCache : public RenderTest {
protected:
    // Only a name is generated here. It is listed so that TearDown deletes it even if the test
    // stops early.
    GLuint makeTexture() {
        GLuint name = 0;
        glGenTextures(1, &name);
        textures.push_back(name);
        return name;
    }

    // A linked program: GL refuses to make any other kind current.
    GLuint makeProgram() {
        const char* vertex = "attribute vec4 p; void main() { gl_Position = p; }";
        const char* fragment = "void main() { gl_FragColor = vec4(1.0); }";
        const GLuint name = glCreateProgram();
        const GLenum types[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
        const char* sources[2] = {vertex, fragment};
        for (int i = 0; i < 2; ++i) {
            const GLuint shader = glCreateShader(types[i]);
            glShaderSource(shader, 1, &sources[i], nullptr);
            glCompileShader(shader);
            glAttachShader(name, shader);
            // Deleting right after attaching only flags the shader. GL keeps it while it stays
            // attached, so the link below still sees both stages.
            glDeleteShader(shader);
        }
        glLinkProgram(name);
        GLint linked = 0;
        glGetProgramiv(name, GL_LINK_STATUS, &linked);
        // EXPECT rather than ASSERT, so a failed link is reported but the name is still listed and
        // returned for TearDown.
        EXPECT_EQ(linked, GL_TRUE);
        programs.push_back(name);
        return name;
    }

    void TearDown() override {
        // A single call deletes every listed texture. An empty list passes a count of zero.
        glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
        for (GLuint program : programs) {
            glDeleteProgram(program);
        }
        // The GL objects above are deleted before the base class's own teardown runs.
        RenderTest::TearDown();
    }

    std::vector<GLuint> textures;
    std::vector<GLuint> programs;
};

}  // namespace

TEST_F(GLStateCache, UseProgramSkipsTheRememberedProgram) {
    const GLuint a = makeProgram();
    const GLuint b = makeProgram();
    glStateCacheUseProgram(a);
    EXPECT_EQ(integerState(GL_CURRENT_PROGRAM), static_cast<GLint>(a));
    // GL no longer has a current program, but the cache still remembers a.
    glUseProgram(0);
    glStateCacheUseProgram(a);
    EXPECT_EQ(integerState(GL_CURRENT_PROGRAM), 0) << "the same program reached GL again";
    // A different name is not skipped, even though GL's real state already differs from what the
    // cache remembers.
    glStateCacheUseProgram(b);
    EXPECT_EQ(integerState(GL_CURRENT_PROGRAM), static_cast<GLint>(b));
}

TEST_F(GLStateCache, InvalidateMakesTheNextRequestReachGL) {
    const GLuint a = makeProgram();
    glStateCacheUseProgram(a);
    glUseProgram(0);
    // Invalidating drops the remembered program, so the repeated request for a reaches GL.
    glStateCacheInvalidate();
    glStateCacheUseProgram(a);
    EXPECT_EQ(integerState(GL_CURRENT_PROGRAM), static_cast<GLint>(a));
}

TEST_F(GLStateCache, DeleteProgramDeletesEvenTheCurrentOne) {
    const GLuint a = makeProgram();
    glStateCacheUseProgram(a);
    glStateCacheDeleteProgram(a);
    // The test deleted the program itself, so TearDown must not delete it again.
    programs.clear();
    // A program deleted while current is only flagged. Making no program current lets GL finish
    // the delete, so glIsProgram then reports false.
    glUseProgram(0);
    EXPECT_EQ(glIsProgram(a), GL_FALSE);
}

TEST_F(GLStateCache, BindTextureSkipsTheRememberedTexture) {
    const GLuint a = makeTexture();
    const GLuint b = makeTexture();
    glStateCacheBindTexture2D(a);
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(a));
    glBindTexture(GL_TEXTURE_2D, 0);
    glStateCacheBindTexture2D(a);
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), 0);
    glStateCacheBindTexture2D(b);
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(b));
    // The cached binds leave texture unit 0 active.
    EXPECT_EQ(integerState(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
}

TEST_F(GLStateCache, DeletingTheBoundTextureForgetsTheBinding) {
    const GLuint a = makeTexture();
    glStateCacheBindTexture2D(a);
    glStateCacheDeleteTexture(a);
    textures.clear();
    EXPECT_EQ(glIsTexture(a), GL_FALSE);
    // GL drops a deleted texture from its binding point, so the binding reads 0.
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), 0);
    // The same name again (as GL may hand it out anew) must reach GL.
    glStateCacheBindTexture2D(a);
    // Binding the deleted name creates a texture again, so it is listed for TearDown once more.
    textures.push_back(a);
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), static_cast<GLint>(a));
}

TEST_F(GLStateCache, DeletingAnotherTextureKeepsTheBindingRemembered) {
    const GLuint bound = makeTexture();
    const GLuint other = makeTexture();
    glStateCacheBindTexture2D(bound);
    glStateCacheDeleteTexture(other);
    // other was the last name listed, and the test deleted it.
    textures.pop_back();
    glBindTexture(GL_TEXTURE_2D, 0);
    // Deleting a different name must not clear the remembered binding, so this request is skipped.
    glStateCacheBindTexture2D(bound);
    EXPECT_EQ(integerState(GL_TEXTURE_BINDING_2D), 0);
}

TEST_F(GLStateCache, BlendFuncSkipsTheRememberedPair) {
    glStateCacheBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(integerState(GL_BLEND_SRC_RGB), GL_ONE);
    EXPECT_EQ(integerState(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    glBlendFunc(GL_ZERO, GL_ZERO);
    glStateCacheBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(integerState(GL_BLEND_SRC_RGB), GL_ZERO);
    // Either half changing reaches GL.
    glStateCacheBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(integerState(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(integerState(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    glStateCacheBlendFunc(GL_SRC_ALPHA, GL_ONE);
    EXPECT_EQ(integerState(GL_BLEND_DST_RGB), GL_ONE);
}

TEST_F(GLStateCache, EnableActsOnTheBlendBitOnly) {
    glStateCacheEnable(kGEGLServerState_AlphaBlend);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glDisable(GL_BLEND);
    glStateCacheEnable(kGEGLServerState_AlphaBlend);
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending was enabled twice";
    glEnable(GL_BLEND);
    // The cache still thinks blending is on after the first call, so 0 differs and the disable
    // reaches GL.
    glStateCacheEnable(0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // Other bits are neither acted on nor stored.
    glStateCacheEnable(1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The cache holds the blend bit off, so this request turns blending on; the extra bit changes
    // nothing.
    glStateCacheEnable(kGEGLServerState_AlphaBlend | 1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(GLStateCache, VertexAttribsChangeOnlyTheArraysThatDiffer) {
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_Position);
    EXPECT_TRUE(attribEnabled(0));
    EXPECT_FALSE(attribEnabled(1));
    EXPECT_FALSE(attribEnabled(2));
    // Array 0 is switched off behind the cache: (7) must enable 1 and 2 only.
    glDisableVertexAttribArray(0);
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_PosColorTex);
    EXPECT_FALSE(attribEnabled(0));
    EXPECT_TRUE(attribEnabled(1));
    EXPECT_TRUE(attribEnabled(2));
    glEnableVertexAttribArray(0);
    // The cache remembers all three arrays as on, so None disables 0, 1 and 2. That includes array
    // 0, which was re-enabled behind the cache.
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_None);
    EXPECT_FALSE(attribEnabled(0));
    EXPECT_FALSE(attribEnabled(1));
    EXPECT_FALSE(attribEnabled(2));
    // Starting from None, only arrays 1 and 2 differ and get enabled.
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_Color | kGEVertexAttribFlag_TexCoords);
    EXPECT_FALSE(attribEnabled(0));
    EXPECT_TRUE(attribEnabled(1));
    EXPECT_TRUE(attribEnabled(2));
}

TEST_F(GLStateCache, InvalidateResetsTheMatrixStacks) {
    matrixTranslate(8, 0, 0);
    // After the push the stack holds the translated matrix twice. Invalidation must leave a top
    // whose mat[12] reads 0.
    matrixPush();
    glStateCacheInvalidate();
    Mat4 top;
    matrixGet(kMatrixModeModelView, &top);
    EXPECT_FLOAT_EQ(top.mat[12], 0.0f);
}
