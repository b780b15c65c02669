/*
 * Stores a key and an object for GEDictionary. hh starts zeroed, and an integer key leaves the
 * text key empty.
 */
#include "engine/core/GEDictionaryElement.h"

namespace engine {

GEDictionaryElement::GEDictionaryElement(const std::string& key, GEObject* object)
    : m_stringKey(key), m_intKey(0), m_object(object), hh{} {}

GEDictionaryElement::GEDictionaryElement(int key, GEObject* object)
    : m_intKey(key), m_object(object), hh{} {}

}  // namespace engine
