/*
 * Holds a request's path, its parameter dictionary and its answer dictionary, both retained
 * through assignRetained and released in the destructor; setRequest always leaves a dictionary in
 * place, an empty one when given null.
 */
#include "game/net/JsonDictionaryRequest.h"

#include "engine/core/GEDictionary.h"
#include "engine/core/GERetained.h"
#include "game/foundation/VRKJsonManager.h"

using engine::GEDictionary;

namespace VRKLibrary {

JsonDictionaryRequest::~JsonDictionaryRequest() {
    engine::releaseRetained(m_pParams);
    engine::releaseRetained(m_pAnswer);
}

engine::GEObject* JsonDictionaryRequest::getResponseData() const {
    return m_pAnswer;
}

void JsonDictionaryRequest::setRequest(const std::string& path, GEDictionary* params) {
    m_path = path;
    engine::assignRetained(m_pParams, params != nullptr ? params : GEDictionary::create());
}

std::string JsonDictionaryRequest::getParamsJson() {
    // Before any setRequest the parameters are null and the text is "{}".
    return m_pParams != nullptr ? dictionaryToJsonText(m_pParams) : std::string("{}");
}

void JsonDictionaryRequest::setAnswer(GEDictionary* answer) {
    engine::assignRetained(m_pAnswer, answer);
}

}  // namespace VRKLibrary
