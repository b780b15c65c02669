#pragma once

#include <string>

#include "game/net/TWLHttpRequest.h"

namespace VRKLibrary {

// Registers the device's push token with the push host: a game request whose
// URL is the push host's and whose body is a plain form of its parameters
// (no cipher, no envelope). Any answer with HTTP status 200 is a success.
class TWLHttpPushTokenRequest : public TWLHttpRequest {
public:
    static constexpr char kPushTokenPath[] = "5.vq";

    TWLHttpPushTokenRequest() = default;
    ~TWLHttpPushTokenRequest() override = default;

    // The push host's base address followed by the request name.
    const std::string& getUrl() override;
    // The form body; the length is its size exactly (no NUL is sent).
    std::string getPostData(std::size_t& length) override;
    // The answer is not read.
    bool onReceiveData(const std::string& data) override;

    // "key=value" for every parameter in the order of insertion, joined with
    // "&"; keys and values percent-encoded (only letters, digits and "-._~"
    // stay as they are), so no value can split the form.
    std::string formBody() const;

private:
    std::string m_url;
};

}  // namespace VRKLibrary
