/*
 * Configures a JSON request to the notice server: getUrl picks the URL, getPostData sends the
 * parameters as JSON, and onReceiveData turns the body into the answer dictionary.
 */
#include "game/net/TWLHttpNoticeServerRequest.h"

#include "engine/core/GEDictionary.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKJsonManager.h"

using engine::GEDictionary;

namespace VRKLibrary {

TWLHttpNoticeServerRequest::TWLHttpNoticeServerRequest() : JsonDictionaryRequest(kSuccessCode) {
    setNotifyOnFailure(true);
}

const std::string& TWLHttpNoticeServerRequest::getUrl() {
    // The URL is rebuilt on each call and kept in m_url, so the returned reference outlives the
    // call.
    m_url = !m_explicitUrl.empty() ? m_explicitUrl : GameSettings::getInstance()->noticeServerUrl() + getRequestName();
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

void TWLHttpNoticeServerRequest::setRequest(const std::string& path, GEDictionary* params) {
    JsonDictionaryRequest::setRequest(path, params);
    // Set after the base call, so the expected code is 200 whatever the base class left.
    setResponseCode(kSuccessCode);
}

void TWLHttpNoticeServerRequest::parseBody(const std::string& body) {
    setAnswer(body.empty() ? GEDictionary::create() : VRKJsonManager::getInstance()->dictionaryFromJson(body));
}

}  // namespace VRKLibrary
