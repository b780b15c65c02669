#pragma once

namespace engine {

// Sources of the seven default programs. Programs that share a stage share
// its text.
extern const char* const kGEShader_PositionTextureColor_vert;
extern const char* const kGEShader_PositionTextureColor_frag;
extern const char* const kGEShader_PositionTextureColorAlphaTest_frag;
extern const char* const kGEShader_PositionColor_vert;
extern const char* const kGEShader_PositionColor_frag;
extern const char* const kGEShader_PositionTexture_vert;
extern const char* const kGEShader_PositionTexture_frag;
extern const char* const kGEShader_PositionTexture_uColor_frag;
extern const char* const kGEShader_PositionTextureA8Color_frag;
extern const char* const kGEShader_Position_uColor_vert;
extern const char* const kGEShader_Position_uColor_frag;

}  // namespace engine
