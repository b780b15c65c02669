/*
 * Runs a developer screen that shows, for the balancing and sound projects, the revision on the
 * device and the newest on the server, and starts a download of the newest when a button is
 * pressed. buildUI binds the layout's labels and checks the network. It then reads the current
 * revisions from the DownloadModuleWrapper singleton and, inside the in-house network, starts
 * reading the head revisions. onFrameUpdate picks up those heads and any finished download on each
 * frame. showMessage pops a message box and writes the same text onto the bottom label.
 */
#include "game/devscreens/DownloadModuleEventTarget.h"

#include <cstdlib>
#include <map>

#include "engine/platform/GELog.h"
#include "engine/platform/GEMessageBox.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenu.h"
#include "game/devscreens/DevScreenSupport.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/VRKDevicePlatform.h"
#include "game/net/DownloadModule.h"
#include "game/net/DownloadModuleWrapper.h"
#include "game/screens/LoadingTitle.h"

namespace VRKLibrary {

namespace {

constexpr float kMenuScale = 0.8f;
constexpr const char* kBusyText = "Downloading...";
// Placeholder in the head-revision labels until onFrameUpdate receives the heads.
constexpr const char* kReadingHeadText = "...";

// Writes the number in decimal, so an unknown revision still at -1 shows as "-1".
void setRevisionText(engine::GENode* label, int revision) {
    setLabelText(label, std::to_string(revision));
}

}  // namespace

DownloadModuleEventTarget::DownloadModuleEventTarget() : SceneBoundNode(1.0f / 60.0f) {
    setTouchEnabled(true);
}

DownloadModuleEventTarget::~DownloadModuleEventTarget() {
    bindings().releaseMembers();
}

void DownloadModuleEventTarget::buildUI() {
    // The layout is loaded first because it binds the four revision labels that the code below
    // writes into.
    SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the screen shows only what it builds itself");
    buildButtonMenu();
    // Created before isInHouseNetwork runs, so a "not in house" message also lands on this label.
    m_messageLabel = engine::GELabelTTF::create("", "", 14);
    m_messageLabel->setPosition(engine::GEPoint(240, 64));
    getLayer(kWorldLayer)->addChild(m_messageLabel, 2);

    m_inHouse = isInHouseNetwork();
    DownloadModuleWrapper* wrapper = DownloadModuleWrapper::getInstance();
    wrapper->sharedManager();
    refreshCurrentRevisions();
    if (m_inHouse) {
        // Read beside the drawing, like the downloads: the server may be slow
        // to answer or not answer at all.
        m_balancingHeadRevision = -1;
        m_soundHeadRevision = -1;
        setLabelText(labelBraskHeadRevision, kReadingHeadText);
        setLabelText(labelSoundHeadRevision, kReadingHeadText);
        wrapper->startReadingHeadRevisions({kBalancingProject, kSoundProject});
    } else {
        setLabelText(labelBraskHeadRevision, kNoServerText);
        setLabelText(labelSoundHeadRevision, kNoServerText);
    }
    // The wrapper is a singleton, so a download started before the screen was rebuilt can still be
    // running; the busy text is shown again for it.
    if (wrapper->isDownloadPending()) {
        m_messageLabel->setString(kBusyText);
    }
}

void DownloadModuleEventTarget::releaseUI() {
    releaseAllObjects();
    // Nulled because download and showMessage only touch the label while it is non-null.
    m_messageLabel = nullptr;
}

void DownloadModuleEventTarget::buildButtonMenu() {
    engine::GEMenu* menu = addTextMenu(this);
    menu->setAnchorPoint(engine::GEPoint(0, 0));
    addTextItem(menu, "Start Brask Data Downloads", this,
                engine::menu_selector(&DownloadModuleEventTarget::actionBraskDataDownload), engine::GEPoint(10, 210),
                engine::GEPoint(0, 0.5f), kMenuScale);
    addTextItem(menu, "Start Brask Sounds Downloads", this,
                engine::menu_selector(&DownloadModuleEventTarget::actionBraskSoundDownload), engine::GEPoint(10, 100),
                engine::GEPoint(0, 0.5f), kMenuScale);
    addTextItem(menu, "To Title", this, engine::menu_selector(&DownloadModuleEventTarget::actionToTitle),
                engine::GEPoint(380, 20), engine::GEPoint(0, 0), kMenuScale);
}

// Search order: a non-empty setting is returned as is; with no platform the result is empty;
// otherwise it is the first non-IPv6 address on the primary interface, and each address passed is
// logged. An empty primary name matches nothing, so every address is logged and the result is
// empty.
std::string DownloadModuleEventTarget::getEn0AddressText() {
    const std::string overridden = GameSettings::getInstance()->value(kDeviceAddressSetting);
    if (!overridden.empty()) {
        return overridden;
    }
    VRKDevicePlatform* platform = VRKDevicePlatform::current();
    if (platform == nullptr) {
        return std::string();
    }
    const std::string primary = platform->primaryInterfaceName();
    for (const VRKDevicePlatform::NetworkAddress& address : platform->networkAddresses()) {
        engine::GELog("%s IP Address %s", address.interfaceName.c_str(), address.text.c_str());
        if (!address.ipv6 && !primary.empty() && address.interfaceName == primary) {
            return address.text;
        }
    }
    return std::string();
}

bool DownloadModuleEventTarget::isInHouseNetwork() {
    const std::string address = getEn0AddressText();
    // The engine's integer reading of the text: the number before the first dot.
    if (!address.empty() && std::atoi(address.c_str()) == kInHouseFirstOctet) {
        return true;
    }
    // Each call that returns false shows the message again and adds to the message count.
    showMessage(kNotInHouseText);
    return false;
}

void DownloadModuleEventTarget::refreshCurrentRevisions() {
    DownloadModuleWrapper* wrapper = DownloadModuleWrapper::getInstance();
    m_balancingCurrentRevision = wrapper->revisionWithProjectName(kBalancingProject);
    m_soundCurrentRevision = wrapper->revisionWithProjectName(kSoundProject);
    setRevisionText(labelBraskCurrentRevision, m_balancingCurrentRevision);
    setRevisionText(labelSoundCurrentRevision, m_soundCurrentRevision);
}

void DownloadModuleEventTarget::actionBraskDataDownload(engine::GEObject*) {
    download(kBalancingProject, m_balancingCurrentRevision, m_balancingHeadRevision);
}

void DownloadModuleEventTarget::actionBraskSoundDownload(engine::GEObject*) {
    download(kSoundProject, m_soundCurrentRevision, m_soundHeadRevision);
}

// Check order: a running download and a running head read are only logged, with no message.
// Outside the network, or when current equals head, the user is told there is nothing to download.
// When startDownloadHeadRevision returns false, nothing is shown.
void DownloadModuleEventTarget::download(const char* project, int current, int head) {
    DownloadModuleWrapper* wrapper = DownloadModuleWrapper::getInstance();
    if (wrapper->isDownloadPending()) {
        engine::GELog("download module: a download is still running; %s waits for it to end", project);
        return;
    }
    if (m_inHouse && wrapper->isReadingHeadRevisions()) {
        engine::GELog("download module: the head revisions are still being read; %s waits for them", project);
        return;
    }
    if (!m_inHouse || current == head) {
        showMessage(kNothingToDownloadText);
        return;
    }
    if (wrapper->startDownloadHeadRevision(project) && m_messageLabel != nullptr) {
        m_messageLabel->setString(kBusyText);
    }
}

void DownloadModuleEventTarget::onFrameUpdate(float) {
    DownloadModuleWrapper* wrapper = DownloadModuleWrapper::getInstance();
    std::map<std::string, int> heads;
    // std::map::operator[] inserts 0 for a project missing from the heads, so that head reads and
    // shows as 0.
    if (wrapper->takeHeadRevisions(&heads)) {
        m_balancingHeadRevision = heads[kBalancingProject];
        m_soundHeadRevision = heads[kSoundProject];
        setRevisionText(labelBraskHeadRevision, m_balancingHeadRevision);
        setRevisionText(labelSoundHeadRevision, m_soundHeadRevision);
    }
    std::string project;
    int result = 0;
    // Heads are taken before finished downloads, so a frame that has both updates the head labels
    // first.
    if (!wrapper->takeFinishedDownload(&project, &result)) {
        return;
    }
    // A failed download leaves the current revisions unrefreshed.
    if (result == DownloadModule::kDownloadFailed) {
        showMessage(kFailText);
        return;
    }
    refreshCurrentRevisions();
    // Any project other than the balancing one gets the sound success text.
    showMessage(project == kBalancingProject ? kBalancingSuccessText : kSoundSuccessText);
}

void DownloadModuleEventTarget::actionToTitle(engine::GEObject*) {
    replaceShownScreensWithTransition(ScreenId::kResourceFork, kTitleFadeSeconds);
}

void DownloadModuleEventTarget::showMessage(const char* message) {
    // Recorded for getLastMessage and getMessageCount before the box is shown.
    m_lastMessage = message;
    ++m_messageCount;
    engine::GEMessageBox(message, kMessageTitle);
    if (m_messageLabel != nullptr) {
        m_messageLabel->setString(message);
    }
}

SceneBindingTable DownloadModuleEventTarget::bindings() {
    // The same table that binds these four labels from the layout releases them in the destructor.
    return SceneBindingTable(this)
        .retainedMember("labelBraskCurrentRevision", labelBraskCurrentRevision)
        .retainedMember("labelBraskHeadRevision", labelBraskHeadRevision)
        .retainedMember("labelSoundCurrentRevision", labelSoundCurrentRevision)
        .retainedMember("labelSoundHeadRevision", labelSoundHeadRevision);
}

}  // namespace VRKLibrary
