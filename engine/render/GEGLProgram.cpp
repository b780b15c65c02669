/*
 * Builds a GL program from shader sources, links it and finds its model-view-projection and
 * sampler uniform locations. Uniform values are sent only when their bytes differ from the last
 * send to that location. Using and deleting the program goes through the GL state cache, so its
 * record of the current program stays correct. beginNodeDraw ties all of this to node drawing: it
 * flushes queued quads, sets the node's server state, makes the program current and sends the
 * matrix.
 */
#include "engine/render/GEGLProgram.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/GEMatrixStack.h"
#include "engine/core/GENode.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/QuadBatch.h"

namespace engine {

namespace {

std::string shaderInfoLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) {
        return std::string();
    }
    // GL's reported length counts the terminating null. The buffer is sized to that length and
    // then cut to the characters actually written, or to empty when none were.
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    glGetShaderInfoLog(shader, length, &written, &log[0]);
    log.resize(static_cast<size_t>(written > 0 ? written : 0));
    return log;
}

std::string programInfoLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) {
        return std::string();
    }
    std::string log(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    glGetProgramInfoLog(program, length, &written, &log[0]);
    log.resize(static_cast<size_t>(written > 0 ? written : 0));
    return log;
}

}  // namespace

GEGLProgram::GEGLProgram() : m_program(0), m_vertShader(0), m_fragShader(0), m_uniforms{0, 0} {
    // Each construction hands GENode a function that gives a program back as a GEObject.
    GENode::setProgramObjectFunction([](GEGLProgram* program) -> GEObject* { return program; });
}

GEGLProgram::~GEGLProgram() {
    if (m_program != 0) {
        // Deleting through the cache also forgets the program if it was the current one, so a
        // later program given the same name is bound again.
        glStateCacheDeleteProgram(m_program);
    }
}

bool GEGLProgram::initWithShaderSources(const GLchar* vertexSource, const GLchar* fragmentSource) {
    m_program = glCreateProgram();
    m_vertShader = 0;
    m_fragShader = 0;
    if (vertexSource != nullptr) {
        compileShader(&m_vertShader, GL_VERTEX_SHADER, vertexSource);
    }
    if (fragmentSource != nullptr) {
        compileShader(&m_fragShader, GL_FRAGMENT_SHADER, fragmentSource);
    }
    if (m_vertShader != 0) {
        glAttachShader(m_program, m_vertShader);
    }
    if (m_fragShader != 0) {
        glAttachShader(m_program, m_fragShader);
    }
    // The cached uniform bytes belong to the previous program's locations, so they are dropped.
    m_uniformCache.clear();
    return true;
}

bool GEGLProgram::compileShader(GLuint* shader, GLenum type, const GLchar* source) {
    // A null source returns false and leaves *shader untouched.
    if (source == nullptr) {
        return false;
    }
    *shader = glCreateShader(type);
    glShaderSource(*shader, 1, &source, nullptr);
    glCompileShader(*shader);
    GLint status = 0;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        GELog("failed to compile %s shader:\n%s",
                     type == GL_VERTEX_SHADER ? "vertex" : "fragment", shaderInfoLog(*shader).c_str());
    }
    return status == GL_TRUE;
}

void GEGLProgram::bindAttributeLocation(const char* attributeName, GLuint index) {
    glBindAttribLocation(m_program, index, attributeName);
}

bool GEGLProgram::link() {
    glLinkProgram(m_program);
    // The shaders are still attached, so GL keeps them until the program itself is deleted.
    // Zeroing the fields keeps a second link from deleting them again.
    if (m_vertShader != 0) {
        glDeleteShader(m_vertShader);
    }
    if (m_fragShader != 0) {
        glDeleteShader(m_fragShader);
    }
    m_vertShader = 0;
    m_fragShader = 0;

    GLint status = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        GELog("failed to link program %u:\n%s", m_program, programInfoLog(m_program).c_str());
        return false;
    }
    return true;
}

void GEGLProgram::locateStandardUniforms() {
    m_uniforms[kUniformMVPMatrix] = glGetUniformLocation(m_program, "u_MVPMatrix");
    m_uniforms[kUniformSampler] = glGetUniformLocation(m_program, "u_texture");
    // glUniform acts on the program in use, so the program is made current before the sampler is
    // pointed at texture unit 0.
    use();
    setUniformInt(m_uniforms[kUniformSampler], 0);
}

void GEGLProgram::use() {
    glStateCacheUseProgram(m_program);
}

bool GEGLProgram::updateUniformCache(GLint location, const void* bytes, unsigned int length) {
    auto found = m_uniformCache.find(location);
    // The first value for a location is always sent.
    if (found == m_uniformCache.end()) {
        const auto* first = static_cast<const unsigned char*>(bytes);
        m_uniformCache.emplace(location, std::vector<unsigned char>(first, first + length));
        return true;
    }
    std::vector<unsigned char>& stored = found->second;
    // A location set with another size is simply replaced; comparing would read past the copy.
    if (stored.size() == length && std::memcmp(stored.data(), bytes, length) == 0) {
        return false;
    }
    const auto* first = static_cast<const unsigned char*>(bytes);
    stored.assign(first, first + length);
    return true;
}

void GEGLProgram::setUniformInt(GLint location, GLint value) {
    if (updateUniformCache(location, &value, sizeof(value))) {
        glUniform1i(location, value);
    }
}

void GEGLProgram::setUniformVec4Array(GLint location, const GLfloat* floats, unsigned int count) {
    if (updateUniformCache(location, floats, sizeof(GLfloat) * 4 * count)) {
        glUniform4fv(location, static_cast<GLsizei>(count), floats);
    }
}

void GEGLProgram::setUniformMat4Array(GLint location, const GLfloat* matrices, unsigned int count) {
    // Each matrix is 16 floats, or 64 bytes, so count 2 compares 128 bytes.
    if (updateUniformCache(location, matrices, sizeof(GLfloat) * 16 * count)) {
        glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices);
    }
}

void GEGLProgram::setModelViewProjectionUniform() {
    Mat4 mvp;
    matrixGetModelViewProjection(&mvp);
    // This is sent on every node draw, and the cache skips the GL call when the matrix matches the
    // last one sent.
    setUniformMat4Array(m_uniforms[kUniformMVPMatrix], mvp.mat, 1);
}

GEGLProgram* beginNodeDraw(GENode* node) {
    return beginNodeDraw(node, node->getShaderProgram());
}

GEGLProgram* beginNodeDraw(GENode* node, GEGLProgram* program) {
    if (program == nullptr) {
        return nullptr;
    }
    // What is queued goes first: this draw comes after it.
    QuadBatch::shared().flush();
    // The program is made current before the matrix is set, because uniform calls apply to the
    // program in use.
    glStateCacheEnable(node->getGLServerState());
    program->use();
    program->setModelViewProjectionUniform();
    return program;
}

}  // namespace engine
