/*
 * Parses a URL query into a dictionary of engine strings, and turns such a dictionary back into a
 * std::map. Both directions work on the text as it is, with no decoding.
 */
#include "game/foundation/VRKURLStringHelper.h"

#include <vector>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"

namespace VRKLibrary {

namespace {

// Keeps empty parts, so there is always one more part than there are separators: "a=1&&b" gives
// "a=1", "" and "b", and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        std::string::size_type at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

engine::GEDictionary* VRKURLStringHelper::queryStringToDict(const char* query) {
    engine::GEDictionary* dictionary = engine::GEDictionary::create();
    if (query == nullptr) {
        return dictionary;
    }
    for (const std::string& piece : split(query, '&')) {
        std::vector<std::string> pair = split(piece, '=');
        // Exactly two parts are needed: "k=v" and "k=" are stored (the latter as an empty value),
        // while "k" and "k=a=b" are dropped.
        if (pair.size() != 2) {
            continue;
        }
        auto* value = new engine::GEString(pair[1]);
        dictionary->setObject(value, pair[0]);
        value->release();
    }
    return dictionary;
}

std::map<std::string, std::string> VRKURLStringHelper::strMapFromDictionary(engine::GEDictionary* dictionary) {
    std::map<std::string, std::string> result;
    // Only string-keyed dictionaries are read, since getStrKey is used for every key; any other
    // key type gives an empty map.
    if (dictionary == nullptr || dictionary->getKeyType() != engine::GEDictionary::kKeyTypeString) {
        return result;
    }
    for (engine::GEDictionaryElement* element : *dictionary) {
        if (auto* text = dynamic_cast<engine::GEString*>(element->getObject())) {
            result[element->getStrKey()] = text->getString();
        }
    }
    return result;
}

}  // namespace VRKLibrary
