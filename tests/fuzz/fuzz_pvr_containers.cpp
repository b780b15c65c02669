// PVR textures arrive plain, gzipped (".pvr.gz") or in a GEZ container
// (".pvr.gez"): any file on that path must load or be refused with a logged
// error, never crash, leak or allocate without bound. The first byte picks
// the form: 0 the rest as a plain file, 1 as a ".gz" file, 2 as a ".gez"
// file; 3 gzips the rest and 4 wraps it in a GEZ container first, so the
// reader sees real containers around arbitrary PVR bytes too.
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzFixtures.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/render/GETexturePVR.h"

using namespace engine;

namespace {

std::string s_folder;

using Bytes = std::vector<unsigned char>;

Bytes gzipped(const std::uint8_t* data, std::size_t size) {
    Bytes out(compressBound(static_cast<uLong>(size)) + 64);
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END ? out : Bytes();
}

Bytes inGEZ(const std::uint8_t* data, std::size_t size) {
    uLongf packedSize = compressBound(static_cast<uLong>(size));
    Bytes out(16 + packedSize);
    if (compress(out.data() + 16, &packedSize, data, static_cast<uLong>(size)) != Z_OK) {
        return {};
    }
    out.resize(16 + packedSize);
    const unsigned char header[12] = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0};
    std::copy(header, header + 12, out.begin());
    for (int i = 0; i < 4; ++i) {
        out[12 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(size >> (24 - 8 * i));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refused inputs log a line each; FUZZ_PVR_CONTAINERS_LOG=1 keeps them.
    if (std::getenv("FUZZ_PVR_CONTAINERS_LOG") == nullptr) {
        std::freopen("/dev/null", "w", stdout);
    }
    s_folder = fuzzfixtures::scratchFolder("runner-fuzz-XXXXXX");
    if (s_folder.empty()) {
        return 1;
    }
    // Levels become real textures.
    fuzzfixtures::makeHeadlessGLCurrent(16, 16);
    GEDirector::sharedDirector();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t form = data[0] % 5;
    const std::uint8_t* rest = data + 1;
    const std::size_t restSize = size - 1;
    Bytes file(rest, rest + restSize);
    std::string name = "texture.pvr";
    if (form == 1 || form == 3) {
        name += ".gz";
    } else if (form == 2 || form == 4) {
        name += ".gez";
    }
    if (form == 3) {
        file = gzipped(rest, restSize);
    } else if (form == 4) {
        file = inGEZ(rest, restSize);
    }
    const std::string path = s_folder + "/" + name;
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }

    auto* texture = new GETexturePVR();
    if (texture->initWithContentsOfFile(path.c_str())) {
        // A file without image data loads as a texture without a name.
        if ((texture->getName() == 0) != (texture->getNumberOfMipmaps() == 0)) {
            __builtin_trap();
        }
        texture->release();
    }
    std::remove(path.c_str());
    GEPoolManager::sharedPoolManager()->clearAllPools();
    return 0;
}
