#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {
class GEDictionary;
}

// Turns engine containers into the plain forms the platform services take.
class VRKNSHelperUtil {
public:
    // None for a null or empty dictionary; otherwise one entry per key (an
    // integer key as its decimal text) valued with the text of the GEString
    // under it (empty for a value that is not a text). Each pair is logged.
    static std::optional<std::map<std::string, std::string>> nsDictionaryFromGEDictionary(
        engine::GEDictionary* dictionary);
};
