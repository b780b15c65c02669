#pragma once

#include <string>

#include "engine/core/GEObject.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

// ScreenId::kJsonTest: tries the JSON conversion both ways and one enciphered
// request to the game server by hand, with the lobby music playing. Nothing
// reads the request's answer; a failure takes the game's usual failure path.
class T_JsonTestEventTarget : public VRKEventTarget, public VRKHttpResponseInterface {
public:
    static constexpr const char* kCryptoCheckPath = "chkeck/cryptoCheck.vq";
    static constexpr const char* kSampleJson =
        R"({"key1":"value1","key2":"10","key3":"10.05","key4":[{"a1":"12","a2":"14"},{"a1":"13","a2":"15"}]})";
    static constexpr float kTitleFadeSeconds = 0.5f;

    T_JsonTestEventTarget();
    ~T_JsonTestEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    // Every answer is ignored; the listeners after this one are told too.
    bool onHttpResponse(VRKHttpRequest* request) override;

    void actionJsonToDict(engine::GEObject* sender);
    void actionHttpTest(engine::GEObject* sender);
    void actionTitleScene(engine::GEObject* sender);
    void actionRunTest(engine::GEObject* sender);

    // The compact text of the last conversion (also printed).
    const std::string& getLastJsonText() const { return m_lastJsonText; }
    // How many answers reached the screen.
    int getAnswersHeard() const { return m_answersHeard; }
    // The 300-character enciphered sample the request carries.
    static std::string cipherSample();

private:
    std::string m_lastJsonText;
    int m_answersHeard = 0;
};

}  // namespace VRKLibrary
