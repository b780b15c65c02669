// Server payloads, data files and addresses opened into the game reach the
// base64, URL and path helpers as outside text: none may crash, and base64
// must read back what it writes.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

#include "game/foundation/VRKStringUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string decoded = decodeBase64(text);
    const std::string encoded =
        encodeBase64(reinterpret_cast<const unsigned char*>(decoded.data()), static_cast<int>(decoded.size()));
    if (decodeBase64(encoded) != decoded || encoded.size() % 4 != 0) {
        __builtin_trap();
    }
    encodeBase64ForUrl(text);

    std::string url = text;
    if (decodeUrl(url).size() > text.size()) {
        __builtin_trap();
    }

    // The pieces joined again give the text back.
    const std::list<std::string> pieces = splitString(text, "/");
    std::string joined;
    bool first = true;
    for (const std::string& piece : pieces) {
        joined += first ? piece : "/" + piece;
        first = false;
    }
    if (joined != text) {
        __builtin_trap();
    }

    const std::string directory = getDirectoryOfPath(text);
    if (!directory.empty() && directory.back() != '/') {
        __builtin_trap();
    }
    getFileExtension(text);
    std::string copy = text;
    replaceAll(copy, "a", "aa");
    return 0;
}
