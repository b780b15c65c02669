#pragma once

#include <string>

#include "game/foundation/BlankET.h"
#include "game/foundation/ScreenId.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

// ScreenId::kPopupTest and kSecondPopupTest: a popup with a test menu over a blue backing and the
// settings panel. It plays music and a looping effect, opens the character
// shop and the notice and update popups with test texts, and draws a number
// on entry that the screen below reads when it closes.
class T_PopupEventTarget : public BlankET, public VRKHttpResponseInterface {
public:
    static constexpr char kTestLink[] = "https://www.example.com/";

    bool blocksInputBelow() override { return true; }
    void buildUI() override;
    void releaseUI() override;
    bool onHttpResponse(VRKHttpRequest*) override { return false; }

    int getRandomValue() const { return m_randomValue; }

    void actionClose(engine::GEObject* sender);
    void actionWendlererShop(engine::GEObject* sender);
    void actionVersion(engine::GEObject* sender);
    void actionNoticePlay(engine::GEObject* sender);
    void actionUpdatePopup(engine::GEObject* sender);
    void actionNoticeNoPlay(engine::GEObject* sender);

private:
    void buildTestMenu();
    void showNotice(ScreenId::Value screenId, const char* title, const std::string& message);

    int m_randomValue = 0;
};

}  // namespace VRKLibrary
