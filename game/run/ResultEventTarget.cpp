/*
 * Runs the first result page. buildUI loads three layouts: the score page, a new-record animation
 * placed over its guide node, and a screen-change transition on layer 2. It then swaps the score,
 * coin and experience placeholder labels for animated counters, shows the equipped boosts' images
 * and hands control to the start state. That state and later ones drive the counting through
 * setScoreTarget, setCoinTarget, setExpTarget, applyCharacterBonus and showBoostEffect, each
 * clamped to the run's final values. onFixedUpdate reveals the new-record animation once the shown
 * score passes the previous best, and emits each boost slot's queued flying icons. OK may first
 * ask for a rating, then plays the screen-change sequence, whose end opens the next result screen.
 */
#include "game/run/ResultEventTarget.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <cstring>

#include "engine/core/GEString.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "game/course/TWLAbilityMap.h"
#include "game/course/TWLEquipmentData.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/RatingPromptPolicy.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNumberAnimatedBMFontLabel.h"
#include "game/foundation/VRKUtils.h"
#include "game/run/ResultEventTargetStateStart.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLResultShowManager.h"
#include "game/runner/EffectResultMovingCoinIcon.h"
#include "game/runner/EffectResultMovingExpIcon.h"
#include "game/runner/EffectResultMovingScoreIcon.h"
#include "game/runner/TWLResultEffectManager.h"

namespace VRKLibrary {

namespace {

// Ability ids read from a record's ability map. The first two scale a counter in thousandths; the
// third adds thousandths of the score.
constexpr int kAbilityCoinFactor = 1004;
constexpr int kAbilityExpFactor = 1005;
constexpr int kAbilityScoreBonus = 1006;
// Effect types handed to TWLResultEffectManager::addEffect for icons flying to the score, coin and
// experience counters.
constexpr int kEffectScoreIcon = 27;
constexpr int kEffectCoinIcon = 28;
constexpr int kEffectExpIcon = 29;
// Cap on a count-up's length: at 0.1 s per point, any increase of 5 or more takes the full 0.5 s.
constexpr float kMaxCountTime = 0.5f;
constexpr float kCountTimePerPoint = 0.1f;

// A tally's share in thousandths: wide enough for any score the page may show.
std::int64_t perMille(std::int64_t value, int factor) {
    // Division truncates toward zero: value 1200 with factor 1500 gives 1800, while 3 with factor
    // 333 gives 0.
    return value * factor / 1000;
}

int abilityOf(const TWLEquipmentData& record, int abilityId) {
    // A missing ability reads as 0, which every caller treats as absent, because each one needs at
    // least 1.
    TWLAbilityMap abilities = record.abilities;
    return abilities.getValue(abilityId, 0);
}

engine::GEPoint bottomLeftInWorld(engine::GENode* node) {
    // A null node gives the origin, so icons for a missing counter fly to world (0, 0).
    return node != nullptr ? node->convertToWorldSpace(engine::GEPoint(0.0f, 0.0f)) : engine::GEPoint(0.0f, 0.0f);
}

void takePlace(engine::GENode* node, engine::GENode* placeholder) {
    // With no parent to join, the node stays unplaced.
    if (node == nullptr || placeholder == nullptr || placeholder->getParent() == nullptr) {
        return;
    }
    // The node takes the placeholder's parent and z-order, then copies its position, anchor and
    // scale; the placeholder itself stays where it is.
    placeholder->getParent()->addChild(node, placeholder->getZOrder());
    node->setPosition(placeholder->getPosition());
    node->setAnchorPoint(placeholder->getAnchorPoint());
    node->setScaleX(placeholder->getScaleX());
    node->setScaleY(placeholder->getScaleY());
}

}  // namespace

ResultEventTarget::ResultEventTarget() {
    initMembers();
}

ResultEventTarget::~ResultEventTarget() {
    releaseMembers();
}

// Example: 5000000000 with range 0 to 1200 gives 1200, and -3 gives 0.
int ResultEventTarget::clampInt(std::int64_t value, int minimum, int maximum) {
    if (value > maximum) {
        return maximum;
    }
    return value < minimum ? minimum : static_cast<int>(value);
}

float ResultEventTarget::clampFloat(float value, float minimum, float maximum) {
    if (value > maximum) {
        return maximum;
    }
    return value < minimum ? minimum : value;
}

// Runs in the constructor and again at the end of releaseUI, so a rebuilt page starts with no
// bound nodes, counters or icon streams. The timeline pointers are handled by releaseMembers
// instead.
void ResultEventTarget::initMembers() {
    m_pGebNewRecordAniGuide = nullptr;
    m_pGELabelScore = nullptr;
    m_pGELabelLevelBonus = nullptr;
    m_pGELabelComboCount = nullptr;
    m_pGELabelCoin = nullptr;
    m_pGELabelExp = nullptr;
    std::fill(std::begin(m_pGESpriteBoostSlot), std::end(m_pGESpriteBoostSlot), nullptr);
    m_pGELayerOfflineMsg = nullptr;
    m_layoutRoot = nullptr;
    m_newRecordNode = nullptr;
    m_screenChangeNode = nullptr;
    m_scoreCounter = nullptr;
    m_coinCounter = nullptr;
    m_expCounter = nullptr;
    std::fill(std::begin(m_boostImages), std::end(m_boostImages), nullptr);
    m_charBonusSprites.clear();
    for (int i = 0; i < kBoostCount; ++i) {
        // A type of -1 marks a slot with no active icon stream.
        m_iconType[i] = -1;
        m_iconInterval[i] = 0.0f;
        m_iconTime[i] = 0.0f;
        m_iconsLeft[i] = 0;
    }
}

void ResultEventTarget::releaseMembers() {
    m_layoutRoot = nullptr;
    // Each manager retained by readLayout is detached and released once; the null check lets
    // repeat calls pass through.
    for (engine::extension::GEBAnimationManager** timelines : {&m_newRecordTimelines, &m_screenChangeTimelines}) {
        if (*timelines != nullptr) {
            (*timelines)->setDelegate(nullptr);
            (*timelines)->release();
            *timelines = nullptr;
        }
    }
}

engine::GENode* ResultEventTarget::readLayout(const char* file, engine::extension::GEBAnimationManager** timelines) {
    // The layout gets no parent; each caller attaches the root itself.
    const SceneLayout layout = SceneLayout::load(file, this, nullptr, "the result page goes on without it");
    engine::GENode* root = layout.root();
    if (root == nullptr) {
        return nullptr;
    }
    // The score layout passes null, so none of its timelines is retained.
    if (timelines != nullptr) {
        *timelines = layout.timelines();
        // The retain is taken only when timelines exist, and releaseMembers balances it.
        if (*timelines != nullptr) {
            (*timelines)->retain();
        }
    }
    return root;
}

void ResultEventTarget::loadScoreLayout() {
    m_layoutRoot = readLayout(kScoreLayout, nullptr);
    if (m_layoutRoot != nullptr) {
        getLayer(kWorldLayer)->addChild(m_layoutRoot);
    }
}

void ResultEventTarget::loadNewRecordLayout() {
    // The guide node is bound while the score layout loads, so this must run after
    // loadScoreLayout. Without the guide, no new-record layout is loaded.
    if (m_pGebNewRecordAniGuide == nullptr) {
        return;
    }
    m_newRecordNode = readLayout(kNewRecordLayout, &m_newRecordTimelines);
    if (m_newRecordNode == nullptr) {
        return;
    }
    takePlace(m_newRecordNode, m_pGebNewRecordAniGuide);
    // Hidden until onFixedUpdate sees the score pass the old best.
    m_newRecordNode->setVisible(false);
}

void ResultEventTarget::loadScreenChangeLayout() {
    m_screenChangeNode = readLayout(kScreenChangeLayout, &m_screenChangeTimelines);
    if (m_screenChangeNode == nullptr) {
        return;
    }
    getLayer(2)->addChild(m_screenChangeNode);
    m_screenChangeNode->setVisible(false);
    // Only this manager gets the page as its delegate, so only the screen-change sequence's end
    // reaches onSequenceFinished.
    if (m_screenChangeTimelines != nullptr) {
        m_screenChangeTimelines->setDelegate(this);
    }
}

bool ResultEventTarget::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                             engine::GENode* node) {
    // The fixed bindings come first; only names on this object that they leave unmatched are
    // checked for the bonus prefix.
    if (bindings().assignMemberVariable(target, memberName, node)) {
        return true;
    }
    if (target != this || memberName == nullptr) {
        return false;
    }
    // The characters' bonus sprites are keyed by whatever follows the prefix.
    const std::string& name = memberName->getString();
    static const std::string kBonusPrefix = "m_mapCharBonusSprite_";
    // Example: m_mapCharBonusSprite_abc is stored under abc and matched against a record's
    // resourceKey in applyCharacterBonus. A node that is not a sprite is stored as null and
    // reported as unassigned.
    if (name.compare(0, kBonusPrefix.size(), kBonusPrefix) == 0) {
        auto* sprite = dynamic_cast<engine::GESprite*>(node);
        m_charBonusSprites[name.substr(kBonusPrefix.size())] = sprite;
        return sprite != nullptr;
    }
    return false;
}

SceneBindingTable ResultEventTarget::bindings() {
    SceneBindingTable table(this);
    table.requiredMember("m_pGebNewRecordAniGuide", m_pGebNewRecordAniGuide)
        .requiredMember("m_pGELabelScore", m_pGELabelScore)
        .requiredMember("m_pGELabelLevelBonus", m_pGELabelLevelBonus)
        .requiredMember("m_pGELabelComboCount", m_pGELabelComboCount)
        .requiredMember("m_pGELabelCoin", m_pGELabelCoin)
        .requiredMember("m_pGELabelExp", m_pGELabelExp)
        .requiredMember("m_pGELayerOfflineMsg", m_pGELayerOfflineMsg)
        .menuItem("actionOkButtonClick:", &ResultEventTarget::onOkButton);
    // The boost slots are numbered from 0.
    for (int i = 0; i < kBoostCount; ++i) {
        // For kBoostCount 3 the names run from m_pGESpriteBoostSlot0 to m_pGESpriteBoostSlot2.
        table.requiredMember("m_pGESpriteBoostSlot" + std::to_string(i), m_pGESpriteBoostSlot[i]);
    }
    return table;
}

// Building and taking down.

void ResultEventTarget::buildUI() {
    // The boost sheet is loaded before any boost frame is looked up; releaseUI removes it.
    VRKUtils::getInstance()->addSpriteFrames(kBoostSheet);
    // The score layout goes first, because its bindings fill in the guide node that the new-record
    // layout needs.
    loadScoreLayout();
    loadNewRecordLayout();
    loadScreenChangeLayout();
    // Counters are made only when all three labels are bound. Each counter joins its placeholder's
    // parent at the same z-order, and then the placeholder is removed.
    if (m_pGELabelScore != nullptr && m_pGELabelCoin != nullptr && m_pGELabelExp != nullptr) {
        engine::VRKNumberAnimatedBMFontLabel** counters[] = {&m_scoreCounter, &m_coinCounter, &m_expCounter};
        engine::GELabelBMFont* placeholders[] = {m_pGELabelScore, m_pGELabelCoin, m_pGELabelExp};
        for (int i = 0; i < 3; ++i) {
            *counters[i] = engine::VRKNumberAnimatedBMFontLabel::createFromLabel(placeholders[i]);
            if (*counters[i] != nullptr && placeholders[i]->getParent() != nullptr) {
                placeholders[i]->getParent()->addChild(*counters[i], placeholders[i]->getZOrder());
                placeholders[i]->removeFromParent(true);
            }
        }
    }
    // Slot placeholders only mark positions; the boost images copy their placement.
    for (engine::GESprite* placeholder : m_pGESpriteBoostSlot) {
        if (placeholder != nullptr) {
            placeholder->setVisible(false);
        }
    }
    for (auto& [key, sprite] : m_charBonusSprites) {
        if (sprite != nullptr) {
            sprite->setVisible(false);
        }
    }
    if (m_pGebNewRecordAniGuide != nullptr) {
        m_pGebNewRecordAniGuide->setVisible(false);
    }
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    if (m_pGELayerOfflineMsg != nullptr) {
        // The offline notice is visible only in offline play mode.
        m_pGELayerOfflineMsg->setVisible(play->getPlayMode() == TWLMainGamePlayDataManager::kPlayModeOffline);
    }
    for (int i = 0; i < kBoostCount; ++i) {
        const int seq = play->getMagicItemSeq(i);
        // A sequence of 0 or less means an empty slot.
        const TWLEquipmentData* record = seq > 0 ? TWLEquipmentManager::getInstance()->find(seq) : nullptr;
        if (record == nullptr || m_pGESpriteBoostSlot[i] == nullptr) {
            continue;
        }
        // The frame name is the record's resource key plus _shop.png.
        m_boostImages[i] = engine::GESprite::createWithSpriteFrameName((record->resourceKey + "_shop.png").c_str());
        takePlace(m_boostImages[i], m_pGESpriteBoostSlot[i]);
    }
    // Effects are set up after the counters exist, because the icons fly to the counters'
    // bottom-left corners.
    setupEffects();
    changeState(ResultEventTargetStateStart::sharedInstance());
    TWLSimpleSoundManager::getInstance()->playEffect("Result_MyScore");
}

void ResultEventTarget::setupEffects() {
    TWLResultEffectManager* effects = TWLResultEffectManager::sharedManager();
    addObject(effects, 2);
    EffectResultMovingScoreIcon::setTargetPosition(bottomLeftInWorld(m_scoreCounter));
    EffectResultMovingCoinIcon::setTargetPosition(bottomLeftInWorld(m_coinCounter));
    EffectResultMovingExpIcon::setTargetPosition(bottomLeftInWorld(m_expCounter));
}

void ResultEventTarget::releaseUI() {
    // Timelines are released, the effect manager is emptied, added objects and the boost sheet are
    // dropped, and then initMembers clears every pointer to the removed nodes.
    releaseMembers();
    if (auto* effects = TWLResultEffectManager::sharedManager()) {
        effects->removeAllObjects();
    }
    releaseAllObjects();
    VRKUtils::getInstance()->removeSpriteFrames(kBoostSheet);
    initMembers();
}

// Counting.

int ResultEventTarget::setCounterTarget(engine::VRKNumberAnimatedBMFontLabel* counter, std::int64_t value,
                                        int finalValue, bool animate) {
    if (counter == nullptr) {
        return 0;
    }
    // Example: value 1300 with final 1200 and a current target of 1000 gives target 1200, increase
    // 200 and duration min(0.5, 20) = 0.5. An increase of 3 takes 0.3 s. A zero or negative
    // increase gives no positive duration, so it is not animated.
    const int target = clampInt(value, 0, finalValue);
    const int increase = target - static_cast<int>(counter->targetValue);
    const float duration = std::min(kMaxCountTime, static_cast<float>(increase) * kCountTimePerPoint);
    counter->animateTo(target, animate && duration > 0.0f, duration);
    return increase;
}

int ResultEventTarget::setScoreTarget(std::int64_t value, bool animate) {
    return setCounterTarget(m_scoreCounter, value, TWLMainGamePlayDataManager::getInstance()->getFinalScore(),
                            animate);
}

int ResultEventTarget::setCoinTarget(std::int64_t value, bool animate) {
    return setCounterTarget(m_coinCounter, value, TWLMainGamePlayDataManager::getInstance()->getFinalCoins(),
                            animate);
}

int ResultEventTarget::setExpTarget(std::int64_t value, bool animate) {
    return setCounterTarget(m_expCounter, value, TWLMainGamePlayDataManager::getInstance()->getFinalExp(), animate);
}

void ResultEventTarget::finishCounting() {
    for (engine::VRKNumberAnimatedBMFontLabel* counter : {m_scoreCounter, m_coinCounter, m_expCounter}) {
        if (counter != nullptr) {
            counter->finishAnimation();
        }
    }
}

bool ResultEventTarget::applyCharacterBonus(int equipmentSeq) {
    // A sequence of 0 or less counts as no character.
    const TWLEquipmentData* record = equipmentSeq > 0 ? TWLEquipmentManager::getInstance()->find(equipmentSeq)
                                                      : nullptr;
    if (record == nullptr) {
        return false;
    }
    // The sprite keyed by the record's resourceKey is shown only when at least one tally ability
    // applied.
    const bool applied = applyTallyAbilities(*record).any();
    if (applied) {
        auto at = m_charBonusSprites.find(record->resourceKey);
        if (at != m_charBonusSprites.end() && at->second != nullptr) {
            at->second->setVisible(true);
        }
    }
    return applied;
}

bool ResultEventTarget::showBoostEffect(int slot) {
    if (slot < 0 || slot >= kBoostCount) {
        return false;
    }
    const int seq = TWLMainGamePlayDataManager::getInstance()->getMagicItemSeq(slot);
    // Out-of-range slots and empty ones (sequence below 1) show nothing.
    const TWLEquipmentData* record = seq >= 1 ? TWLEquipmentManager::getInstance()->find(seq) : nullptr;
    if (record == nullptr) {
        return false;
    }
    const TallyIncrease increase = applyTallyAbilities(*record);
    // Pairs each counter with its icon type, in the same order as amounts.
    const std::pair<engine::VRKNumberAnimatedBMFontLabel*, int> counters[] = {
        {m_scoreCounter, kEffectScoreIcon}, {m_coinCounter, kEffectCoinIcon}, {m_expCounter, kEffectExpIcon}};
    const std::optional<int> amounts[] = {increase.score, increase.coins, increase.exp};
    for (std::size_t i = 0; i < std::size(amounts); ++i) {
        // An amount is set only when its counter exists, so the counter used here is never null.
        if (amounts[i].has_value()) {
            counters[i].first->addDelay(kCounterDelay);
            startIconStream(slot, counters[i].second, *amounts[i]);
        }
    }
    return increase.any();
}

ResultEventTarget::TallyIncrease ResultEventTarget::applyTallyAbilities(const TWLEquipmentData& record) {
    TallyIncrease increase;
    // The score bonus adds thousandths (1000 with bonus 100 targets 1100). The coin and experience
    // factors scale the total instead (200 coins with factor 1500 target 300).
    if (const int bonus = abilityOf(record, kAbilityScoreBonus); bonus >= 1 && m_scoreCounter != nullptr) {
        const std::int64_t current = static_cast<std::int64_t>(m_scoreCounter->targetValue);
        increase.score = setScoreTarget(current + perMille(current, bonus), true);
    }
    if (const int factor = abilityOf(record, kAbilityCoinFactor); factor >= 1 && m_coinCounter != nullptr) {
        increase.coins = setCoinTarget(perMille(static_cast<std::int64_t>(m_coinCounter->targetValue), factor), true);
    }
    if (const int factor = abilityOf(record, kAbilityExpFactor); factor >= 1 && m_expCounter != nullptr) {
        increase.exp = setExpTarget(perMille(static_cast<std::int64_t>(m_expCounter->targetValue), factor), true);
    }
    return increase;
}

void ResultEventTarget::startIconStream(int slot, int effectType, int amount) {
    // Capped at kMaxIcons; a zero or negative amount starts no stream.
    const int count = std::min(amount, kMaxIcons);
    if (count < 1 || slot < 0 || slot >= kBoostCount) {
        return;
    }
    m_iconType[slot] = effectType;
    // The stream lasts at most kMaxCountTime: 3 icons come 0.1 s apart, and 25 icons come 0.5 / 25
    // = 0.02 s apart.
    m_iconInterval[slot] = std::min(static_cast<float>(count) * 0.1f, kMaxCountTime) / static_cast<float>(count);
    m_iconTime[slot] = 0.0f;
    m_iconsLeft[slot] = count;
}

void ResultEventTarget::setLevelBonusText(const std::string& text) {
    if (m_pGELabelLevelBonus != nullptr) {
        m_pGELabelLevelBonus->setString(text.c_str());
    }
}

void ResultEventTarget::setComboCountText(const std::string& text) {
    if (m_pGELabelComboCount != nullptr) {
        m_pGELabelComboCount->setString(text.c_str());
    }
}

void ResultEventTarget::onFixedUpdate(float dt) {
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    // Compares the animated shown value, so the record appears during the count-up. The visibility
    // check keeps it from firing twice.
    if (m_scoreCounter != nullptr && m_scoreCounter->currentValue > play->getBestScoreBefore() &&
        m_newRecordNode != nullptr && !m_newRecordNode->isVisible()) {
        m_newRecordNode->setVisible(true);
        if (m_newRecordTimelines != nullptr) {
            m_newRecordTimelines->playSequence("result_newrecord");
        }
        TWLSimpleSoundManager::getInstance()->playEffect("Result_NewRecord");
    }
    for (int slot = 0; slot < kBoostCount; ++slot) {
        engine::GESprite* placeholder = m_pGESpriteBoostSlot[slot];
        if (placeholder == nullptr || m_iconType[slot] == -1 || m_iconsLeft[slot] < 1) {
            continue;
        }
        const engine::GESize size = placeholder->getContentSize();
        // Icons start at the slot's centre, using its scaled size, converted to world space.
        const engine::GEPoint from = placeholder->convertToWorldSpace(engine::GEPoint(
            size.width * placeholder->getScaleX() * 0.5f, size.height * placeholder->getScaleY() * 0.5f));
        m_iconTime[slot] += dt;
        // One long frame may emit several icons: with interval 0.02 and dt 0.05, two are emitted
        // and 0.01 carries over.
        while (m_iconTime[slot] >= m_iconInterval[slot] && m_iconsLeft[slot] >= 1) {
            m_iconTime[slot] -= m_iconInterval[slot];
            --m_iconsLeft[slot];
            TWLResultEffectManager::sharedManager()->addEffect(m_iconType[slot], from, kIconTime);
        }
        if (m_iconsLeft[slot] == 0) {
            // A finished stream frees the slot.
            m_iconType[slot] = -1;
        }
    }
}

// Moving on.

void ResultEventTarget::onOkButton(engine::GEObject*) {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton");
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    const double shown = m_scoreCounter != nullptr ? m_scoreCounter->currentValue : 0.0;
    // The first OK after a new best may ask for a rating instead of moving on; m_ratingAsked makes
    // the next OK proceed.
    if (shown > play->getBestScoreBefore() && !m_ratingAsked && shouldAskForRating(static_cast<int>(shown), -1)) {
        m_ratingAsked = true;
        ratingSignificantEvent();
        return;
    }
    // When the transition cannot play, the page moves on at once.
    if (playScreenChange()) {
        return;
    }
    goToNextResultScreen();
}

bool ResultEventTarget::playScreenChange() {
    // Once the transition is visible this returns false, so a second OK during it moves on
    // straight away.
    if (m_screenChangeNode == nullptr || m_screenChangeNode->isVisible() || m_screenChangeTimelines == nullptr) {
        return false;
    }
    m_screenChangeNode->setVisible(true);
    m_screenChangeTimelines->playSequence(kScreenChangeTimeline);
    TWLSimpleSoundManager::getInstance()->playEffect("Result_ScreenChange");
    return true;
}

void ResultEventTarget::onSequenceFinished(const char* name) {
    if (name != nullptr && std::strcmp(name, kScreenChangeTimeline) == 0) {
        goToNextResultScreen();
    }
}

void ResultEventTarget::goToNextResultScreen() {
    // The result show manager decides which screen comes next.
    TWLResultShowManager::showScreen(TWLResultShowManager::getInstance()->nextEventTargetId());
}

}  // namespace VRKLibrary
