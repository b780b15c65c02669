/*
 * Builds the push-token request: its URL is the push host setting followed by the request name,
 * its body is the parameters as a percent-encoded form, and its answer body is ignored.
 */
#include "game/net/TWLHttpPushTokenRequest.h"

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/foundation/GameSettings.h"
#include "game/net/PercentEncoding.h"

namespace VRKLibrary {

const std::string& TWLHttpPushTokenRequest::getUrl() {
    // Kept in a member so the returned reference stays valid after the call, and recomputed on
    // each call so a changed push host setting takes effect.
    m_url = GameSettings::getInstance()->pushServerUrl() + getRequestName();
    return m_url;
}

std::string TWLHttpPushTokenRequest::getPostData(std::size_t& length) {
    std::string body = formBody();
    length = body.size();
    return body;
}

bool TWLHttpPushTokenRequest::onReceiveData(const std::string&) {
    return true;
}

std::string TWLHttpPushTokenRequest::formBody() const {
    // A form's unreserved punctuation: nothing else may split it.
    static constexpr char kUnreserved[] = "-._~";
    std::string body;
    engine::GEDictionary* params = getParams();
    // With no parameters, or keys that are not strings, the body is empty.
    if (params == nullptr || params->getKeyType() != engine::GEDictionary::kKeyTypeString) {
        return body;
    }
    for (engine::GEDictionaryElement* element : *params) {
        const auto* value = dynamic_cast<engine::GEString*>(element->getObject());
        if (!body.empty()) {
            body += '&';
        }
        body += percentEncoded(element->getStrKey(), kUnreserved);
        body += '=';
        // A parameter whose object is not a GEString is sent with an empty value, as "KEY=".
        body += percentEncoded(value != nullptr ? value->getCString() : "", kUnreserved);
    }
    return body;
}

}  // namespace VRKLibrary
