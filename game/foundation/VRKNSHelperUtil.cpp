/*
 * Copies an engine dictionary into a standard map of texts, logging each pair as it goes.
 */
#include "game/foundation/VRKNSHelperUtil.h"

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"

std::optional<std::map<std::string, std::string>> VRKNSHelperUtil::nsDictionaryFromGEDictionary(
    engine::GEDictionary* dictionary) {
    if (dictionary == nullptr || dictionary->count() == 0) {
        return std::nullopt;
    }
    // The key type is read once for the whole dictionary, so every key is converted the same way.
    const bool integerKeys = dictionary->getKeyType() == engine::GEDictionary::kKeyTypeInt;
    std::map<std::string, std::string> converted;
    for (engine::GEDictionaryElement* element : *dictionary) {
        auto* text = dynamic_cast<engine::GEString*>(element->getObject());
        // A value that is not a GEString, null included, is stored as an empty text and still gets
        // its entry.
        const std::string value = text != nullptr ? text->getString() : std::string();
        const std::string key = integerKeys ? std::to_string(element->getIntKey()) : element->getStrKey();
        engine::GELog("%s : %s", key.c_str(), value.c_str());
        converted[key] = value;
    }
    return converted;
}
