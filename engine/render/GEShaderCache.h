#pragma once

#include <cstddef>
#include <string>

#include "engine/core/GEObject.h"
#include "engine/core/GETypes.h"

namespace engine {

class GEDictionary;
class GEGLProgram;

// Keys of the default programs.
constexpr const char* kGEShader_PositionTextureColor = "ShaderPositionTextureColor";
constexpr const char* kGEShader_PositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
constexpr const char* kGEShader_PositionColor = "ShaderPositionColor";
constexpr const char* kGEShader_PositionTexture = "ShaderPositionTexture";
constexpr const char* kGEShader_PositionTexture_uColor = "ShaderPositionTexture_uColor";
constexpr const char* kGEShader_PositionTextureA8Color = "ShaderPositionTextureA8Color";
constexpr const char* kGEShader_Position_uColor = "ShaderPosition_uColor";

// Builds the seven default programs once and hands them out by key.
class GEShaderCache : public GEObject {
public:
    enum ShaderType {
        kShaderType_PositionTextureColor = 0,
        kShaderType_PositionTextureColorAlphaTest = 1,
        kShaderType_PositionColor = 2,
        kShaderType_PositionTexture = 3,
        kShaderType_PositionTexture_uColor = 4,
        kShaderType_PositionTextureA8Color = 5,
        kShaderType_Position_uColor = 6,
        kShaderType_MAX = 7,
    };

    static GEShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    ~GEShaderCache() override;

    bool init();
    void loadDefaultShaders();
    // Any type outside 0..6 leaves the program untouched.
    void loadDefaultShader(GEGLProgram* program, int type);
    // The program stored under the key, or null. Sprites ask for theirs on
    // every draw: a default key is found without building a text of it.
    GEGLProgram* programForKey(const char* key);
    // What draws the same pixels as `program` when every vertex colour is
    // opaque white: the texture-only program for the texture-and-colour one
    // (the colour multiplies by exactly one, and the software driver does
    // less for each pixel without it), else `program` itself.
    GEGLProgram* programForOpaqueWhite(GEGLProgram* program);
    // The program to draw these vertices with in place of `program`: that
    // one when every vertex colour is opaque white, else `program` itself.
    GEGLProgram* programForVertices(GEGLProgram* program, const V3F_C4B_T2F* vertices, std::size_t count);

private:
    GEShaderCache();

    GEDictionary* m_programs;
    // The default programs by type, as the dictionary holds them.
    GEGLProgram* m_defaults[kShaderType_MAX] = {};
};

}  // namespace engine
