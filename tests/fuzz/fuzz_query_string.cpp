// Texts of URLs that other apps and servers hand the game: the query of a URL
// opened into the app becomes pairs, and a link may be opened in the browser
// only when it is a plain http(s) URL. Neither may crash, a pair never holds
// a separator, and no link that could be taken for an option or that holds a
// control character is ever opened.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/GEPoolManager.h"
#include "game/foundation/SystemUrlOpener.h"
#include "game/foundation/VRKURLStringHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::GEPoolManager::sharedPoolManager()->push();
    const std::map<std::string, std::string> pairs = VRKLibrary::VRKURLStringHelper::strMapFromDictionary(
        VRKLibrary::VRKURLStringHelper::queryStringToDict(text.c_str()));
    for (const auto& pair : pairs) {
        if (pair.first.find_first_of("&=") != std::string::npos ||
            pair.second.find_first_of("&=") != std::string::npos) {
            std::abort();
        }
    }
    engine::GEPoolManager::sharedPoolManager()->pop();

    if (SystemUrlOpener::isOpenableUrl(text)) {
        std::string scheme = text.substr(0, 8);
        for (char& c : scheme) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (scheme.compare(0, 7, "http://") != 0 && scheme != "https://") {
            std::abort();
        }
        for (unsigned char c : text) {
            if (c <= 0x20 || c == 0x7F) {
                std::abort();
            }
        }
    }
    return 0;
}
