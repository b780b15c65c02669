#pragma once

#include <string>

#include "engine/core/GEObject.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/foundation/VRKEventTarget.h"

namespace engine {
class GELabelTTF;
}  // namespace engine

namespace VRKLibrary {

// ScreenId::kDownloadModule: brings the balancing data and the sounds up to the
// newest revision of the in-house download server. It works only inside the
// in-house network, which it recognises by the first octet of the device's
// address. The head revisions are read and a download runs on worker threads;
// their results are stored and shown on the main thread.
class DownloadModuleEventTarget : public SceneBoundNode<VRKEventTarget> {
public:
    static constexpr const char* kLayoutFile = "t_geb_downloadmodule_ui.gebi";
    static constexpr const char* kBalancingProject = "brask_balancing";
    static constexpr const char* kSoundProject = "pell_sound";
    // The first octet of the developers' private network.
    static constexpr int kInHouseFirstOctet = 10;
    // The setting (or RUNNER_DEVICE_ADDRESS) that stands for the device's address.
    static constexpr const char* kDeviceAddressSetting = "device_address";
    static constexpr const char* kNotInHouseText = "You're not in Corvantis. so You can't use Download Module";
    static constexpr const char* kNoServerText = "Can not connect to server";
    static constexpr const char* kFailText = "Download Fail";
    static constexpr const char* kBalancingSuccessText = "Download Bresk Data Success";
    static constexpr const char* kSoundSuccessText = "Download Brask Sounds Success";
    static constexpr const char* kNothingToDownloadText = "Can't Download Bresk Data Success";
    static constexpr const char* kMessageTitle = "notice";
    static constexpr float kTitleFadeSeconds = 0.5f;

    DownloadModuleEventTarget();
    // Lets the bound labels go.
    ~DownloadModuleEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    // Takes the head revisions read and a download that has ended, and shows them.
    void onFrameUpdate(float dt) override;

    // The gate: the device's address begins with the in-house octet; else a
    // message says so.
    bool isInHouseNetwork();
    // The address of the device's own interface, every address logged on
    // the way; the setting wins when it is set. Empty when there is none.
    static std::string getEn0AddressText();
    void refreshCurrentRevisions();

    void actionBraskDataDownload(engine::GEObject* sender);
    void actionBraskSoundDownload(engine::GEObject* sender);
    void actionToTitle(engine::GEObject* sender);

    bool isInHouse() const { return m_inHouse; }
    int getBalancingHeadRevision() const { return m_balancingHeadRevision; }
    int getSoundHeadRevision() const { return m_soundHeadRevision; }
    // The last message shown, and how many were shown since the screen was made.
    const std::string& getLastMessage() const { return m_lastMessage; }
    int getMessageCount() const { return m_messageCount; }

    engine::GENode* labelBraskCurrentRevision = nullptr;
    engine::GENode* labelBraskHeadRevision = nullptr;
    engine::GENode* labelSoundCurrentRevision = nullptr;
    engine::GENode* labelSoundHeadRevision = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void buildButtonMenu();
    void download(const char* project, int current, int head);
    void showMessage(const char* message);

    bool m_inHouse = false;
    int m_balancingCurrentRevision = -1;
    int m_balancingHeadRevision = -1;
    int m_soundCurrentRevision = -1;
    int m_soundHeadRevision = -1;
    std::string m_lastMessage;
    int m_messageCount = 0;
    // Belongs to the world layer while the screen is shown.
    engine::GELabelTTF* m_messageLabel = nullptr;
};

}  // namespace VRKLibrary
