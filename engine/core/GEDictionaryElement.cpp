#include "GEDictionaryElement.h"

namespace engine {

GEDictionaryElement::GEDictionaryElement(const std::string& key, GEObject* object)
    : m_sKey(key), m_iKey(0), m_pObject(object), hh{} {}

GEDictionaryElement::GEDictionaryElement(int key, GEObject* object)
    : m_iKey(key), m_pObject(object), hh{} {}

}  // namespace engine
