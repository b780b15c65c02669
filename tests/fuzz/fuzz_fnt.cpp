// Feeds arbitrary bytes to the ".fnt" reader and, as label text, to the UTF-8
// helpers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/GEBMFontConfiguration.h"
#include "engine/render/UnicodeText.h"

using namespace engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader logs skipped lines; keep the fuzzer's output readable.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 0;  // logging stays on; harmless
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto* config = new GEBMFontConfiguration();
    if (!config->parseConfigData(data, size, "fonts/fuzz.fnt")) {
        std::abort();
    }
    for (unsigned int code : {0u, 32u, 65u, 0xFFFFu}) {
        if (const GEBMFontDef* def = config->getFontDef(code)) {
            if (def->charID != code) {
                std::abort();
            }
        }
    }
    int amount = 0;
    config->getKerningAmount(65, 86, &amount);
    if (std::string(config->getAtlasName()).find('\n') != std::string::npos) {
        std::abort();
    }
    config->release();

    // Label text is NUL-terminated: copy into a block of exactly that size.
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::copy(data, data + size, text.get());
    text[size] = '\0';
    const std::unique_ptr<unsigned short[]> units(utf8ToUtf16(text.get()));
    if (utf16Length(units.get()) > utf8CharCount(text.get())) {
        std::abort();
    }
    return 0;
}
