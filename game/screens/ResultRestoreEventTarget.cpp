/*
 * Counts up the run's final score, coins and experience, and shows a new-record effect once the
 * counted score passes the previous best. On OK it covers the screen with a wipe. buildUI loads
 * the main scene, places the record effect on its guide, loads the wipe hidden, swaps the three
 * number labels for animated counters, then starts them. onFixedUpdate watches the score counter
 * each tick. releaseUI frees the timeline managers before the base release.
 */
#include "game/screens/ResultRestoreEventTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/GEString.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/render/GELabelBMFont.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/VRKNumberAnimatedBMFontLabel.h"
#include "game/run/TWLMainGamePlayDataManager.h"

using engine::VRKNumberAnimatedBMFontLabel;

namespace VRKLibrary {

ResultRestoreEventTarget::ResultRestoreEventTarget() {
    ResultRestoreEventTarget::initMembers();
    // The wipe stays hidden until OK, then covers the screen with this one.
    m_closingTimeline = kOpeningTimeline;
}

ResultRestoreEventTarget::~ResultRestoreEventTarget() {
    // The record effect's timelines are also released here, for a screen destroyed while still
    // built.
    releaseTimelines(m_newRecordTimelines);
}

void ResultRestoreEventTarget::initMembers() {
    TWLResultScreen::initMembers();
    m_pGebNewRecordAniGuide = nullptr;
    m_pGELabelScore = nullptr;
    m_pGELabelCoin = nullptr;
    m_pGELabelExp = nullptr;
    m_newRecordRoot = nullptr;
    m_scoreCounter = nullptr;
    m_coinCounter = nullptr;
    m_expCounter = nullptr;
}

void ResultRestoreEventTarget::buildUI() {
    initMembers();
    m_mainRoot = loadScene(kMainFile, kMainLayer, nullptr);
    loadNewRecordEffect();
    // The wipe is loaded now but kept hidden until startScreenChange shows it.
    loadScreenChange(false);
    if (m_screenChangeRoot != nullptr) {
        m_screenChangeRoot->setVisible(false);
    }
    // The counters replace the labels only when all three are bound. Each counter is made from its
    // placeholder and added to the placeholder's parent at the same z-order. The placeholders are
    // then removed and their pointers cleared. A counter that could not be made leaves its slot
    // null, and startCounting skips it.
    if (m_pGELabelScore != nullptr && m_pGELabelCoin != nullptr && m_pGELabelExp != nullptr) {
        engine::GELabelBMFont* placeholders[] = {m_pGELabelScore, m_pGELabelCoin, m_pGELabelExp};
        VRKNumberAnimatedBMFontLabel** counters[] = {&m_scoreCounter, &m_coinCounter, &m_expCounter};
        for (int i = 0; i < 3; ++i) {
            VRKNumberAnimatedBMFontLabel* counter = VRKNumberAnimatedBMFontLabel::createFromLabel(placeholders[i]);
            if (counter != nullptr && placeholders[i]->getParent() != nullptr) {
                placeholders[i]->getParent()->addChild(counter, placeholders[i]->getZOrder());
                *counters[i] = counter;
            }
        }
        for (engine::GELabelBMFont* placeholder : placeholders) {
            placeholder->removeFromParent(true);
        }
        m_pGELabelScore = nullptr;
        m_pGELabelCoin = nullptr;
        m_pGELabelExp = nullptr;
    }
    if (m_pGebNewRecordAniGuide != nullptr) {
        m_pGebNewRecordAniGuide->setVisible(false);
    }
    startCounting();
    playEffect(kEntrySound);
}

void ResultRestoreEventTarget::releaseAnimationManagers() {
    // m_mainRoot is dropped and both timeline managers are released before the base release runs.
    m_mainRoot = nullptr;
    releaseTimelines(m_newRecordTimelines);
    releaseTimelines(m_screenChangeTimelines);
}

void ResultRestoreEventTarget::releaseUI() {
    releaseAnimationManagers();
    TWLResultScreen::releaseUI();
    initMembers();
}

void ResultRestoreEventTarget::loadNewRecordEffect() {
    releaseTimelines(m_newRecordTimelines);
    engine::GENode* guide = m_pGebNewRecordAniGuide;
    if (guide == nullptr || guide->getParent() == nullptr) {
        return;
    }
    engine::GENode* parent = guide->getParent();
    m_newRecordRoot = loadScene(kNewRecordFile, kMainLayer, &m_newRecordTimelines);
    if (m_newRecordRoot == nullptr) {
        return;
    }
    // The node is retained while it moves from where loadScene put it to the guide's parent, so
    // detaching it does not free it. It then copies the guide's z-order, position, anchor and
    // scale, and stays hidden until a record is reached.
    m_newRecordRoot->retain();
    m_newRecordRoot->removeFromParent(false);
    parent->addChild(m_newRecordRoot, guide->getZOrder());
    m_newRecordRoot->release();
    m_newRecordRoot->setPosition(guide->getPosition());
    m_newRecordRoot->setAnchorPoint(guide->getAnchorPoint());
    m_newRecordRoot->setScaleX(guide->getScaleX());
    m_newRecordRoot->setScaleY(guide->getScaleY());
    m_newRecordRoot->setVisible(false);
}

void ResultRestoreEventTarget::startCounting() {
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    const std::pair<VRKNumberAnimatedBMFontLabel*, int> counts[] = {
        {m_scoreCounter, play->getFinalScore()}, {m_coinCounter, play->getFinalCoins()},
        {m_expCounter, play->getFinalExp()}};
    for (const auto& [counter, value] : counts) {
        if (counter == nullptr) {
            continue;
        }
        // The duration grows with the distance still to count, at kSecondsPerUnit per unit, but
        // never exceeds kLongestCount. A counter already at its value gets 0.
        const double difference = value - counter->currentValue;
        const float duration = std::min(kLongestCount, static_cast<float>(kSecondsPerUnit * difference));
        counter->animateTo(value, true, duration);
    }
}

void ResultRestoreEventTarget::onFixedUpdate(float) {
    // With a previous best of 1000, the effect fires once the counter reaches 1001.
    // showNewRecord's visibility check keeps later ticks from replaying it.
    if (m_scoreCounter != nullptr &&
        m_scoreCounter->currentValue > TWLMainGamePlayDataManager::getInstance()->getBestScoreBefore()) {
        showNewRecord();
    }
}

void ResultRestoreEventTarget::showNewRecord() {
    if (m_newRecordRoot == nullptr || m_newRecordRoot->isVisible()) {
        return;
    }
    m_newRecordRoot->setVisible(true);
    if (m_newRecordTimelines != nullptr) {
        m_newRecordTimelines->playSequence(kNewRecordTimeline);
    }
    playEffect(kNewRecordSound);
}

bool ResultRestoreEventTarget::startScreenChange() {
    // Returns false when no wipe was loaded, so the caller knows none ran. Returns true without
    // replaying when the wipe already shows, so a second OK starts nothing new.
    if (m_screenChangeRoot == nullptr) {
        return false;
    }
    if (m_screenChangeRoot->isVisible()) {
        return true;
    }
    m_screenChangeRoot->setVisible(true);
    if (m_screenChangeTimelines != nullptr) {
        m_screenChangeTimelines->playSequence(kOpeningTimeline);
    }
    m_screenChangeStarted = true;
    playEffect(kScreenChangeSound);
    return true;
}

SceneBindingTable ResultRestoreEventTarget::bindings() {
    return SceneBindingTable(this)
        .member("m_pGebNewRecordAniGuide", m_pGebNewRecordAniGuide)
        .member("m_pGELabelScore", m_pGELabelScore)
        .member("m_pGELabelCoin", m_pGELabelCoin)
        .member("m_pGELabelExp", m_pGELabelExp)
        .menuItem("actionOkButtonClick:", &ResultRestoreEventTarget::onOk);
}

void ResultRestoreEventTarget::onOk(engine::GEObject*) {
    leave();
}

}  // namespace VRKLibrary
