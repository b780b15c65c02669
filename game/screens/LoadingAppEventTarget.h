#pragma once

#include <memory>

#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/screens/TWLLoadingDataConnectDelegate.h"

namespace engine {
class GELabelTTF;
class GENode;
}  // namespace engine

namespace VRKLibrary {

class SceneBindingTable;

class TWLLoadingDataConnect;

// Screen 30, the title the game starts at (and starts over at): the title
// layout with a turning timer and one status line. At its first fixed step it
// starts the start-up connect (notices, downloads, login, the player's server
// data); once that has a result it loads every data table and opens the
// lobby. Only an update or maintenance notice holds it until the popup is
// closed, after which it goes on in offline play. Every visit starts afresh.
class LoadingAppEventTarget : public VRKEventTarget,
                              public TWLLoadingDataConnectDelegate,
                              public engine::extension::GEBMemberVariableAssigner {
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
    void releaseUI() override;
    // The first step starts the connect; once it has a result, the tables
    // and the lobby, once per visit.
    void onFixedUpdate(float dt) override;
    // 46 or 48 closed: offline play; 49 closed: the tables (the popup itself
    // starts offline play, which opens the lobby).
    void onTargetPopped(VRKEventTarget* popped) override;
    void onLoadingStep(int step) override;
    bool assignMemberVariable(engine::GEObject* target, engine::GEString* memberName, engine::GENode* node) override;

    bool isDataLoaded() const { return m_dataLoaded; }
    bool isConnectFinished() const { return m_connectFinished; }
    bool isConnectStarted() const { return m_connectStarted; }
    TWLLoadingDataConnect* getConnect() const { return m_connect.get(); }
    engine::GELabelTTF* getStatusLabel() const { return m_statusLabel; }
    engine::GENode* getGuideNode() const { return m_guideNode; }

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings();

    void loadLayout();
    void createTimerAnimation();
    void startLoadingConnect();
    void goToLobby();
    void setStatusText(const char* text);
    void clearFields();

    bool m_dataLoaded = false;
    bool m_connectFinished = false;
    bool m_connectStarted = false;
    std::unique_ptr<TWLLoadingDataConnect> m_connect;
    engine::GELabelTTF* m_statusLabel = nullptr;
    engine::GENode* m_guideNode = nullptr;
};

}  // namespace VRKLibrary
