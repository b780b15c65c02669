#pragma once

#include <GLES2/gl2.h>

namespace engine {

// Vertex attribute indices shared by every program and every draw.
constexpr GLuint kGEVertexAttrib_Position = 0;
constexpr GLuint kGEVertexAttrib_Color = 1;
constexpr GLuint kGEVertexAttrib_TexCoords = 2;

// Flags for glStateCacheEnableVertexAttribs.
constexpr unsigned int kGEVertexAttribFlag_None = 0;
constexpr unsigned int kGEVertexAttribFlag_Position = 1;
constexpr unsigned int kGEVertexAttribFlag_Color = 2;
constexpr unsigned int kGEVertexAttribFlag_TexCoords = 4;
constexpr unsigned int kGEVertexAttribFlag_PosColorTex =
    kGEVertexAttribFlag_Position | kGEVertexAttribFlag_Color | kGEVertexAttribFlag_TexCoords;

// The one server capability the cache manages (glStateCacheEnable).
constexpr unsigned int kGEGLServerState_AlphaBlend = 8;

constexpr int kGEMaxActiveTextures = 16;

// Remembers the GL state the engine last asked for and calls GL only when a
// request differs from it. Main thread only.
void glStateCacheInvalidate();
void glStateCacheDeleteProgram(GLuint program);
void glStateCacheUseProgram(GLuint program);
void glStateCacheBlendFunc(GLenum source, GLenum destination);
void glStateCacheBindTexture2D(GLuint textureId);
void glStateCacheDeleteTexture(GLuint textureId);
void glStateCacheEnable(unsigned int flags);
void glStateCacheEnableVertexAttribs(unsigned int flags);
// The projection changed; nothing is cached per projection.
void notifyProjectionChanged(int projection);

}  // namespace engine
