/*
 * Holds the GLSL sources of the default programs as raw string literals, which GEShaderCache pairs
 * into programs by its table. Each vertex stage multiplies a_position by u_MVPMatrix and hands
 * colour and texture coordinates to its fragment stage through varyings, whose names and types
 * must match between paired stages for the link to succeed. The fragment stages combine a texture
 * sample with a vertex or uniform colour. The GL_ES guards add precision qualifiers only for GL ES
 * builds.
 */
#include "engine/render/GEShaders.h"

namespace engine {

namespace {

// Both colour-only programs pass the colour their vertex stage chose.
constexpr char kVertexColorFrag[] = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;

void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

}  // namespace

// Shared by the texture-and-colour, alpha-test and A8 programs. It writes both v_fragmentColor and
// v_texCoord.
const char* const kGEShader_PositionTextureColor_vert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;

uniform mat4 u_MVPMatrix;

#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif

void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// The vertex colour multiplies the texel, so an opaque white colour leaves the texel unchanged;
// that is why the cache can use the texture-only program then.
const char* const kGEShader_PositionTextureColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// u_alpha_value is the cut-off. With 0.5, a texel of alpha 0.5 is discarded and one of 0.51 is
// drawn.
const char* const kGEShader_PositionTextureColorAlphaTest_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alpha_value;

void main()
{
    vec4 texColor = texture2D(u_texture, v_texCoord);
    // Fully see-through texels must not write depth or stencil.
    if (texColor.a <= u_alpha_value)
        discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

// It has no texture coordinates; only position and colour are bound, which matches the two
// attributes in the cache's table.
const char* const kGEShader_PositionColor_vert = R"(
attribute vec4 a_position;
attribute vec4 a_color;

uniform mat4 u_MVPMatrix;

#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif

void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// The same text as the uniform-colour program's fragment stage.
const char* const kGEShader_PositionColor_frag = kVertexColorFrag;

// Also used by the uniform-colour texture program, whose colour comes from u_color instead of the
// vertices.
const char* const kGEShader_PositionTexture_vert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;

uniform mat4 u_MVPMatrix;

#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif

void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* const kGEShader_PositionTexture_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// u_color tints every pixel alike, in place of a per-vertex colour.
const char* const kGEShader_PositionTexture_uColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

uniform vec4 u_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * u_color;
}
)";

// With vertex colour (1, 0, 0, 1) and texel alpha 0.5, the pixel is red at alpha 0.5; the texel's
// RGB is ignored.
const char* const kGEShader_PositionTextureA8Color_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main()
{
    // Alpha-only textures carry coverage; the colour comes from the vertices.
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(u_texture, v_texCoord).a);
}
)";

// Every vertex takes the uniform u_color. gl_PointSize from u_pointSize matters only when drawing
// points.
const char* const kGEShader_Position_uColor_vert = R"(
attribute vec4 a_position;

uniform mat4 u_MVPMatrix;
uniform vec4 u_color;
uniform float u_pointSize;

#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif

void main()
{
    gl_Position = u_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

const char* const kGEShader_Position_uColor_frag = kVertexColorFrag;

}  // namespace engine
