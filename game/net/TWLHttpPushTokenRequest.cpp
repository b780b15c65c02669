#include "game/net/TWLHttpPushTokenRequest.h"

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "game/foundation/GameSettings.h"

namespace VRKLibrary {

namespace {

void appendEncoded(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

}  // namespace

const std::string& TWLHttpPushTokenRequest::getUrl() {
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
    std::string body;
    engine::GEDictionary* params = getParams();
    if (params == nullptr || params->getKeyType() != engine::GEDictionary::kKeyTypeString) {
        return body;
    }
    for (engine::GEDictionaryElement* element : *params) {
        const auto* value = dynamic_cast<engine::GEString*>(element->getObject());
        if (!body.empty()) {
            body += '&';
        }
        appendEncoded(body, element->getStrKey());
        body += '=';
        appendEncoded(body, value != nullptr ? value->getCString() : "");
    }
    return body;
}

}  // namespace VRKLibrary
