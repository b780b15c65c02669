#pragma once

#include <string>

#include "game/net/VRKHttpRequest.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// A request to the game server: a POST of the enciphered JSON of its
// parameters to a path under the server's base URL, answered by a JSON
// envelope ("responseCode", "responseMessage", "responseData") whose data is
// enciphered the same way. Main thread only.
class VRKHttpGameServerRequest : public VRKHttpRequest {
public:
    static constexpr int kSuccessCode = 200;
    // No answer has set a response code yet.
    static constexpr int kNoResponseCode = -1;
    static constexpr char kBodyPrefix[] = "isEncryptedData=1&data=";

    VRKHttpGameServerRequest() = default;
    ~VRKHttpGameServerRequest() override;

    // The base URL setting followed by the path.
    const std::string& getUrl() override;
    // "isEncryptedData=1&data=", the enciphered parameters and a space; the
    // length counts the text's terminating NUL, which is sent too.
    std::string getPostData(std::size_t& length) override;
    // Reads the envelope; true exactly for the response code 200. The
    // response data is read whatever the code.
    bool onReceiveData(const std::string& data) override;
    std::string getRequestName() const override { return m_path; }
    int getResponseCode() const override { return m_responseCode; }
    void setResponseCode(int code) override { m_responseCode = code; }
    // The deciphered "responseData" object (a GEDictionary); null before an answer.
    engine::GEObject* getResponseData() const override;

    // Stores the path and the parameters (retained; a null dictionary counts
    // as empty), sets "pid" to the path and adds the common parameters. It
    // does not send.
    virtual void setRequest(const std::string& path, engine::GEDictionary* params);
    // The compact JSON of the parameters; every value the game sets is a text.
    virtual std::string getParamsJson();
    virtual void addCommonParams() = 0;

    const std::string& getResponseMessage() const { return m_responseMessage; }
    engine::GEDictionary* getResponseDictionary() const { return m_pResponseData; }
    engine::GEDictionary* getParams() const { return m_pParams; }

protected:
    void setParam(const char* name, const std::string& value);

private:
    void setResponseDictionary(engine::GEDictionary* data);

    std::string m_fullUrl;
    std::string m_path;
    engine::GEDictionary* m_pParams = nullptr;
    int m_responseCode = kNoResponseCode;
    std::string m_responseMessage;
    engine::GEDictionary* m_pResponseData = nullptr;
};

}  // namespace VRKLibrary
