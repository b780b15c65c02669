#include "game/net/VRKHttpGameServerRequest.h"

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKStringUtils.h"

using engine::GEDictionary;
using engine::GEString;

namespace VRKLibrary {

namespace {

// The start of an answer as a log may show it: printable ASCII, the rest as '?'.
std::string answerSample(const std::string& data) {
    constexpr std::size_t kSampleLength = 40;
    std::string sample = data.substr(0, kSampleLength);
    for (char& c : sample) {
        if (c < 0x20 || c > 0x7E) {
            c = '?';
        }
    }
    return sample;
}

}  // namespace

const std::string& VRKHttpGameServerRequest::getUrl() {
    m_fullUrl = GameSettings::getInstance()->gameServerUrl() + getRequestName();
    return m_fullUrl;
}

std::string VRKHttpGameServerRequest::getPostData(std::size_t& length) {
    std::string body = kBodyPrefix;
    body += encryptPayload(getParamsJson());
    body += ' ';
    length = body.size() + 1;
    return body;
}

bool VRKHttpGameServerRequest::onReceiveData(const std::string& data) {
    // A server that answered, but not as a game server does: a bad answer, which
    // the log keeps apart from a lost connection.
    const bool readable = [&data] {
        JsonDocument document = JsonDocument::parse(data.c_str());
        return jsonNodeKind(document.get()) == kJsonObject && jsonChildNamed(document.get(), "responseCode") != nullptr;
    }();
    if (data.empty() || !readable) {
        engine::GELog("request %s: a bad answer from the server, not a lost connection: %s", getRequestName().c_str(),
                      data.empty() ? "it is empty"
                                   : ("no game-server answer in its " + std::to_string(data.size()) +
                                      " bytes, which begin \"" + answerSample(data) + "\"").c_str());
        if (!data.empty()) {
            // Like an answer without a code.
            setResponseCode(0);
            m_responseMessage.clear();
        }
        setAnswer(GEDictionary::create());
        return false;
    }
    RecordMap envelope;
    VRKJsonManager::getInstance()->parseObjectToStringMap(envelope, data);
    setResponseCode(clampedTextToInt(envelope["responseCode"]));
    m_responseMessage = envelope["responseMessage"];
    const std::string payload = decryptPayload(envelope["responseData"]);
    // Answers may carry the player's data: printed only when asked for.
    if (GameSettings::getInstance()->debugPayloads()) {
        engine::GELog("%s", payload.c_str());
    }
    // No data reads as an empty object; anything but an object is unreadable.
    const bool dataReadable = envelope["responseData"].empty() ||
                              jsonNodeKind(JsonDocument::parse(payload.c_str()).get()) == kJsonObject;
    setAnswer(dataReadable ? VRKJsonManager::getInstance()->dictionaryFromJson(payload) : GEDictionary::create());
    if (getResponseCode() != kSuccessCode) {
        engine::GELog("request %s: the server answered with the code %d", getRequestName().c_str(), getResponseCode());
        return false;
    }
    const std::string lacking = dataReadable ? m_answerShape.firstLacking(answer()) : std::string();
    if (!dataReadable || !lacking.empty()) {
        engine::GELog("request %s: a bad answer from the server: its data %s", getRequestName().c_str(),
                      dataReadable ? ("lacks \"" + lacking + "\"").c_str() : "cannot be read");
        // Nobody may take it for a success or read half of it.
        setResponseCode(0);
        setAnswer(GEDictionary::create());
        return false;
    }
    return true;
}

void VRKHttpGameServerRequest::setRequest(const std::string& path, GEDictionary* params) {
    JsonDictionaryRequest::setRequest(path, params);
    setParam("pid", path);
    addCommonParams();
}

void VRKHttpGameServerRequest::setParam(const char* name, const std::string& value) {
    if (GEDictionary* params = getParams()) {
        params->setObject(GEString::create(value), name);
    }
}

}  // namespace VRKLibrary
