#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>

#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/VRKSingleton.h"

namespace engine {
class GEArray;
class GEDictionary;
class GEObject;
}  // namespace engine

namespace VRKLibrary {

// Field name to field text, ordered by byte value.
using RecordMap = std::map<std::string, std::string>;
// Record key to record.
using TableMap = std::map<std::string, RecordMap>;

// One argument of a path walk: a member name for 's', an index for 'd'.
class JsonPathArgument {
public:
    JsonPathArgument(const char* name) : m_name(name), m_index(0), m_isName(true) {}
    JsonPathArgument(const std::string& name) : m_name(name.c_str()), m_index(0), m_isName(true) {}
    template <typename Integer, typename = std::enable_if_t<std::is_integral_v<Integer>>>
    JsonPathArgument(Integer index) : m_name(nullptr), m_index(static_cast<int>(index)), m_isName(false) {}

    bool isName() const { return m_isName; }
    const char* name() const { return m_name; }
    int index() const { return m_index; }

private:
    const char* m_name;
    int m_index;
    bool m_isName;
};

// The game's single door to JSON: loads the data tables (".vkj", plain or
// enciphered) into maps of texts, turns JSON texts into engine containers and
// back, keeps parsed documents under names and walks them along short paths.
// Main thread only, like the JSON library below it.
//
// A data table is one JSON object whose members are records of fields; a
// file whose first byte is not '{' is taken as enciphered with the payload
// cipher (game/foundation/PayloadCipher.h).
class VRKJsonManager : public VRKSingleton<VRKJsonManager> {
public:
    // Merges the records of a data table into the map: a record already there
    // keeps its fields and takes the new ones. A file that is missing, empty,
    // does not parse or does not decipher merges nothing, logs which file and
    // gives false. A downloaded copy that cannot be used gives way to the
    // shipped table, with a logged line.
    bool loadDataFile(const std::string& name, TableMap& table);
    // record[child's name] = the child's text, for every child of the node.
    void fillStringMap(JsonHandle* node, RecordMap& record);
    // For every member of the text's root: numbers as decimal integer texts,
    // strings unescaped, everything else tab-indented (empty for true, false
    // and null). A text that does not parse sets nothing.
    void parseObjectToStringMap(RecordMap& record, const std::string& text);

    // Autoreleased containers of GEString leaves; nulls are left out, numbers
    // keep their source text. A text that does not parse gives an empty one.
    engine::GEDictionary* dictionaryFromJson(const std::string& text);
    engine::GEArray* arrayFromJson(JsonHandle* node);
    // New roots that the caller releases (jsonRelease or a JsonDocument). Only
    // GEString, GEArray and GEDictionary values are taken; every leaf is a string.
    JsonHandle* jsonFromDictionary(engine::GEDictionary* dictionary);
    JsonHandle* jsonFromArray(engine::GEArray* array);

    // Parses and keeps a document under a name; a name already used keeps its
    // first document. Documents stay until the process ends.
    void storeDocument(const std::string& name, const std::string& text);
    // Null for a name never stored.
    JsonHandle* getDocument(const std::string& name) const;
    // Tab-indented; valid while the document is kept.
    const char* getDocumentText(const std::string& name);
    int getChildCount(JsonHandle* node);

    // Path letters: 's' takes a member name, 'd' an index; other letters are
    // skipped. A failed step, or an argument missing or of the wrong sort,
    // ends at the null handle (0, null, the empty text).
    template <typename... Arguments>
    int getIntAtPath(const std::string& name, const char* path, const Arguments&... arguments) {
        return jsonNodeInt(walkPath(getDocument(name), path, {JsonPathArgument(arguments)...}));
    }
    template <typename... Arguments>
    JsonHandle* getNodeAtPath(JsonHandle* node, const char* path, const Arguments&... arguments) {
        return walkPath(node, path, {JsonPathArgument(arguments)...});
    }
    template <typename... Arguments>
    const char* getTextAtPath(JsonHandle* node, const char* path, const Arguments&... arguments) {
        return jsonNodeText(walkPath(node, path, {JsonPathArgument(arguments)...}));
    }

protected:
    friend class VRKSingleton<VRKJsonManager>;
    VRKJsonManager() = default;

private:
    bool loadDataFileAt(const std::string& name, const std::string& path, TableMap& table);
    static JsonHandle* walkPath(JsonHandle* node, const char* path, std::initializer_list<JsonPathArgument> arguments);
    engine::GEObject* engineValueOf(JsonHandle* node, unsigned int depth);
    engine::GEDictionary* dictionaryFromText(const std::string& text, unsigned int depth);
    engine::GEArray* arrayFromNode(JsonHandle* node, unsigned int depth);
    JsonHandle* jsonFromDictionaryAt(engine::GEDictionary* dictionary, unsigned int depth);
    JsonHandle* jsonFromArrayAt(engine::GEArray* array, unsigned int depth);

    std::map<std::string, JsonDocument> m_documents;
};

}  // namespace VRKLibrary

// The compact JSON text of a dictionary (VRKJsonManager::jsonFromDictionary),
// the form every request body takes.
std::string dictionaryToJsonText(engine::GEDictionary* dictionary);
