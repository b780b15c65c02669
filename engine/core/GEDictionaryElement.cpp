#include "engine/core/GEDictionaryElement.h"

#include <cstring>

namespace engine {

GEDictionaryElement::GEDictionaryElement(const char* key, GEObject* object)
    : m_stringKey{}, m_intKey(0), m_object(object), hh{} {
    // A longer key keeps its last characters.
    std::size_t length = std::strlen(key);
    if (length > static_cast<std::size_t>(kMaxKeyLength)) {
        key += length - kMaxKeyLength;
        length = kMaxKeyLength;
    }
    std::memcpy(m_stringKey, key, length);
}

GEDictionaryElement::GEDictionaryElement(int key, GEObject* object)
    : m_stringKey{}, m_intKey(key), m_object(object), hh{} {}

}  // namespace engine
