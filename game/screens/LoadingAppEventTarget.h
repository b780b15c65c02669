#pragma once

#include <memory>

#include "game/screens/LoadingTitleScreen.h"
#include "game/screens/TWLLoadingDataConnectDelegate.h"

namespace VRKLibrary {

class TWLLoadingDataConnect;

// ScreenId::kLoading, the title the game starts at (and starts over at): the
// title layout with a turning timer and one status line. At its first fixed
// step it starts the start-up connect (notices, downloads, login, the player's
// server data); once that has a result it loads every data table and opens the
// lobby. Only an update or maintenance notice holds it until the popup is
// closed, after which it goes on in offline play. Every visit starts afresh.
class LoadingAppEventTarget : public LoadingTitleScreen, public TWLLoadingDataConnectDelegate {
public:
    static constexpr const char* kInitialText = "Warming up the oven...";
    static constexpr const char* kSocialLoginText = "Mixing dough...";
    static constexpr const char* kRecordText = "Fetching your recipe book...";
    static constexpr const char* kServerDataText = "Baking...";
    static constexpr const char* kSuccessText = "Fresh out of the oven!";
    static constexpr const char* kFailureText = "Baking at home today...";

    LoadingAppEventTarget();
    // Deletes a connect still held and lets the bound nodes go.
    ~LoadingAppEventTarget() override;

    void buildUI() override;
    void onLoadingStep(int step) override;

    TWLLoadingDataConnect* getConnect() const { return m_connect.get(); }

protected:
    void startLoadingConnect() override;
    // Straight to offline play, which opens the lobby.
    void onNoticeClosed() override;
    void clearVisit() override;

private:
    void loadLayout();
    void createTimerAnimation();

    std::unique_ptr<TWLLoadingDataConnect> m_connect;
};

}  // namespace VRKLibrary
