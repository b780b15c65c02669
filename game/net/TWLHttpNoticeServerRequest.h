#pragma once

#include <string>

#include "game/net/VRKHttpRequest.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// A GET of one of the notice server's JSON documents; the answer's body
// becomes a dictionary. Its listener is told of failed transfers too. Main
// thread only.
class TWLHttpNoticeServerRequest : public VRKHttpRequest {
public:
    static constexpr int kSuccessCode = 200;

    TWLHttpNoticeServerRequest();
    // Releases the parameters and the answer.
    ~TWLHttpNoticeServerRequest() override;

    int getRequestType() const override { return kRequestTypeGet; }
    // The explicit URL when one is set, else the notice server's web host
    // followed by the path.
    const std::string& getUrl() override;
    // The parameters as compact JSON.
    std::string getPostData(std::size_t& length) override;
    // Reads the body (parseBody); always true.
    bool onReceiveData(const std::string& data) override;
    std::string getRequestName() const override { return m_path; }
    int getResponseCode() const override { return m_responseCode; }
    void setResponseCode(int code) override { m_responseCode = code; }
    // The answer's dictionary; null before an answer.
    engine::GEObject* getResponseData() const override;

    // Stores the path and retains the parameters (null counts as empty); the
    // response code becomes 200.
    virtual void setRequest(const std::string& path, engine::GEDictionary* params);
    virtual std::string getParamsJson();

    void setExplicitUrl(const std::string& url) { m_explicitUrl = url; }
    // A JSON object's members as texts, lists and dictionaries; a body that
    // is empty or not JSON gives an empty dictionary.
    void parseBody(const std::string& body);
    engine::GEDictionary* getAnswer() const { return m_pAnswer; }

private:
    void setAnswer(engine::GEDictionary* answer);

    std::string m_path;
    std::string m_explicitUrl;
    std::string m_url;
    int m_responseCode = kSuccessCode;
    engine::GEDictionary* m_pParams = nullptr;
    engine::GEDictionary* m_pAnswer = nullptr;
};

}  // namespace VRKLibrary
