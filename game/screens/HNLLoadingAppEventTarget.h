#pragma once

#include <memory>

#include "game/screens/HNLLoadingDataConnectDelegate.h"
#include "game/screens/LoadingTitleScreen.h"

namespace VRKLibrary {

class HNLLoadingDataConnect;
class VRKSocialLoginData;

// ScreenId::kOtherEditionLoading, the other edition's loading screen after its
// messenger login: the title with the turning timer and a status line for every
// step of its connect; after the result it loads every data table and opens the
// lobby. An update or maintenance notice holds it until the popup is closed,
// after which the game goes on offline as this edition's loading screen does.
// The connect and the bound nodes of a visit go when the screen leaves.
class HNLLoadingAppEventTarget : public LoadingTitleScreen, public HNLLoadingDataConnectDelegate {
public:

    HNLLoadingAppEventTarget();
    ~HNLLoadingAppEventTarget() override;

    // The messenger login screen hands its login data over before it shows
    // this screen; the next connect takes it.
    void setLoginData(std::unique_ptr<VRKSocialLoginData> loginData);
    VRKSocialLoginData* getLoginData() const;

    void buildUI() override;
    void onLoadingStep(int number) override;

    // The status line's text for a step or result number.
    static const char* statusText(int number);
    void setStatusText(int number);

    HNLLoadingDataConnect* getConnect() const { return m_connect.get(); }

protected:
    // Takes the login data handed over.
    void startLoadingConnect() override;
    // Offline play, as this edition's first loading screen goes on.
    void onNoticeClosed() override;
    void clearVisit() override;

private:
    std::unique_ptr<VRKSocialLoginData> m_loginData;
    std::unique_ptr<HNLLoadingDataConnect> m_connect;
};

}  // namespace VRKLibrary
