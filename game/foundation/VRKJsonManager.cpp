/*
 * Reads the game's data tables and converts between JSON trees and the engine's dictionaries,
 * arrays and strings through JsonReader's handle functions. A data file is read whole, deciphered
 * unless it starts with '{', parsed, and each top-level member becomes a record of member name to
 * text in the caller's table; a downloaded copy that fails gives way to the shipped one.
 * Conversion in either direction carries a depth counter and leaves out containers nested past
 * JsonReader::kMaxDepth. Parsed documents can also be kept by name and walked with a short path of
 * name and index steps.
 */
#include "game/foundation/VRKJsonManager.h"

#include <memory>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileResolver.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GELog.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/JsonReader.h"
#include "game/foundation/PayloadCipher.h"

using engine::GEArray;
using engine::GEDictionary;
using engine::GEDictionaryElement;
using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

bool VRKJsonManager::loadDataFile(const std::string& name, TableMap& table) {
    engine::GEFileUtils* files = engine::GEFileUtils::sharedFileUtils();
    // The lookup goes through the installed resolver, so this may be a downloaded copy.
    const std::string path = files->fullPathFromRelativePath(name.c_str());
    if (loadDataFileAt(name, path, table)) {
        return true;
    }
    // A downloaded copy that cannot be used gives way to the one shipped with the game.
    engine::GEFileResolver* resolver = engine::GEFileUtils::getFileResolver();
    if (resolver == nullptr) {
        return false;
    }
    // The resolver is taken away for this one lookup so that it finds the shipped file, then put
    // back.
    engine::GEFileUtils::setFileResolver(nullptr);
    const std::string shipped = files->fullPathFromRelativePath(name.c_str());
    engine::GEFileUtils::setFileResolver(resolver);
    // The same path means no downloaded copy was in play, so there is nothing else to try.
    if (shipped == path) {
        return false;
    }
    engine::GELog("data file %s: the downloaded copy cannot be used; the shipped one is read (%s)", name.c_str(),
                  shipped.c_str());
    return loadDataFileAt(name, shipped, table);
}

bool VRKJsonManager::loadDataFileAt(const std::string& name, const std::string& path, TableMap& table) {
    engine::GEFileUtils* files = engine::GEFileUtils::sharedFileUtils();
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(files->getFileData(path.c_str(), "rb", &size));
    if (!bytes) {
        engine::GELog("data file %s could not be read (%s)", name.c_str(), path.c_str());
        return false;
    }
    if (size == 0) {
        engine::GELog("data file %s is empty (%s)", name.c_str(), path.c_str());
        return false;
    }
    std::string text(reinterpret_cast<const char*>(bytes.get()), size);
    // Only a first byte of '{' marks plain JSON; anything else, JSON led by whitespace included,
    // is deciphered. The size check above keeps text[0] in range.
    const bool plain = text[0] == '{';
    if (!plain) {
        text = decryptPayload(text);
    }
    JsonDocument document = JsonDocument::parse(text.c_str());
    // Reading the root may still turn it into null (a trailing comma, say).
    jsonChildCount(document.get());
    if (jsonNodeKind(document.get()) == kJsonNull) {
        engine::GELog(plain ? "data file %s is not a JSON table (%s)"
                            : "data file %s does not decipher to a JSON table; is it enciphered with another key? (%s)",
                      name.c_str(), path.c_str());
        return false;
    }
    // table is not cleared: operator[] adds a record or reuses one, so a name already there gets
    // its fields added or overwritten. Every failure returns above, leaving table untouched.
    for (JsonHandle** slot = jsonBegin(document.get()); slot != jsonEnd(document.get()); ++slot) {
        fillStringMap(*slot, table[jsonNodeName(*slot)]);
    }
    return true;
}

void VRKJsonManager::fillStringMap(JsonHandle* node, RecordMap& record) {
    for (JsonHandle** slot = jsonBegin(node); slot != jsonEnd(node); ++slot) {
        // Every value is kept as its text; a repeated key keeps the last one.
        record[jsonNodeName(*slot)] = jsonNodeText(*slot);
    }
}

void VRKJsonManager::parseObjectToStringMap(RecordMap& record, const std::string& text) {
    JsonDocument document = JsonDocument::parse(text.c_str());
    for (JsonHandle** slot = jsonBegin(document.get()); slot != jsonEnd(document.get()); ++slot) {
        JsonHandle* child = *slot;
        // Numbers are stored as the decimal text of their jsonNodeInt reading, strings as their
        // text, and anything else as formatted JSON text.
        switch (jsonNodeKind(child)) {
            case kJsonNumber:
                record[jsonNodeName(child)] = std::to_string(jsonNodeInt(child));
                break;
            case kJsonString:
                record[jsonNodeName(child)] = jsonNodeText(child);
                break;
            default:
                record[jsonNodeName(child)] = jsonWriteFormatted(child);
                break;
        }
    }
}

GEDictionary* VRKJsonManager::dictionaryFromJson(const std::string& text) { return dictionaryFromText(text, 0); }

GEArray* VRKJsonManager::arrayFromJson(JsonHandle* node) { return arrayFromNode(node, 0); }

GEDictionary* VRKJsonManager::dictionaryFromText(const std::string& text, unsigned int depth) {
    GEDictionary* dictionary = GEDictionary::create();
    JsonDocument document = JsonDocument::parse(text.c_str());
    for (JsonHandle** slot = jsonBegin(document.get()); slot != jsonEnd(document.get()); ++slot) {
        GEObject* value = engineValueOf(*slot, depth);
        // Members that convert to null are left out, so their keys are absent rather than present
        // with no value.
        if (value != nullptr) {
            dictionary->setObject(value, jsonNodeName(*slot));
        }
    }
    return dictionary;
}

GEArray* VRKJsonManager::arrayFromNode(JsonHandle* node, unsigned int depth) {
    GEArray* array = GEArray::create();
    JsonDocument elements(jsonAsArray(node));
    for (JsonHandle** slot = jsonBegin(elements.get()); slot != jsonEnd(elements.get()); ++slot) {
        GEObject* value = engineValueOf(*slot, depth);
        if (value != nullptr) {
            array->addObject(value);
        }
    }
    return array;
}

GEObject* VRKJsonManager::engineValueOf(JsonHandle* node, unsigned int depth) {
    // The kind as written: a container is converted even if it turns out malformed.
    switch (jsonNodeKind(node)) {
        case kJsonNumber:
        case kJsonBool:
        case kJsonString:
            // Booleans and numbers become strings of their written text too.
            return GEString::create(jsonNodeText(node));
        case kJsonArray:
            // At kMaxDepth a nested container converts to null, and the caller leaves it out.
            return depth < JsonReader::kMaxDepth ? arrayFromNode(node, depth + 1) : nullptr;
        case kJsonObject:
            // Through its compact text, read again as a document of its own.
            return depth < JsonReader::kMaxDepth ? dictionaryFromText(jsonWriteCompact(node), depth + 1) : nullptr;
        default:
            return nullptr;
    }
}

JsonHandle* VRKJsonManager::jsonFromDictionary(GEDictionary* dictionary) { return jsonFromDictionaryAt(dictionary, 0); }

JsonHandle* VRKJsonManager::jsonFromArray(GEArray* array) { return jsonFromArrayAt(array, 0); }

JsonHandle* VRKJsonManager::jsonFromDictionaryAt(GEDictionary* dictionary, unsigned int depth) {
    JsonHandle* object = jsonNewNode(kJsonObject);
    if (dictionary == nullptr) {
        return object;
    }
    // Strings are kept at every depth, since the depth test comes after the string test; a value
    // of any other engine type gives no member, and its key is dropped.
    for (GEDictionaryElement* element : *dictionary) {
        GEObject* value = element->getObject();
        const char* key = element->getStrKey();
        JsonHandle* member = nullptr;
        if (auto* text = dynamic_cast<GEString*>(value)) {
            member = jsonNewString(key, text->getCString());
        } else if (depth >= JsonReader::kMaxDepth) {
            engine::GELog("JSON: containers nested deeper than %u levels are left out", JsonReader::kMaxDepth);
        } else if (auto* array = dynamic_cast<GEArray*>(value)) {
            member = jsonFromArrayAt(array, depth + 1);
        } else if (auto* inner = dynamic_cast<GEDictionary*>(value)) {
            member = jsonFromDictionaryAt(inner, depth + 1);
        }
        if (member != nullptr) {
            // The containers are built without a name, so the key is set here for every kind.
            jsonSetName(member, key);
            jsonPushBack(object, member);
        }
    }
    return object;
}

JsonHandle* VRKJsonManager::jsonFromArrayAt(GEArray* array, unsigned int depth) {
    JsonHandle* list = jsonNewNode(kJsonArray);
    if (array == nullptr) {
        return list;
    }
    // Read once per array: while payload debugging is on, each string element is logged.
    const bool print = GameSettings::getInstance()->debugPayloads();
    for (GEObject* value : *array) {
        // A null entry ends the conversion; later entries are left out.
        if (value == nullptr) {
            break;
        }
        JsonHandle* element = nullptr;
        if (auto* text = dynamic_cast<GEString*>(value)) {
            if (print) {
                engine::GELog("%s", text->getCString());
            }
            element = jsonNewString(nullptr, text->getCString());
        } else if (depth >= JsonReader::kMaxDepth) {
            engine::GELog("JSON: containers nested deeper than %u levels are left out", JsonReader::kMaxDepth);
        } else if (auto* inner = dynamic_cast<GEArray*>(value)) {
            element = jsonFromArrayAt(inner, depth + 1);
        } else if (auto* dictionary = dynamic_cast<GEDictionary*>(value)) {
            element = jsonFromDictionaryAt(dictionary, depth + 1);
        }
        jsonPushBack(list, element);
    }
    return list;
}

void VRKJsonManager::storeDocument(const std::string& name, const std::string& text) {
    // The first document stored under a name stays: a later store under that name is ignored and
    // its text not parsed.
    if (m_documents.count(name) == 0) {
        m_documents.emplace(name, JsonDocument::parse(text.c_str()));
    }
}

JsonHandle* VRKJsonManager::getDocument(const std::string& name) const {
    const auto found = m_documents.find(name);
    // The handle belongs to the stored document and is null for a name never stored.
    return found != m_documents.end() ? found->second.get() : nullptr;
}

const char* VRKJsonManager::getDocumentText(const std::string& name) { return jsonWriteFormatted(getDocument(name)); }

int VRKJsonManager::getChildCount(JsonHandle* node) { return jsonChildCount(node); }

JsonHandle* VRKJsonManager::walkPath(JsonHandle* node, const char* path,
                                     std::initializer_list<JsonPathArgument> arguments) {
    if (path == nullptr) {
        return node;
    }
    const JsonPathArgument* next = arguments.begin();
    // Each 's' in the path takes the next argument as a child name, each 'd' as an index, and
    // other letters are skipped: "s/d" with ("items", 2) gives element 2 of the child items. Too
    // few arguments or one of the wrong kind gives null; extra ones are ignored.
    for (const char* letter = path; *letter != '\0'; ++letter) {
        if (*letter != 's' && *letter != 'd') {
            continue;
        }
        if (next == arguments.end() || next->isName() != (*letter == 's')) {
            return nullptr;
        }
        node = *letter == 's' ? jsonChildNamed(node, next->name()) : jsonChildAt(node, next->index());
        ++next;
    }
    return node;
}

}  // namespace VRKLibrary

// Builds the JSON tree for the dictionary, held in a JsonDocument while its compact text is
// written into the returned string.
std::string dictionaryToJsonText(engine::GEDictionary* dictionary) {
    JsonDocument document(VRKLibrary::VRKJsonManager::getInstance()->jsonFromDictionary(dictionary));
    return jsonWriteCompact(document.get());
}
