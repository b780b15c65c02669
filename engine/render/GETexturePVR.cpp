/*
 * Loads a PVR file, plain or compressed as .gez or .gz, into a GL texture. The file is read into
 * PVRFileBytes, readPVRFileLayout parses its header into a table of levels that point into those
 * bytes, and createGLTexture uploads each level, halving the size each time. The level table is
 * cleared once the bytes go away at the end of initWithContentsOfFile. On any failure the object
 * releases itself, so a caller must not touch it after false.
 */
#include "engine/render/GETexturePVR.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/ZipUtils.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEConfiguration.h"
#include "engine/render/GEGLStateCache.h"

namespace engine {

namespace {

// The file's bytes, freed the way their reader allocated them.
class PVRFileBytes {
public:
    PVRFileBytes() = default;
    PVRFileBytes(const PVRFileBytes&) = delete;
    PVRFileBytes& operator=(const PVRFileBytes&) = delete;
    // The inflate readers' bytes are freed with free, getFileData's with delete[], as the take
    // call chose.
    ~PVRFileBytes() {
        if (m_malloced) {
            std::free(m_bytes);
        } else {
            delete[] m_bytes;
        }
    }

    void takeMalloced(unsigned char* bytes) {
        m_bytes = bytes;
        m_malloced = true;
    }
    void takeNewed(unsigned char* bytes) {
        m_bytes = bytes;
        m_malloced = false;
    }
    unsigned char* get() const { return m_bytes; }

private:
    unsigned char* m_bytes = nullptr;
    bool m_malloced = false;
};

}  // namespace

GETexturePVR::GETexturePVR()
    : m_asMipmaps(),
      m_numberOfMipmaps(0),
      m_tableFormatIndex(0),
      m_width(0),
      m_height(0),
      m_name(0),
      m_hasAlpha(false),
      m_retainName(false),
      m_format(0) {}

GETexturePVR::~GETexturePVR() {
    if (m_name != 0 && !m_retainName) {
        glStateCacheDeleteTexture(m_name);
    }
}

// Each extension is matched anywhere in the lower-cased path. Anything else is read as a plain
// file.
bool GETexturePVR::initWithContentsOfFile(const char* path) {
    std::string lowerCase = path != nullptr ? path : "";
    std::transform(lowerCase.begin(), lowerCase.end(), lowerCase.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

    PVRFileBytes bytes;
    long length = 0;
    if (lowerCase.find(".gez") != std::string::npos) {
        unsigned char* data = nullptr;
        length = inflateGEZFile(path, &data);
        bytes.takeMalloced(data);
    } else if (lowerCase.find(".gz") != std::string::npos) {
        unsigned char* data = nullptr;
        length = inflateGZipFile(path, &data);
        bytes.takeMalloced(data);
    } else {
        unsigned long size = 0;
        bytes.takeNewed(GEFileUtils::sharedFileUtils()->getFileData(path, "rb", &size));
        // A failed plain read gets length −1, so one check below covers all three readers.
        length = bytes.get() != nullptr ? static_cast<long>(size) : -1;
    }
    if (length < 0 || bytes.get() == nullptr) {
        GELog("cannot read the PVR file %s", path != nullptr ? path : "");
        release();
        return false;
    }

    // The state is reset before parsing, so a failed parse leaves no stale levels or sizes behind.
    std::memset(m_asMipmaps, 0, sizeof(m_asMipmaps));
    m_numberOfMipmaps = 0;
    m_name = 0;
    m_width = 0;
    m_height = 0;
    m_hasAlpha = false;
    m_retainName = false;

    // createGLTexture runs only if the layout was read.
    const bool ok = unpackPVRData(bytes.get(), static_cast<std::size_t>(length)) && createGLTexture();
    // The levels point into the file's bytes, which go away here.
    std::memset(m_asMipmaps, 0, sizeof(m_asMipmaps));
    if (!ok) {
        GELog("cannot load the PVR file %s", path);
        release();
        return false;
    }
    return true;
}

bool GETexturePVR::unpackPVRData(const unsigned char* bytes, std::size_t length) {
    GEConfiguration* configuration = GEConfiguration::sharedConfiguration();
    // The layout reader is given the NPOT and BGRA8888 support flags from the configuration.
    const PVRCapabilities capabilities = {configuration->isSupportsNPOT(), configuration->isSupportsBGRA8888()};
    PVRFileLayout layout;
    if (!readPVRFileLayout(bytes, length, capabilities, &layout)) {
        return false;
    }
    // The copied level addresses point into the caller's bytes and are valid only while those
    // live.
    std::memcpy(m_asMipmaps, layout.mipmaps, sizeof(m_asMipmaps));
    m_numberOfMipmaps = layout.numberOfMipmaps;
    m_tableFormatIndex = layout.tableFormatIndex;
    m_width = layout.width;
    m_height = layout.height;
    m_hasAlpha = layout.hasAlpha;
    m_format = layout.pixelFormat;
    return true;
}

bool GETexturePVR::createGLTexture() {
    // A file with no levels counts as loaded, without a GL texture.
    if (m_numberOfMipmaps == 0) {
        return true;
    }
    const PVRPixelFormatInfo& format = kPVRFormatTable[m_tableFormatIndex];
    // Compressed formats fail here when the configuration reports no PVRTC support.
    if (format.compressed && !GEConfiguration::sharedConfiguration()->isSupportsPVRTC()) {
        GELog("PVRTC textures are not supported by this GL implementation");
        return false;
    }
    if (m_name != 0) {
        glStateCacheDeleteTexture(m_name);
        m_name = 0;
    }
    // The unpack alignment stays at 1 after this function.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &m_name);
    glStateCacheBindTexture2D(m_name);
    // A single level is sampled linearly. More levels pick the nearest mipmap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    m_numberOfMipmaps == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // An error left over from earlier calls must not be taken for ours.
    while (glGetError() != GL_NO_ERROR) {
    }
    std::uint32_t width = m_width;
    std::uint32_t height = m_height;
    for (unsigned int level = 0; level < m_numberOfMipmaps; ++level) {
        const PVRMipmap& mipmap = m_asMipmaps[level];
        if (format.compressed) {
            glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), format.internalFormat,
                                   static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                                   static_cast<GLsizei>(mipmap.length), mipmap.address);
        } else {
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(format.internalFormat),
                         static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, format.format, format.type,
                         mipmap.address);
        }
        // On failure, the generated name stays in m_name, which the destructor deletes unless
        // m_retainName is set.
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR) {
            GELog("uploading PVR level %u failed with GL error 0x%04X", level, error);
            return false;
        }
        // Each level's size halves, never below 1. For example, 256×64 goes 128×32, 64×16, 32×8,
        // 16×4, 8×2, 4×1, 2×1, 1×1.
        width = width / 2 > 0 ? width / 2 : 1;
        height = height / 2 > 0 ? height / 2 : 1;
    }
    return true;
}

}  // namespace engine
