#pragma once

#include <string>

#include "game/net/JsonDictionaryRequest.h"

namespace VRKLibrary {

// A GET of one of the notice server's JSON documents; the answer's body
// becomes a dictionary. Its listener is told of failed transfers too. Main
// thread only.
class TWLHttpNoticeServerRequest : public JsonDictionaryRequest {
public:
    static constexpr int kSuccessCode = 200;

    TWLHttpNoticeServerRequest();
    ~TWLHttpNoticeServerRequest() override = default;

    int getRequestType() const override { return kRequestTypeGet; }
    // The explicit URL when one is set, else the notice server's web host
    // followed by the path.
    const std::string& getUrl() override;
    // The parameters as compact JSON.
    std::string getPostData(std::size_t& length) override;
    // Reads the body (parseBody); always true.
    bool onReceiveData(const std::string& data) override;

    // Stores the path and retains the parameters (null counts as empty); the
    // response code becomes 200.
    void setRequest(const std::string& path, engine::GEDictionary* params) override;

    void setExplicitUrl(const std::string& url) { m_explicitUrl = url; }
    // A JSON object's members as texts, lists and dictionaries; a body that
    // is empty or not JSON gives an empty dictionary.
    void parseBody(const std::string& body);
    engine::GEDictionary* getAnswer() const { return answer(); }

private:
    std::string m_explicitUrl;
    std::string m_url;
};

}  // namespace VRKLibrary
