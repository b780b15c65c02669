// URLs opened into the app come from outside (another app, a link): any text
// must split into a path and a query, and the query into its pairs, never
// crash or read past its end.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "app/linux/URLComponents.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEPoolManager.h"
#include "game/foundation/VRKURLStringHelper.h"

using VRKLibrary::VRKURLStringHelper;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    const URLComponents components = URLComponents::parse(url);
    // Both parts come from the URL before any fragment.
    const std::string beforeFragment = url.substr(0, url.find('#'));
    if (beforeFragment.find(components.path) == std::string::npos ||
        (components.query && beforeFragment.find(*components.query) == std::string::npos)) {
        __builtin_trap();
    }
    // The query goes on as a C text, as the app hands it on.
    engine::GEDictionary* pairs = VRKURLStringHelper::queryStringToDict(components.query ? components.query->c_str()
                                                                                          : nullptr);
    const std::map<std::string, std::string> map = VRKURLStringHelper::strMapFromDictionary(pairs);
    if (map.size() != pairs->count()) {
        __builtin_trap();
    }
    for (const auto& [key, value] : map) {
        if (key.find('&') != std::string::npos || value.find('=') != std::string::npos) {
            __builtin_trap();
        }
    }
    engine::GEPoolManager::sharedPoolManager()->clearAllPools();
    return 0;
}
