#pragma once

#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GELabelTTF;
class GENode;
}  // namespace engine

namespace VRKLibrary {

// What both editions' loading screens share: the title layout's status line
// and timer guide, bound and let go with each visit; the connect started at
// the first fixed step; once it has a result, every data table and then the
// lobby, once per visit. A closed update or maintenance notice is the
// edition's to answer; a closed connection-failure popup loads the tables
// (the popup itself goes on to offline play, which opens the lobby).
class LoadingTitleScreen : public SceneBoundNode<VRKEventTarget> {
public:
    // Lets the bound nodes go (the edition's connect is gone by then).
    ~LoadingTitleScreen() override;

    // The objects' nodes, then everything else in the three layers.
    void releaseUI() override;
    void onFixedUpdate(float dt) override;
    void onTargetPopped(VRKEventTarget* popped) override;

    bool isDataLoaded() const { return m_dataLoaded; }
    bool isConnectFinished() const { return m_connectFinished; }
    bool isConnectStarted() const { return m_connectStarted; }
    engine::GELabelTTF* getStatusLabel() const { return m_statusLabel; }
    engine::GENode* getGuideNode() const { return m_guideNode; }

protected:
    LoadingTitleScreen();

    // The edition's connect, with this screen hearing its steps.
    virtual void startLoadingConnect() = 0;
    // An update or maintenance notice was closed.
    virtual void onNoticeClosed() = 0;
    // Drops the edition's connect; every visit starts afresh.
    virtual void clearVisit();

    void setStatusText(const char* text);
    void goToLobby();

    bool m_dataLoaded = false;
    bool m_connectFinished = false;
    bool m_connectStarted = false;

private:
    // The scene file's members, each listed once.
    SceneBindingTable bindings() override;

    engine::GELabelTTF* m_statusLabel = nullptr;
    engine::GENode* m_guideNode = nullptr;
};

}  // namespace VRKLibrary
