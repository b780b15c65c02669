#pragma once

#include <string>

#include "game/net/AnswerShape.h"
#include "game/net/JsonDictionaryRequest.h"

namespace VRKLibrary {

// A request to the game server: a POST of the enciphered JSON of its
// parameters to a path under the server's base URL, answered by a JSON
// envelope ("responseCode", "responseMessage", "responseData") whose data is
// enciphered the same way. Main thread only.
class VRKHttpGameServerRequest : public JsonDictionaryRequest {
public:
    static constexpr int kSuccessCode = 200;
    // No answer has set a response code yet.
    static constexpr int kNoResponseCode = -1;
    static constexpr char kBodyPrefix[] = "isEncryptedData=1&data=";

    VRKHttpGameServerRequest() : JsonDictionaryRequest(kNoResponseCode) {}
    ~VRKHttpGameServerRequest() override = default;

    // The base URL setting followed by the path.
    const std::string& getUrl() override;
    // "isEncryptedData=1&data=", the enciphered parameters and a space; the
    // length counts the text's terminating NUL, which is sent too.
    std::string getPostData(std::size_t& length) override;
    // Reads the envelope; true exactly for the response code 200. The
    // response data is read whatever the code. Data that cannot be read, or
    // that lacks what the answer's shape names, makes a code 200 a bad
    // answer: the code becomes 0 and the data empty.
    bool onReceiveData(const std::string& data) override;

    // Stores the path and the parameters (retained; a null dictionary counts
    // as empty), sets "pid" to the path and adds the common parameters. It
    // does not send.
    void setRequest(const std::string& path, engine::GEDictionary* params) override;
    virtual void addCommonParams() = 0;
    // What the answer's reader must find in its data.
    void setAnswerShape(const AnswerShape& shape) { m_answerShape = shape; }

    // The deciphered "responseData" object, also getResponseData; null before
    // an answer.
    engine::GEDictionary* getResponseDictionary() const { return answer(); }

protected:
    void setParam(const char* name, const std::string& value);

private:
    std::string m_fullUrl;
    std::string m_responseMessage;
    AnswerShape m_answerShape;
};

}  // namespace VRKLibrary
