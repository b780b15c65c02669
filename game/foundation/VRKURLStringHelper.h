#pragma once

#include <map>
#include <string>

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// Splits the query of a URL opened into the app into its pairs.
class VRKURLStringHelper {
public:
    // An autoreleased dictionary of GEString values: the query is split at "&"
    // and each piece at "="; a piece of exactly two parts stores its second
    // part under its first (not percent-decoded), other pieces are skipped. A
    // null query gives an empty dictionary.
    static engine::GEDictionary* queryStringToDict(const char* query);

    // The text keys and text values of a dictionary as an ordered map; values
    // that are not texts are left out.
    static std::map<std::string, std::string> strMapFromDictionary(engine::GEDictionary* dictionary);
};

}  // namespace VRKLibrary
