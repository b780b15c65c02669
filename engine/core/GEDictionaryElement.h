#pragma once

#include <uthash.h>

#include <string>

namespace engine {

class GEObject;

// One entry of a GEDictionary: a text or an integer key and a retained object.
class GEDictionaryElement {
public:
    GEDictionaryElement(const std::string& key, GEObject* object);
    GEDictionaryElement(int key, GEObject* object);

    const char* getStrKey() const { return m_stringKey.c_str(); }
    int getIntKey() const { return m_intKey; }
    GEObject* getObject() const { return m_object; }

private:
    friend class GEDictionary;

    // The whole key, however long: a shortened key could not be found again
    // and could make two keys one. The hash table points into this text.
    std::string m_stringKey;
    int m_intKey;
    GEObject* m_object;

public:
    UT_hash_handle hh;
};

}  // namespace engine
