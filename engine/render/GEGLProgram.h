#pragma once

#include <GLES2/gl2.h>

#include <unordered_map>
#include <vector>

#include "engine/core/GEObject.h"

namespace engine {

class GENode;

// One linked GL program with the locations of its two standard uniforms. It
// remembers the bytes last sent to each uniform so an unchanged value is never
// sent again.
//
// Built in this order: construct, initWithShaderSources, bindAttributeLocation
// for each attribute, link, locateStandardUniforms.
class GEGLProgram : public GEObject {
public:
    enum StandardUniform { kUniformMVPMatrix = 0, kUniformSampler = 1, kUniformCount = 2 };

    GEGLProgram();
    ~GEGLProgram() override;

    // Either source may be null. A shader that fails to compile is logged and
    // attached all the same; the link then reports the failure.
    bool initWithShaderSources(const GLchar* vertexSource, const GLchar* fragmentSource);
    void bindAttributeLocation(const char* attributeName, GLuint index);
    // False, with GL's info log written to the log, when the program does not link.
    bool link();
    void locateStandardUniforms();
    void use();

    void setUniformInt(GLint location, GLint value);
    void setUniformVec4Array(GLint location, const GLfloat* floats, unsigned int count);
    void setUniformMat4Array(GLint location, const GLfloat* matrices, unsigned int count);
    // Sends projection x modelview, the tops of the two matrix stacks.
    void setModelViewProjectionUniform();

    // True when the bytes differ from those last sent to the location (the
    // caller then sends them to GL); they are remembered either way.
    bool updateUniformCache(GLint location, const void* bytes, unsigned int length);

    GLuint getProgram() const { return m_program; }
    GLint getUniformLocation(StandardUniform uniform) const { return m_uniforms[uniform]; }

protected:
    bool compileShader(GLuint* shader, GLenum type, const GLchar* source);

private:
    GLuint m_program;
    GLuint m_vertShader;
    GLuint m_fragShader;
    GLint m_uniforms[kUniformCount];
    std::unordered_map<GLint, std::vector<unsigned char>> m_uniformCache;
};

// How every node's draw starts: the node's GL server state through the state
// cache, then its program in use with the current model-view-projection
// matrix. Null, with nothing done, for a node without a program.
GEGLProgram* beginNodeDraw(GENode* node);
// The same with a program that stands in for the node's own.
GEGLProgram* beginNodeDraw(GENode* node, GEGLProgram* program);

}  // namespace engine
