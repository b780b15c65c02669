#pragma once

#include <uthash.h>

namespace engine {

class GEObject;

// One entry of a GEDictionary: a text or an integer key and a retained object.
class GEDictionaryElement {
public:
    static constexpr int kMaxKeyLength = 256;

    GEDictionaryElement(const char* key, GEObject* object);
    GEDictionaryElement(int key, GEObject* object);

    const char* getStrKey() const { return m_stringKey; }
    int getIntKey() const { return m_intKey; }
    GEObject* getObject() const { return m_object; }

private:
    friend class GEDictionary;

    char m_stringKey[kMaxKeyLength + 1];
    int m_intKey;
    GEObject* m_object;

public:
    UT_hash_handle hh;
};

}  // namespace engine
