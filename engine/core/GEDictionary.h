#pragma once

#include <string>

#include "engine/core/GEDictionaryElement.h"
#include "engine/core/GEObject.h"

namespace engine {

class GEArray;
class GEString;

// A retaining map keyed by text (up to 256 characters) or by integer, one key
// kind per dictionary, walked in insertion order. Storing another object under
// an existing key moves that key to the end of the order.
class GEDictionary : public GEObject {
public:
    enum KeyType { kKeyTypeNone = 0, kKeyTypeString = 1, kKeyTypeInt = 2 };

    // Walks the elements in insertion order. The next element is read before the
    // current one is handed out, so the current one may be removed meanwhile.
    class Iterator {
    public:
        explicit Iterator(GEDictionaryElement* element) : m_current(element), m_next(nextOf(element)) {}
        GEDictionaryElement* operator*() const { return m_current; }
        Iterator& operator++() {
            m_current = m_next;
            m_next = nextOf(m_current);
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_current != other.m_current; }

    private:
        static GEDictionaryElement* nextOf(GEDictionaryElement* element) {
            return element != nullptr ? static_cast<GEDictionaryElement*>(element->hh.next) : nullptr;
        }
        GEDictionaryElement* m_current;
        GEDictionaryElement* m_next;
    };

    GEDictionary();
    ~GEDictionary() override;

    static GEDictionary* create();
    // A property-list file read through GEFileUtils, autoreleased; empty when
    // the file is missing or malformed.
    static GEDictionary* createWithContentsOfFile(const char* path);
    // The same dictionary owned by the caller (not autoreleased).
    static GEDictionary* createWithContentsOfFileUnpooled(const char* path);

    unsigned int count() const;
    GEArray* allKeys();

    GEObject* objectForKey(const std::string& key) const;
    GEObject* objectForKey(int key) const;
    // The text under the key; an empty string when absent or not a text.
    const GEString* valueForKey(const std::string& key) const;

    void setObject(GEObject* object, const std::string& key);
    void setObject(GEObject* object, int key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(int key);
    void removeObjectsForKeys(GEArray* keys);
    void removeElement(GEDictionaryElement* element);
    void removeAllObjects();

    GEObject* copyWithZone(GEZone* zone) override;

    KeyType getKeyType() const { return m_dictType; }

    Iterator begin() const { return Iterator(m_elements); }
    Iterator end() const { return Iterator(nullptr); }

private:
    template <typename Key>
    void store(KeyType kind, GEDictionaryElement* existing, GEObject* object, const Key& key);
    void setObjectUnSafe(GEObject* object, const std::string& key);
    void setObjectUnSafe(GEObject* object, int key);

    GEDictionaryElement* m_elements;
    KeyType m_dictType;
    KeyType m_oldDictType;
};

}  // namespace engine
