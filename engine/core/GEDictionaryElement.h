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

    const char* getStrKey() const { return m_szKey; }
    int getIntKey() const { return m_iKey; }
    GEObject* getObject() const { return m_pObject; }

private:
    friend class GEDictionary;

    char m_szKey[kMaxKeyLength + 1];
    int m_iKey;
    GEObject* m_pObject;

public:
    UT_hash_handle hh;
};

}  // namespace engine
