/*
 * Builds one shared cache of GL programs from the built-in shader sources, one per ShaderType, and
 * hands them out by key. sharedShaderCache creates and initialises the instance on first use. init
 * makes the dictionary and builds each default program, which is stored both in the dictionary
 * under its key and in m_defaults by type. programForKey checks the default keys first, by pointer
 * and then by text, before asking the dictionary. programForVertices can swap in a cheaper program
 * for vertices whose colours are all opaque white.
 */
#include "engine/render/GEShaderCache.h"

#include <cstring>

#include "engine/core/GEDictionary.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEShaders.h"

namespace engine {

namespace {

// Null until the first sharedShaderCache call, and null again after purgeSharedShaderCache.
GEShaderCache* s_sharedShaderCache = nullptr;

struct Attribute {
    const char* name;
    GLuint index;
};

// attributeCount says how many leading entries of attributes are bound; the rest stay empty.
struct DefaultProgram {
    const char* key;
    const char* vertexSource;
    const char* fragmentSource;
    Attribute attributes[3];
    int attributeCount;
};

constexpr Attribute kPosition{"a_position", kGEVertexAttrib_Position};
constexpr Attribute kColor{"a_color", kGEVertexAttrib_Color};
constexpr Attribute kTexCoord{"a_texCoord", kGEVertexAttrib_TexCoords};

const DefaultProgram& defaultProgram(int type) {
    // The rows follow the ShaderType order, so type indexes them directly and must lie in
    // 0..kShaderType_MAX-1.
    static const DefaultProgram programs[GEShaderCache::kShaderType_MAX] = {
        {kGEShader_PositionTextureColor, kGEShader_PositionTextureColor_vert, kGEShader_PositionTextureColor_frag,
         {kPosition, kColor, kTexCoord}, 3},
        {kGEShader_PositionTextureColorAlphaTest, kGEShader_PositionTextureColor_vert,
         kGEShader_PositionTextureColorAlphaTest_frag, {kPosition, kColor, kTexCoord}, 3},
        {kGEShader_PositionColor, kGEShader_PositionColor_vert, kGEShader_PositionColor_frag,
         {kPosition, kColor, {}}, 2},
        {kGEShader_PositionTexture, kGEShader_PositionTexture_vert, kGEShader_PositionTexture_frag,
         {kPosition, kTexCoord, {}}, 2},
        {kGEShader_PositionTexture_uColor, kGEShader_PositionTexture_vert, kGEShader_PositionTexture_uColor_frag,
         {kPosition, kTexCoord, {}}, 2},
        {kGEShader_PositionTextureA8Color, kGEShader_PositionTextureColor_vert, kGEShader_PositionTextureA8Color_frag,
         {kPosition, kColor, kTexCoord}, 3},
        {kGEShader_Position_uColor, kGEShader_Position_uColor_vert, kGEShader_Position_uColor_frag,
         {kPosition, {}, {}}, 1},
    };
    return programs[type];
}

}  // namespace

GEShaderCache* GEShaderCache::sharedShaderCache() {
    if (s_sharedShaderCache == nullptr) {
        // Published before init so that anything init reaches sees the instance.
        s_sharedShaderCache = new GEShaderCache();
        s_sharedShaderCache->init();
    }
    return s_sharedShaderCache;
}

void GEShaderCache::purgeSharedShaderCache() {
    if (s_sharedShaderCache != nullptr) {
        GEShaderCache* cache = s_sharedShaderCache;
        // The pointer is cleared before release, so a later sharedShaderCache call builds a new
        // cache instead of returning this one.
        s_sharedShaderCache = nullptr;
        cache->release();
    }
}

GEShaderCache::GEShaderCache() : m_programs(nullptr) {}

GEShaderCache::~GEShaderCache() {
    if (m_programs != nullptr) {
        m_programs->release();
    }
}

bool GEShaderCache::init() {
    m_programs = new GEDictionary();
    loadDefaultShaders();
    return true;
}

void GEShaderCache::loadDefaultShaders() {
    for (int type = 0; type < kShaderType_MAX; ++type) {
        GEGLProgram* program = new GEGLProgram();
        loadDefaultShader(program, type);
        // Stored under the shared key constant; m_defaults keeps a plain pointer to the same
        // object for look-up by type.
        m_programs->setObject(program, defaultProgram(type).key);
        m_defaults[type] = program;
        program->release();
    }
}

void GEShaderCache::loadDefaultShader(GEGLProgram* program, int type) {
    if (type < 0 || type >= kShaderType_MAX) {
        return;
    }
    const DefaultProgram& source = defaultProgram(type);
    // Attribute locations are bound before linking, because GL applies bound locations only when
    // the program is next linked.
    program->initWithShaderSources(source.vertexSource, source.fragmentSource);
    for (int i = 0; i < source.attributeCount; ++i) {
        program->bindAttributeLocation(source.attributes[i].name, source.attributes[i].index);
    }
    // A failed link is logged by the program; it is kept under its key all the same.
    program->link();
    // Uniform locations exist only for a linked program, so they are looked up after link.
    program->locateStandardUniforms();
}

GEGLProgram* GEShaderCache::programForKey(const char* key) {
    if (key == nullptr || m_programs == nullptr) {
        return nullptr;
    }
    for (int type = 0; type < kShaderType_MAX; ++type) {
        const char* defaultKey = defaultProgram(type).key;
        // Callers passing the key constants themselves match by pointer and skip strcmp; another
        // string with the same text still matches.
        if (m_defaults[type] != nullptr && (key == defaultKey || std::strcmp(key, defaultKey) == 0)) {
            return m_defaults[type];
        }
    }
    // Only keys that are not defaults need a std::string built for the dictionary.
    return static_cast<GEGLProgram*>(m_programs->objectForKey(std::string(key)));
}

GEGLProgram* GEShaderCache::programForOpaqueWhite(GEGLProgram* program) {
    // Only the texture-and-colour default is replaced; any other program, null included, comes
    // back as given.
    if (program == nullptr || program != programForKey(kGEShader_PositionTextureColor)) {
        return program;
    }
    GEGLProgram* textureOnly = programForKey(kGEShader_PositionTexture);
    // If no texture-only program is stored, the original one stays.
    return textureOnly != nullptr ? textureOnly : program;
}

GEGLProgram* GEShaderCache::programForVertices(GEGLProgram* program, const V3F_C4B_T2F* vertices,
                                               std::size_t count) {
    // The colours first: a tinted draw needs no look-up in the cache.
    return allOpaqueWhite(vertices, count) ? programForOpaqueWhite(program) : program;
}

}  // namespace engine
