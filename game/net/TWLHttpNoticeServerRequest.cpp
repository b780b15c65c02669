#include "game/net/TWLHttpNoticeServerRequest.h"

#include "engine/core/GEDictionary.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKJsonManager.h"

using engine::GEDictionary;

namespace VRKLibrary {

TWLHttpNoticeServerRequest::TWLHttpNoticeServerRequest() {
    setNotifyOnFailure(true);
}

TWLHttpNoticeServerRequest::~TWLHttpNoticeServerRequest() {
    if (m_pParams != nullptr) {
        m_pParams->release();
    }
    setAnswer(nullptr);
}

const std::string& TWLHttpNoticeServerRequest::getUrl() {
    m_url = !m_explicitUrl.empty() ? m_explicitUrl : GameSettings::getInstance()->noticeServerUrl() + m_path;
    return m_url;
}

std::string TWLHttpNoticeServerRequest::getPostData(std::size_t& length) {
    std::string body = getParamsJson();
    length = body.size();
    return body;
}

bool TWLHttpNoticeServerRequest::onReceiveData(const std::string& data) {
    parseBody(data);
    return true;
}

engine::GEObject* TWLHttpNoticeServerRequest::getResponseData() const {
    return m_pAnswer;
}

void TWLHttpNoticeServerRequest::setRequest(const std::string& path, GEDictionary* params) {
    m_path = path;
    if (params == nullptr) {
        params = GEDictionary::create();
    }
    params->retain();
    if (m_pParams != nullptr) {
        m_pParams->release();
    }
    m_pParams = params;
    m_responseCode = kSuccessCode;
}

std::string TWLHttpNoticeServerRequest::getParamsJson() {
    return m_pParams != nullptr ? dictionaryToJsonText(m_pParams) : std::string("{}");
}

void TWLHttpNoticeServerRequest::parseBody(const std::string& body) {
    setAnswer(body.empty() ? GEDictionary::create() : VRKJsonManager::getInstance()->dictionaryFromJson(body));
}

void TWLHttpNoticeServerRequest::setAnswer(GEDictionary* answer) {
    if (answer == m_pAnswer) {
        return;
    }
    if (answer != nullptr) {
        answer->retain();
    }
    if (m_pAnswer != nullptr) {
        m_pAnswer->release();
    }
    m_pAnswer = answer;
}

}  // namespace VRKLibrary
