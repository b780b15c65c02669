#include "game/screens/ResultTipEventTarget.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/GEString.h"
#include "engine/render/GELayerColor.h"
#include "game/screens/ResultMemberBinding.h"

namespace VRKLibrary {

ResultTipEventTarget::ResultTipEventTarget() {
    ResultTipEventTarget::initMembers();
}

ResultTipEventTarget::~ResultTipEventTarget() = default;

void ResultTipEventTarget::initMembers() {
    m_mainRoot = nullptr;
    m_screenChangeRoot = nullptr;
    m_pGELayerSizeGuide = nullptr;
    for (engine::GENode*& slot : m_tipContents) {
        slot = nullptr;
    }
    m_candidates.clear();
}

void ResultTipEventTarget::buildUI() {
    initMembers();
    m_screenChangeStarted = false;
    m_mainRoot = loadScene(kMainFile, kMainLayer, nullptr);
    loadScreenChange(true);
    chooseTip();
    playEffect(kEntrySound);
}

namespace {

// The slot of a panel name: the prefix and exactly two digits; -1 otherwise.
int tipSlotOf(const std::string& name) {
    const std::size_t prefix = std::strlen(ResultTipEventTarget::kTipMemberPrefix);
    if (name.size() != prefix + 2 || name.compare(0, prefix, ResultTipEventTarget::kTipMemberPrefix) != 0) {
        return -1;
    }
    const char tens = name[prefix];
    const char ones = name[prefix + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
        return -1;
    }
    const int slot = (tens - '0') * 10 + (ones - '0');
    return slot < ResultTipEventTarget::kTipSlotCount ? slot : -1;
}

}  // namespace

bool ResultTipEventTarget::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                                engine::GENode* node) {
    if (target != this || memberName == nullptr) {
        return false;
    }
    const std::string& name = memberName->getString();
    const int slot = tipSlotOf(name);
    if (slot >= 0) {
        m_tipContents[slot] = node;
        return true;
    }
    return bindMember(name, "m_pGELayerSizeGuide", node, m_pGELayerSizeGuide);
}

engine::SEL_MenuHandler ResultTipEventTarget::resolveMenuItemSelector(engine::GEObject* target,
                                                                      engine::GEString* selectorName) {
    if (target != this || selectorName == nullptr || selectorName->getString() != "actionOkButtonClick:") {
        return nullptr;
    }
    return engine::menu_selector(&ResultTipEventTarget::onOk);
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
    const std::size_t pick = static_cast<std::size_t>(std::rand()) % m_candidates.size();
    for (engine::GENode* panel : m_candidates) {
        panel->setVisible(false);
    }
    m_candidates[pick]->setVisible(true);
}

}  // namespace VRKLibrary
