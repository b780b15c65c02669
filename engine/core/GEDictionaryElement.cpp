#include "engine/core/GEDictionaryElement.h"

#include <cstring>

namespace engine {

GEDictionaryElement::GEDictionaryElement(const char* key, GEObject* object)
    : m_szKey{}, m_iKey(0), m_pObject(object), hh{} {
    // A longer key keeps its last characters.
    std::size_t length = std::strlen(key);
    if (length > static_cast<std::size_t>(kMaxKeyLength)) {
        key += length - kMaxKeyLength;
        length = kMaxKeyLength;
    }
    std::memcpy(m_szKey, key, length);
}

GEDictionaryElement::GEDictionaryElement(int key, GEObject* object)
    : m_szKey{}, m_iKey(key), m_pObject(object), hh{} {}

}  // namespace engine
