#pragma once

#include <memory>

#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/screens/HNLLoadingDataConnectDelegate.h"

namespace engine {
class GELabelTTF;
class GENode;
}  // namespace engine

namespace VRKLibrary {

class SceneBindingTable;

class HNLLoadingDataConnect;
class VRKSocialLoginData;

// Screen 68, the other edition's loading screen after its messenger login:
// the title with the turning timer and a status line for every step of its
// connect; after the result it loads every data table and opens the lobby.
// An update or maintenance notice holds it until the popup is closed, after
// which the game goes on offline as this edition's loading screen does. The
// connect and the bound nodes of a visit go when the screen leaves.
class HNLLoadingAppEventTarget : public VRKEventTarget,
                                 public engine::extension::GEBMemberVariableAssigner,
                                 public HNLLoadingDataConnectDelegate {
public:

    HNLLoadingAppEventTarget();
    ~HNLLoadingAppEventTarget() override;

    // The messenger login screen hands its login data over before it shows
    // this screen; the next connect takes it.
    void setLoginData(std::unique_ptr<VRKSocialLoginData> loginData);
    VRKSocialLoginData* getLoginData() const;

    void buildUI() override;
    // The connect, and the nodes bound from the layout, go.
    void releaseUI() override;
    void onFixedUpdate(float dt) override;
    void onTargetPopped(VRKEventTarget* popped) override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;
    void onLoadingStep(int number) override;

    // The status line's text for a step or result number.
    static const char* statusText(int number);
    void setStatusText(int number);

    bool isDataLoaded() const { return m_dataLoaded; }
    bool isConnectFinished() const { return m_connectFinished; }
    bool isConnectStarted() const { return m_connectStarted; }
    HNLLoadingDataConnect* getConnect() const { return m_connect.get(); }
    engine::GELabelTTF* getStatusLabel() const { return m_statusLabel; }

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    void goToLobby();
    void clearVisit();

    std::unique_ptr<VRKSocialLoginData> m_loginData;
    std::unique_ptr<HNLLoadingDataConnect> m_connect;
    engine::GELabelTTF* m_statusLabel = nullptr;
    engine::GENode* m_guideNode = nullptr;
    bool m_connectStarted = false;
    bool m_connectFinished = false;
    bool m_dataLoaded = false;
};

}  // namespace VRKLibrary
