/*
 * Builds the tip screen. buildUI resets the members, loads the online or offline scene file
 * (binding its numbered tip panels and size guide through bindings()), prepares the screen change
 * and then picks a tip. chooseTip gathers the panels the file bound, hides them all and shows one
 * picked with std::rand; with no panel at all it moves on to the next result screen at once. OK
 * leaves through leave().
 */
#include "game/screens/ResultTipEventTarget.h"

#include <cstdlib>
#include <string>

#include "engine/core/GEString.h"
#include "engine/render/GELayerColor.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/foundation/SceneBindingTable.h"

namespace VRKLibrary {

ResultTipEventTarget::ResultTipEventTarget() {
    // The qualified call runs this class's initMembers, which resets the base members first.
    ResultTipEventTarget::initMembers();
}

ResultTipEventTarget::~ResultTipEventTarget() = default;

void ResultTipEventTarget::initMembers() {
    TWLResultScreen::initMembers();
    m_pGELayerSizeGuide = nullptr;
    for (engine::GENode*& slot : m_tipContents) {
        slot = nullptr;
    }
    m_candidates.clear();
}

void ResultTipEventTarget::buildUI() {
    // initMembers clears m_candidates, so a second build does not keep the panels of the one
    // before.
    initMembers();
    m_screenChangeStarted = false;
    const TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    // A player who is offline gets the offline file; no player at all gets the normal one.
    m_mainRoot = loadScene(me != nullptr && me->isOfflineUser() ? kOfflineMainFile : kMainFile, kMainLayer, nullptr);
    loadScreenChange(true);
    chooseTip();
    playEffect(kEntrySound);
}

SceneBindingTable ResultTipEventTarget::bindings() {
    SceneBindingTable table(this);
    // The panels are numbered with two digits.
    for (int slot = 0; slot < kTipSlotCount; ++slot) {
        // Slot 7 gives "07", so that panel binds to the prefix plus "07"; slots run 0 to 39.
        const char digits[] = {static_cast<char>('0' + slot / 10), static_cast<char>('0' + slot % 10), '\0'};
        table.member(std::string(kTipMemberPrefix) + digits, m_tipContents[slot]);
    }
    return table.member("m_pGELayerSizeGuide", m_pGELayerSizeGuide)
        .menuItem("actionOkButtonClick:", &ResultTipEventTarget::onOk);
}

void ResultTipEventTarget::onOk(engine::GEObject*) {
    leave();
}

void ResultTipEventTarget::chooseTip() {
    if (m_pGELayerSizeGuide != nullptr) {
        m_pGELayerSizeGuide->setVisible(false);
    }
    for (engine::GENode* panel : m_tipContents) {
        if (panel != nullptr) {
            m_candidates.push_back(panel);
        }
    }
    if (m_candidates.empty()) {
        showNextResultScreen();
        return;
    }
    // The candidates keep slot order and skip nulls; with 5 bound panels, pick is 0 to 4.
    const std::size_t pick = static_cast<std::size_t>(std::rand()) % m_candidates.size();
    for (engine::GENode* panel : m_candidates) {
        panel->setVisible(false);
    }
    m_candidates[pick]->setVisible(true);
}

}  // namespace VRKLibrary
