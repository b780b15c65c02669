/*
 * Implements a reference-counted map on uthash, whose elements form a hash table plus a list in
 * insertion order that Iterator walks. Text and integer keys share one table. m_dictType records
 * the key kind of the most recent store and m_oldDictType the kind of the first, and reads and
 * removals use them to return early on a dictionary never stored into. Every store goes through
 * store, which either adds a fresh element or replaces an existing one. Every removal goes through
 * removeElement, which unlinks the element, releases its object and frees it.
 */
#include "engine/core/GEDictionary.h"

#include <cstring>

#include "engine/core/GEArray.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/core/GEInteger.h"
#include "engine/core/GEString.h"

namespace engine {

namespace {

// Hashes the key's characters, so the lookup sees exactly key.length() bytes.
GEDictionaryElement* findText(GEDictionaryElement* head, const std::string& key) {
    GEDictionaryElement* element = nullptr;
    HASH_FIND(hh, head, key.c_str(), static_cast<unsigned>(key.length()), element);
    return element;
}

std::string storedKey(const std::string& key) {
    const std::size_t limit = GEDictionaryElement::kMaxKeyLength;
    // A key longer than the limit keeps only its last kMaxKeyLength characters; with a limit of 4,
    // "abcdef" would become "cdef". Shorter keys pass through unchanged.
    return key.length() > limit ? key.substr(key.length() - limit) : key;
}

GEDictionaryElement* findInt(GEDictionaryElement* head, int key) {
    GEDictionaryElement* element = nullptr;
    // HASH_FIND_INT needs the key's address, hence the local copy.
    HASH_FIND_INT(head, &key, element);
    return element;
}

}  // namespace

GEDictionary::GEDictionary() : m_elements(nullptr), m_dictType(kKeyTypeNone), m_oldDictType(kKeyTypeNone) {}

GEDictionary::~GEDictionary() {
    removeAllObjects();
}

GEDictionary* GEDictionary::create() {
    // The dictionary is constructed empty, with no key kind chosen yet.
    auto* dictionary = new GEDictionary();
    dictionary->autorelease();
    return dictionary;
}

GEDictionary* GEDictionary::createWithContentsOfFile(const char* path) {
    // Takes the caller-owned result of the unpooled reader and hands it to the autorelease pool.
    GEDictionary* dictionary = createWithContentsOfFileUnpooled(path);
    dictionary->autorelease();
    return dictionary;
}

GEDictionary* GEDictionary::createWithContentsOfFileUnpooled(const char* path) {
    return GEFileUtils::sharedFileUtils()->dictionaryWithContentsOfFile(path);
}

unsigned int GEDictionary::count() const {
    return HASH_COUNT(m_elements);
}

GEArray* GEDictionary::allKeys() {
    const unsigned int size = count();
    // An empty dictionary gives null, not an empty array.
    if (size == 0) {
        return nullptr;
    }
    GEArray* keys = GEArray::createWithCapacity(size);
    for (GEDictionaryElement* element : *this) {
        // The key kind comes from m_dictType, so keys come back as GEString or GEInteger objects
        // in insertion order.
        if (m_dictType == kKeyTypeString) {
            keys->addObject(GEString::create(element->m_stringKey));
        } else {
            keys->addObject(GEInteger::create(element->m_intKey));
        }
    }
    return keys;
}

GEObject* GEDictionary::objectForKey(const std::string& key) const {
    // Nothing was ever stored, so the table is empty and hashing is skipped.
    if (m_dictType == kKeyTypeNone) {
        return nullptr;
    }
    GEDictionaryElement* element = findText(m_elements, key);
    return element != nullptr ? element->m_object : nullptr;
}

GEObject* GEDictionary::objectForKey(int key) const {
    if (m_dictType == kKeyTypeNone) {
        return nullptr;
    }
    GEDictionaryElement* element = findInt(m_elements, key);
    return element != nullptr ? element->m_object : nullptr;
}

const GEString* GEDictionary::valueForKey(const std::string& key) const {
    // A property list read from a file may hold a dictionary or an array where
    // a text is expected: that reads as the empty text, not as a text.
    auto* value = dynamic_cast<GEString*>(objectForKey(key));
    if (value == nullptr) {
        // Builds a new empty GEString on each miss.
        value = GEString::create("");
    }
    return value;
}

void GEDictionary::setObject(GEObject* object, const std::string& key) {
    // Look up the stored (shortened) form, so a long key is never stored twice.
    store(kKeyTypeString, findText(m_elements, storedKey(key)), object, key);
}

void GEDictionary::setObject(GEObject* object, int key) {
    // Integer keys are used as they are; only text keys go through storedKey.
    store(kKeyTypeInt, findInt(m_elements, key), object, key);
}

template <typename Key>
void GEDictionary::store(KeyType kind, GEDictionaryElement* existing, GEObject* object, const Key& key) {
    // Only the first store sets m_oldDictType, while m_dictType follows every store.
    if (m_oldDictType == kKeyTypeNone) {
        m_oldDictType = kind;
    }
    m_dictType = kind;

    // With no element, one is added. If the same object is already stored, nothing changes, so its
    // count is not raised twice. If a different object is stored, the element is removed and a new
    // one appended, which moves the key to the end of the walk.
    if (existing == nullptr) {
        setObjectUnSafe(object, key);
    } else if (existing->m_object != object) {
        // Keep the old object alive until the new element is in place.
        GEObject* old = existing->m_object;
        old->retain();
        removeElement(existing);
        setObjectUnSafe(object, key);
        old->release();
    }
}

void GEDictionary::removeObjectForKey(const std::string& key) {
    // Nothing was ever stored, so there is nothing to remove.
    if (m_oldDictType == kKeyTypeNone) {
        return;
    }
    // A missing key gives a null element, which removeElement ignores.
    removeElement(findText(m_elements, key));
}

void GEDictionary::removeObjectForKey(int key) {
    if (m_oldDictType == kKeyTypeNone) {
        return;
    }
    removeElement(findInt(m_elements, key));
}

void GEDictionary::removeObjectsForKeys(GEArray* keys) {
    // Each member of keys must be a GEString, because the static_cast does no check.
    for (GEObject* key : *keys) {
        removeObjectForKey(static_cast<GEString*>(key)->getString());
    }
}

void GEDictionary::removeElement(GEDictionaryElement* element) {
    if (element == nullptr) {
        return;
    }
    // The element is unlinked before its object is released and the element freed. The table
    // points into the element's key text, so deleting first would leave the table pointing at
    // freed memory.
    HASH_DEL(m_elements, element);
    element->m_object->release();
    delete element;
}

void GEDictionary::removeAllObjects() {
    // Removing the current element is allowed because the iterator has already read the next one.
    for (GEDictionaryElement* element : *this) {
        removeElement(element);
    }
}

GEObject* GEDictionary::copyWithZone(GEZone*) {
    auto* copy = new GEDictionary();
    for (GEDictionaryElement* element : *this) {
        // copy() returns a reference owned here. setObject adds the dictionary's own reference,
        // and the release below drops this one.
        GEObject* value = element->m_object->copy();
        if (value == nullptr) {
            continue;  // not copyable: leave it out rather than store null
        }
        // Every element is keyed by the dictionary's current key kind.
        if (m_dictType == kKeyTypeString) {
            copy->setObject(value, element->m_stringKey);
        } else if (m_dictType == kKeyTypeInt) {
            copy->setObject(value, element->m_intKey);
        }
        value->release();
    }
    return copy;
}

void GEDictionary::setObjectUnSafe(GEObject* object, const std::string& key) {
    // Retains the object and does not check for an existing key; store makes that check before
    // calling.
    object->retain();
    auto* element = new GEDictionaryElement(key.c_str(), object);
    HASH_ADD(hh, m_elements, m_stringKey, static_cast<unsigned>(std::strlen(element->m_stringKey)), element);
}

void GEDictionary::setObjectUnSafe(GEObject* object, int key) {
    object->retain();
    auto* element = new GEDictionaryElement(key, object);
    // The element is keyed on its m_intKey field.
    HASH_ADD_INT(m_elements, m_intKey, element);
}

}  // namespace engine
