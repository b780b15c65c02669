/*
 * Keeps the run's heads-up display in step with the shared play data. buildUI loads the sprite
 * sheet and the layout, hides the layout's guide sprites, and puts the runtime sprites built here
 * in their places: pressed buttons, fever gauge, timer bars, boost marks and the energy bar. Each
 * fixed step, onFixedUpdate reads TWLMainGamePlayDataManager and the shared GameEventTarget and
 * writes only what changed, using cached values and setVisibleIfChanged. releaseUI undoes buildUI
 * in reverse, releases the retained frames and nodes, and resets the members so buildUI can run
 * again. Effects go through the shared TWLGameHudEffectManager, which the HUD adds to its effect
 * layer and unhooks again by hand.
 */
#include "game/run/MainGameHudEventTarget.h"

#include <algorithm>
#include <string>

#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/course/TWLEquipmentData.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/VRKNumberAnimatedBMFontLabel.h"
#include "game/foundation/VRKProgressBar.h"
#include "game/foundation/VRKUtils.h"
#include "game/run/GameEventTarget.h"
#include "game/run/GameEventTargetStateFeverChange.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TutorialDimLayer.h"
#include "game/runner/EffectHudShieldMovingIcon.h"
#include "game/runner/TWLEffect.h"
#include "game/runner/TWLGameHudEffectManager.h"

using engine::GENode;
using engine::GESprite;

namespace VRKLibrary {

namespace {

// Layer indices passed to getLayer and addObject. The HUD widgets and the energy bar go on
// kHudLayer; the effect manager and the tutorial dim layer go on kEffectLayer.
constexpr int kHudLayer = 1;
constexpr int kEffectLayer = 2;
// The end rule under which the shield labels are hidden and the energy bar is built and updated.
constexpr int kEndRuleEnergyBar = 4;
// The bar is 4 points shorter than its background, and it sits 2 points in from the background's
// corner, so it shows a 2-point border.
constexpr float kEnergyBarHeight = 20.0f;
constexpr float kEnergyBackgroundHeight = 24.0f;

// Formats a number with the animated label's own formatter, so static and animated labels print
// numbers the same way.
std::string numberText(std::int64_t value) {
    return engine::VRKNumberAnimatedBMFontLabel::numberText(static_cast<long long>(value), true);
}

// Skips null nodes. It calls setVisible only when the state really changes, so calling it every
// step costs nothing when nothing changed.
void setVisibleIfChanged(engine::GENode* node, bool visible) {
    if (node != nullptr && node->isVisible() != visible) {
        node->setVisible(visible);
    }
}

// Takes the middle of the node's content box in world coordinates, the point where effects are
// placed over a HUD sprite.
engine::GEPoint centreInWorld(engine::GENode* node) {
    const engine::GESize size = node->getContentSize();
    return node->convertToWorldSpace(engine::GEPoint(size.width / 2.0f, size.height / 2.0f));
}

}  // namespace

// Passes kUpdateInterval as the fixed step to SceneBoundNode, and enables touch and the keypad so
// the back key reaches backKeyPressed.
MainGameHudEventTarget::MainGameHudEventTarget() : SceneBoundNode(kUpdateInterval) {
    setTouchEnabled(true);
    setKeypadEnabled(true);
    initMembers();
}

// Releases the gauge frames, the gauge and the timer bars that buildFeverGauge retained. They are
// held with an extra retain, so they need a release here as well as in releaseUI.
MainGameHudEventTarget::~MainGameHudEventTarget() {
    releaseAllObjects();
    for (engine::GESpriteFrame*& frame : m_gaugeFrames) {
        if (frame != nullptr) {
            frame->release();
            frame = nullptr;
        }
    }
    for (engine::GENode* held : {static_cast<engine::GENode*>(m_feverGauge), static_cast<engine::GENode*>(m_timerBar1),
                                 static_cast<engine::GENode*>(m_timerBar2)}) {
        if (held != nullptr) {
            held->release();
        }
    }
}

// Every update reads the run's state from this one shared instance.
TWLMainGamePlayDataManager* MainGameHudEventTarget::play() {
    return TWLMainGamePlayDataManager::getInstance();
}

// Clears every runtime pointer and flag back to its starting value. releaseUI calls this after
// releasing, so a later buildUI starts from a blank state.
void MainGameHudEventTarget::initMembers() {
    m_pGESpriteJumpButtonNormal = nullptr;
    m_pGESpriteSlideButtonNormal = nullptr;
    m_pGESpriteGuideFeverSmallGauge = nullptr;
    m_pGESpriteGuideFeverLargeGauge = nullptr;
    std::fill(std::begin(m_pGESpriteGuideMagicBoost), std::end(m_pGESpriteGuideMagicBoost), nullptr);
    m_pGESpriteScoreIcon = nullptr;
    m_pGELabelScore = nullptr;
    m_pGESpriteShieldIcon = nullptr;
    m_pGELabelShieldCount = nullptr;
    m_pGELabelShieldMax = nullptr;
    m_pGELabelCoin = nullptr;
    m_pGELabelComboBonus = nullptr;
    m_pressedJump = nullptr;
    m_pressedSlide = nullptr;
    m_boostMarksBuilt = false;
    std::fill(std::begin(m_boostImages), std::end(m_boostImages), nullptr);
    // Sets the vector to kLetterCount null slots. bindings() fills them later, and getLetter uses
    // the vector's size as its bound.
    m_letters.assign(kLetterCount, nullptr);
    m_gaugeFrameIndex = 0;
    m_visibleTimerBar = 0;
    m_blinkCountdown = kBlinkPeriod;
    m_blinkPeriod = kBlinkPeriod;
    m_resumeCountEffect = nullptr;
    m_tutorialDimLayer = nullptr;
    m_energyBackground = nullptr;
    m_energyBar = nullptr;
    m_energyOverflow = nullptr;
    m_shownEnergy = 0.0f;
}

// A value of -1 forces the next update to write each label, unless the play data itself returns
// -1.
void MainGameHudEventTarget::resetDisplayCaches() {
    m_cachedScore = -1;
    m_cachedShieldCount = -1;
    m_cachedShieldMax = -1;
    m_cachedCoins = -1;
    m_cachedCombo = -1;
}

// Returns null outside 0..size-1, so callers can loop up to the play data's letter count without
// bounds checks.
GESprite* MainGameHudEventTarget::getLetter(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_letters.size()) {
        return nullptr;
    }
    return m_letters[static_cast<std::size_t>(index)];
}

// Layout.

void MainGameHudEventTarget::loadLayout() {
    // Loads the layout into the HUD layer. The named members in bindings() get their values from
    // this load.
    SceneLayout::load(kLayoutFile, this, getLayer(kHudLayer), "the run shows no HUD");
}

// The names below must match the member names in the layout file. A missing required member stays
// null, and the update code checks for null before use.
SceneBindingTable MainGameHudEventTarget::bindings() {
    SceneBindingTable table(this);
    table.requiredMember("m_pGESpriteJumpButtonNormal", m_pGESpriteJumpButtonNormal)
        .requiredMember("m_pGESpriteSlideButtonNormal", m_pGESpriteSlideButtonNormal)
        .requiredMember("m_pGESpriteGuideFeverSmallGauge", m_pGESpriteGuideFeverSmallGauge)
        .requiredMember("m_pGESpriteGuideFeverLargeGauge", m_pGESpriteGuideFeverLargeGauge)
        .requiredMember("m_pGESpriteScoreIcon", m_pGESpriteScoreIcon)
        .requiredMember("m_pGELabelScore", m_pGELabelScore)
        .requiredMember("m_pGESpriteShieldIcon", m_pGESpriteShieldIcon)
        .requiredMember("m_pGELabelShieldCount", m_pGELabelShieldCount)
        .requiredMember("m_pGELabelShieldMax", m_pGELabelShieldMax)
        .requiredMember("m_pGELabelCoin", m_pGELabelCoin)
        .requiredMember("m_pGELabelComboBonus", m_pGELabelComboBonus)
        .menuItem("actionPauseButtonClick:", &MainGameHudEventTarget::onPauseButton);
    // The boost guide sprites are numbered from 1 in the layout, so slot 0 binds to
    // m_pGESpriteGuideMagicBoost1.
    for (int i = 0; i < kBoostCount; ++i) {
        table.requiredMember("m_pGESpriteGuideMagicBoost" + std::to_string(i + 1), m_pGESpriteGuideMagicBoost[i]);
    }
    // The letters are numbered from 0.
    for (std::size_t i = 0; i < m_letters.size(); ++i) {
        table.requiredMember("m_vecSpriteAlphabetUi_" + std::to_string(i), m_letters[i]);
    }
    return table;
}

// Adds node to the placeholder's parent with the same anchor and position, so a runtime sprite
// takes the place of a hidden layout guide. Nothing happens if either node is null or the
// placeholder has no parent.
void MainGameHudEventTarget::placeLike(GENode* node, GENode* placeholder) {
    if (node == nullptr || placeholder == nullptr || placeholder->getParent() == nullptr) {
        return;
    }
    placeholder->getParent()->addChild(node);
    node->setAnchorPoint(placeholder->getAnchorPoint());
    node->setPosition(placeholder->getPosition());
}

// Building and taking down.

void MainGameHudEventTarget::buildUI() {
    // Resets the caches first, so the first step after a rebuild writes every label.
    resetDisplayCaches();
    // The sheet has to be loaded before the layout and the sprites created by frame name, because
    // their frames come from it.
    VRKUtils::getInstance()->addSpriteFrames(kSheet);
    loadLayout();
    // These guide sprites only mark positions. Runtime sprites are placed at each one, and the
    // guides stay hidden.
    for (GENode* placeholder : {static_cast<GENode*>(m_pGESpriteGuideFeverSmallGauge),
                                static_cast<GENode*>(m_pGESpriteGuideFeverLargeGauge),
                                static_cast<GENode*>(m_pGESpriteGuideMagicBoost[0]),
                                static_cast<GENode*>(m_pGESpriteGuideMagicBoost[1]),
                                static_cast<GENode*>(m_pGESpriteGuideMagicBoost[2])}) {
        if (placeholder != nullptr) {
            placeholder->setVisible(false);
        }
    }
    // The letters start hidden. updateComboAndLetters then shows only the held ones and plays the
    // get effect as each one appears.
    for (GESprite* letter : m_letters) {
        if (letter != nullptr) {
            letter->setVisible(false);
        }
    }
    // Lets buildBoostMarks run once more after a rebuild.
    m_boostMarksBuilt = false;
    buildPressedButtons();
    buildFeverGauge();
    if (m_pGESpriteShieldIcon != nullptr) {
        // Moving shield icons fly to the centre of the shield icon, so this target is set after
        // the layout is loaded.
        EffectHudShieldMovingIcon::setTargetPosition(centreInWorld(m_pGESpriteShieldIcon));
    }
    TWLGameHudEffectManager* effects = TWLGameHudEffectManager::sharedManager();
    addObject(effects, kEffectLayer);
    m_resumeCountEffect = nullptr;
    createTutorialDimLayer(kEffectLayer, 0);
    // Built last, because it is positioned from the bound shield icon and reads the end rule from
    // the play data.
    buildEnergyBar();
}

void MainGameHudEventTarget::releaseUI() {
    // Runs the teardown in reverse of buildUI.
    removeTutorialDimLayer();
    {
        TWLGameHudEffectManager* effects = TWLGameHudEffectManager::sharedManager();
        effects->removeAllObjects();
        // Removes the shared manager's node from every layer, because the code does not track
        // which layer holds it.
        if (GENode* node = effects->getNode()) {
            for (int i = 0; i < kLayerCount; ++i) {
                if (GENode* layer = getLayer(i)) {
                    layer->removeChild(node, true);
                }
            }
        }
        // Removes the shared manager from this target's object list and lowers its useCount by
        // one, so the manager is no longer listed when releaseAllObjects runs below.
        auto at = std::find(objects.begin(), objects.end(), effects);
        if (at != objects.end()) {
            objects.erase(at);
            effects->useCount -= 1;
        }
    }
    for (engine::GESpriteFrame*& frame : m_gaugeFrames) {
        if (frame != nullptr) {
            frame->release();
            frame = nullptr;
        }
    }
    if (m_feverGauge != nullptr) {
        m_feverGauge->release();
        m_feverGauge = nullptr;
    }
    if (m_timerBar1 != nullptr) {
        m_timerBar1->release();
        m_timerBar1 = nullptr;
    }
    if (m_timerBar2 != nullptr) {
        m_timerBar2->release();
        m_timerBar2 = nullptr;
    }
    // The sprite sheet is removed only after the nodes that use its frames are released.
    releaseAllObjects();
    initMembers();
    VRKUtils::getInstance()->removeSpriteFrames(kSheet);
}

// Per step.

void MainGameHudEventTarget::onFixedUpdate(float dt) {
    // Fixed order: letters and combo come before the fever gauge, which reads the same combo
    // count. buildBoostMarks does work only on its first call after buildUI.
    updateScore();
    updateComboAndLetters();
    updateCoins();
    updateShields();
    buildBoostMarks();
    updateButtons();
    updateFeverGauge(dt);
    updateEnergyBar(dt);
}

void MainGameHudEventTarget::onFrameUpdate(float) {}

// Rewrites the label only when the score changes, and moves the icon to the left of the label.
// Example: label x 600, label width 120 and icon width 40 put the icon at 600 - 120 - 20 = 460.
void MainGameHudEventTarget::updateScore() {
    const std::int64_t score = play()->getScore();
    if (score == m_cachedScore || m_pGELabelScore == nullptr) {
        return;
    }
    m_pGELabelScore->setString(numberText(score).c_str());
    if (m_pGESpriteScoreIcon != nullptr) {
        m_pGESpriteScoreIcon->setPositionX(m_pGELabelScore->getPositionX() -
                                           m_pGELabelScore->getContentSize().width -
                                           0.5f * m_pGESpriteScoreIcon->getContentSize().width);
    }
    m_cachedScore = score;
}

void MainGameHudEventTarget::updateCoins() {
    const int coins = play()->getCoins();
    if (coins == m_cachedCoins || m_pGELabelCoin == nullptr) {
        return;
    }
    m_pGELabelCoin->setString(numberText(coins).c_str());
    m_cachedCoins = coins;
}

// Rewrites both labels when either the count or the maximum changes, for example "3" and "/5".
// Under the energy-bar end rule they are written but set hidden.
void MainGameHudEventTarget::updateShields() {
    const int count = play()->getShieldCount();
    const int maximum = play()->getShieldMax();
    if (count == m_cachedShieldCount && maximum == m_cachedShieldMax) {
        return;
    }
    const bool hidden = play()->getEndRule() == kEndRuleEnergyBar;
    if (m_pGELabelShieldCount != nullptr) {
        m_pGELabelShieldCount->setString(std::to_string(count).c_str());
        if (hidden) {
            m_pGELabelShieldCount->setVisible(false);
        }
    }
    if (m_pGELabelShieldMax != nullptr) {
        m_pGELabelShieldMax->setString(("/" + std::to_string(maximum)).c_str());
        if (hidden) {
            m_pGELabelShieldMax->setVisible(false);
        }
    }
    m_cachedShieldCount = count;
    m_cachedShieldMax = maximum;
}

// The combo label reads "x" plus the count. Each letter up to the play data's letter count is
// compared with its held state: a hidden letter that is now held plays the get effect at the
// letter. A shown letter that is no longer held marks the word as lost.
void MainGameHudEventTarget::updateComboAndLetters() {
    const int combo = play()->getBonusComboCount();
    if (combo != m_cachedCombo && m_pGELabelComboBonus != nullptr) {
        m_pGELabelComboBonus->setString(("x" + std::to_string(combo)).c_str());
        m_cachedCombo = combo;
    }
    bool lost = false;
    const int letters = play()->getBonusLetterCount();
    for (int i = 0; i < letters; ++i) {
        GESprite* letter = getLetter(i);
        if (letter == nullptr) {
            continue;
        }
        const bool held = play()->hasBonusLetter(i);
        if (!letter->isVisible() && held) {
            playLetterGetEffect(i);
        } else if (letter->isVisible() && !held) {
            lost = true;
        }
        setVisibleIfChanged(letter, held);
    }
    // Plays one complete effect per step, however many letters were cleared at once.
    if (lost) {
        playLetterCompleteEffect();
    }
}

void MainGameHudEventTarget::playLetterGetEffect(int letterIndex) {
    GESprite* letter = getLetter(letterIndex);
    if (letter == nullptr) {
        return;
    }
    TWLGameHudEffectManager::sharedManager()->addEffect(kEffectLetterGet, centreInWorld(letter), kLetterGetTime);
}

// Placed at the left end of the top edge of the design height.
void MainGameHudEventTarget::playLetterCompleteEffect() {
    TWLGameHudEffectManager::sharedManager()->addEffect(
        kEffectLetterComplete, engine::GEPoint(0.0f, static_cast<float>(TWLAppConfig::getDesignHeight())),
        kLetterCompleteTime);
}

// Builds the boost images from the equipped items once per buildUI. A slot is skipped when its seq
// is 0, its guide is missing, no equipment record matches, or the frame named resourceKey plus
// "_playing.png" is not in the cache. The flag is set even when slots are skipped, so those slots
// are not tried again.
void MainGameHudEventTarget::buildBoostMarks() {
    if (m_boostMarksBuilt) {
        return;
    }
    for (int i = 0; i < kBoostCount; ++i) {
        const int seq = play()->getMagicItemSeq(i);
        if (seq == 0 || m_pGESpriteGuideMagicBoost[i] == nullptr) {
            continue;
        }
        const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(seq);
        if (record == nullptr) {
            continue;
        }
        const std::string frameName = record->resourceKey + "_playing.png";
        engine::GESpriteFrame* frame =
            engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str());
        if (frame == nullptr) {
            continue;
        }
        m_boostImages[i] = GESprite::createWithSpriteFrame(frame);
        placeLike(m_boostImages[i], m_pGESpriteGuideMagicBoost[i]);
    }
    m_boostMarksBuilt = true;
}

// The pressed images go in the same parent and at the same spot as the normal button sprites. They
// start hidden, and updateButtons swaps the two.
void MainGameHudEventTarget::buildPressedButtons() {
    m_pressedJump = GESprite::createWithSpriteFrameName("play_btn_jump_p.png");
    placeLike(m_pressedJump, m_pGESpriteJumpButtonNormal);
    if (m_pressedJump != nullptr) {
        m_pressedJump->setVisible(false);
    }
    m_pressedSlide = GESprite::createWithSpriteFrameName("play_btn_slide_p.png");
    placeLike(m_pressedSlide, m_pGESpriteSlideButtonNormal);
    if (m_pressedSlide != nullptr) {
        m_pressedSlide->setVisible(false);
    }
}

// Shows the pressed image in place of the normal one while the run screen reports the button held.
// If there is no run screen, both buttons show as not pressed.
void MainGameHudEventTarget::updateButtons() {
    GameEventTarget* run = GameEventTarget::shared();
    const bool jump = run != nullptr && run->isJumpPressed();
    const bool slide = run != nullptr && run->isSlidePressed();
    setVisibleIfChanged(m_pGESpriteJumpButtonNormal, !jump);
    setVisibleIfChanged(m_pressedJump, jump);
    setVisibleIfChanged(m_pGESpriteSlideButtonNormal, !slide);
    setVisibleIfChanged(m_pressedSlide, slide);
}

// Gets the four gauge frames from the cache and retains them, releasing any held from a previous
// build first. The gauge sprite starts on frame 0 at the small-gauge guide and is retained too.
void MainGameHudEventTarget::buildFeverGauge() {
    engine::GESpriteFrameCache* cache = engine::GESpriteFrameCache::sharedSpriteFrameCache();
    for (int i = 0; i < kGaugeFrameCount; ++i) {
        if (m_gaugeFrames[i] != nullptr) {
            m_gaugeFrames[i]->release();
        }
        const std::string name = "play_gage_fever_" + std::to_string(i) + ".png";
        m_gaugeFrames[i] = cache->spriteFrameByName(name.c_str());
        if (m_gaugeFrames[i] != nullptr) {
            m_gaugeFrames[i]->retain();
        }
    }
    m_gaugeFrameIndex = 0;
    if (m_feverGauge != nullptr) {
        m_feverGauge->release();
        m_feverGauge = nullptr;
    }
    if (m_gaugeFrames[0] != nullptr) {
        m_feverGauge = GESprite::createWithSpriteFrame(m_gaugeFrames[0]);
        m_feverGauge->retain();
        placeLike(m_feverGauge, m_pGESpriteGuideFeverSmallGauge);
        m_feverGauge->setVisible(false);
    }
    // Both timer bars share the background and sit on the large-gauge guide. They differ only in
    // the fill frame, chosen by which member is being built. A bar stays null if any sprite fails
    // to build, and the update code skips null bars.
    for (engine::extension::VRKProgressBar** bar : {&m_timerBar1, &m_timerBar2}) {
        if (*bar != nullptr) {
            (*bar)->release();
            *bar = nullptr;
        }
        const char* progress = bar == &m_timerBar1 ? "fever_timer_1.png" : "fever_timer_2.png";
        GESprite* background = GESprite::createWithSpriteFrameName("fever_timer_bg.png");
        GESprite* fill = GESprite::createWithSpriteFrameName(progress);
        if (background == nullptr || fill == nullptr) {
            continue;
        }
        *bar = engine::extension::VRKProgressBar::create(background, fill);
        if (*bar == nullptr) {
            continue;
        }
        (*bar)->retain();
        placeLike(*bar, m_pGESpriteGuideFeverLargeGauge);
        (*bar)->setVisible(false);
    }
}

// Picks one of three views: the state that changes into fever mode, normal play, or fever mode.
void MainGameHudEventTarget::updateFeverGauge(float dt) {
    GameEventTarget* run = GameEventTarget::shared();
    const int combo = play()->getBonusComboCount();
    // Shows the gauge, hides both timer bars, and swaps the display frame only when the index
    // changes.
    auto showGaugeFrame = [this](int index) {
        setVisibleIfChanged(m_feverGauge, true);
        setVisibleIfChanged(m_timerBar1, false);
        setVisibleIfChanged(m_timerBar2, false);
        if (index != m_gaugeFrameIndex && m_feverGauge != nullptr && m_gaugeFrames[index] != nullptr) {
            m_feverGauge->setDisplayFrame(m_gaugeFrames[index]);
        }
        m_gaugeFrameIndex = index;
    };
    if (run != nullptr && run->getRunStateId() == GameEventTargetStateFeverChange::kStateId) {
        // While the run changes into fever mode, the gauge shows frame 3 if any combo is held,
        // else frame 0.
        showGaugeFrame(combo != 0 ? 3 : 0);
        return;
    }
    if (!play()->isFeverMode()) {
        // Outside fever, the frame is the combo modulo 3, kept non-negative. For example, 7 gives
        // 1 and -1 gives 2.
        showGaugeFrame(((combo % 3) + 3) % 3);
        return;
    }
    // In fever mode only one timer bar is shown, the one picked by m_visibleTimerBar.
    setVisibleIfChanged(m_feverGauge, false);
    setVisibleIfChanged(m_timerBar1, m_visibleTimerBar == 0);
    setVisibleIfChanged(m_timerBar2, m_visibleTimerBar == 1);
    const float duration = play()->getFeverDuration();
    for (engine::extension::VRKProgressBar* bar : {m_timerBar1, m_timerBar2}) {
        if (bar != nullptr) {
            bar->setMaximumValue(duration);
            bar->setMinimumValue(0.0f);
            // The bars count down: the value falls from the fever duration to 0 as elapsed time
            // grows.
            bar->setValue(duration - play()->getFeverElapsed());
        }
    }
    // Flips which bar is visible once the countdown drops below zero, so the two bars alternate
    // about every m_blinkPeriod seconds.
    m_blinkCountdown -= dt;
    if (m_blinkCountdown < 0.0f) {
        m_blinkCountdown = m_blinkPeriod;
        m_visibleTimerBar = 1 - m_visibleTimerBar;
    }
}

// The energy bar of energy-drain runs.

void MainGameHudEventTarget::buildEnergyBar() {
    // Built only for the energy-bar end rule, and only when the shield icon the bar is placed
    // beside exists.
    if (play()->getEndRule() != kEndRuleEnergyBar || m_pGESpriteShieldIcon == nullptr) {
        return;
    }
    const float maximum = static_cast<float>(play()->getMaxEnergy());
    const float energy = static_cast<float>(play()->getEnergy());
    m_shownEnergy = energy;
    // Widths are in energy units, one point per unit. The background is the maximum plus 4 points
    // wide. The main bar holds at most the maximum, and the overflow bar holds whatever is above
    // it.
    m_energyBackground =
        engine::GELayerColor::create(engine::Color4B{0, 0, 0, 150}, maximum + 4.0f, kEnergyBackgroundHeight);
    m_energyBar = engine::GELayerColor::create(engine::Color4B{0, 0, 0, 200}, std::min(energy, maximum),
                                               kEnergyBarHeight);
    m_energyOverflow = engine::GELayerColor::create(engine::Color4B{0, 200, 255, 200},
                                                    std::max(energy - maximum, 0.0f), kEnergyBarHeight);
    GENode* layer = getLayer(kHudLayer);
    // If any part fails, none of the pointers are kept, so updateEnergyBar returns at once.
    if (layer == nullptr || m_energyBackground == nullptr || m_energyBar == nullptr || m_energyOverflow == nullptr) {
        m_energyBackground = m_energyBar = m_energyOverflow = nullptr;
        return;
    }
    const engine::GESize icon = m_pGESpriteShieldIcon->getContentSize();
    const engine::GEPoint anchor = m_pGESpriteShieldIcon->getAnchorPoint();
    engine::GEPoint at = m_pGESpriteShieldIcon->convertToWorldSpace(
        engine::GEPoint(anchor.x * icon.width, anchor.y * icon.height));
    // Starts 3 points right of the icon's right edge and 3 points above its anchor point.
    at = engine::GEPoint(at.x + icon.width + 3.0f, at.y + 3.0f);
    for (engine::GELayerColor* bar : {m_energyBackground, m_energyBar, m_energyOverflow}) {
        // Anchors at the bottom-left corner, so the position given is the bar's corner and widths
        // grow to the right.
        bar->setIgnoreAnchorPointForPosition(false);
        bar->setAnchorPoint(engine::GEPoint(0.0f, 0.0f));
        layer->addChild(bar);
    }
    m_energyBackground->setPosition(at);
    m_energyBar->setPosition(engine::GEPoint(at.x + 2.0f, at.y + 2.0f));
    // The overflow starts where the main bar ends at build time.
    m_energyOverflow->setPosition(
        engine::GEPoint(at.x + 2.0f + m_energyBar->getContentSize().width, at.y + 2.0f));
}

// Rises are animated and drops are instant. The shown energy climbs by half the maximum per
// second. Example: with a maximum of 100 and a step of 1/60 s, it gains about 0.83 per step until
// it reaches the real energy.
void MainGameHudEventTarget::updateEnergyBar(float dt) {
    if (play()->getEndRule() != kEndRuleEnergyBar || m_energyBar == nullptr) {
        return;
    }
    const int maximum = play()->getMaxEnergy();
    const float energy = static_cast<float>(play()->getEnergy());
    if (m_shownEnergy < energy) {
        m_shownEnergy = std::min(energy, m_shownEnergy + dt * static_cast<float>(maximum) * 0.5f);
    } else {
        m_shownEnergy = energy;
    }
    const int shown = static_cast<int>(m_shownEnergy);
    const int value = std::min(maximum, shown);
    // The colour moves from red to green as the bar fills. Example: 25 of 100 gives share 0.25, so
    // red 191 and green 63.
    const float share = maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
    const engine::Color3B colour{static_cast<unsigned char>((1.0f - share) * 255.0f),
                                 static_cast<unsigned char>(share * 255.0f), 0};
    // The overflow bar's width is the energy above the maximum. When there is none, it is hidden
    // and kept at width 1.
    if (shown > maximum) {
        m_energyOverflow->setVisible(true);
        m_energyOverflow->setContentSize(engine::GESize(static_cast<float>(shown - maximum), kEnergyBarHeight));
    } else {
        m_energyOverflow->setVisible(false);
        m_energyOverflow->setContentSize(engine::GESize(1.0f, kEnergyBarHeight));
    }
    m_energyBar->setColor(colour);
    if (value != 0) {
        m_energyBar->setVisible(true);
        m_energyBar->setContentSize(engine::GESize(static_cast<float>(value), kEnergyBarHeight));
        // When one crash's damage would empty the shown energy, the opacity toggles between 200
        // and 100 every step, which makes the bar blink.
        if (play()->getCrashDamage() >= value) {
            m_energyBar->setOpacity(m_energyBar->getOpacity() < 200 ? 200 : 100);
        } else {
            m_energyBar->setOpacity(200);
        }
    } else {
        // At zero the bar is hidden and kept at width 1.
        m_energyBar->setVisible(false);
        m_energyBar->setContentSize(engine::GESize(1.0f, kEnergyBarHeight));
    }
}

// Jumps the shown energy to the real value, with no rise animation.
void MainGameHudEventTarget::syncEnergyDisplay() {
    m_shownEnergy = static_cast<float>(play()->getEnergy());
}

// The resume countdown.

void MainGameHudEventTarget::showResumeCount(const engine::GEPoint& point, float xShift) {
    TWLGameHudEffectManager* effects = TWLGameHudEffectManager::sharedManager();
    m_resumeCountEffect = effects->addEffect(kEffectResumeCount, point, kResumeCountTime);
    if (m_resumeCountEffect == nullptr || m_resumeCountEffect->getNode() == nullptr) {
        return;
    }
    GENode* node = m_resumeCountEffect->getNode();
    const float top = node->getPositionY() + node->getContentSize().height * node->getScaleY() * 0.6f;
    const auto designHeight = static_cast<float>(TWLAppConfig::getDesignHeight());
    if (top < designHeight) {
        return;
    }
    // Replaces the first effect, so only one countdown is ever tracked in m_resumeCountEffect.
    effects->removeEffect(m_resumeCountEffect);
    m_resumeCountEffect =
        effects->addEffect(kEffectResumeCount2, engine::GEPoint(point.x + xShift, designHeight), kResumeCountTime);
}

// Does nothing when no countdown is shown, so calling it twice is harmless.
void MainGameHudEventTarget::removeResumeCount() {
    if (m_resumeCountEffect == nullptr) {
        return;
    }
    TWLGameHudEffectManager::sharedManager()->removeEffect(m_resumeCountEffect);
    m_resumeCountEffect = nullptr;
}

// The tutorial's dim layer.

void MainGameHudEventTarget::createTutorialDimLayer(int layerIndex, int z) {
    // The helpers keep the dim layer and its removal in one place shared by the HUD targets.
    m_tutorialDimLayer = tutorialdim::make(*this, layerIndex, z);
}

void MainGameHudEventTarget::removeTutorialDimLayer() {
    tutorialdim::remove(*this, m_tutorialDimLayer);
}

void MainGameHudEventTarget::setTutorialDimLayerVisible(bool visible) {
    tutorialdim::setVisible(m_tutorialDimLayer, visible);
}

bool MainGameHudEventTarget::isTutorialDimLayerVisible() const {
    return m_tutorialDimLayer != nullptr && m_tutorialDimLayer->isVisible();
}

// Input.

void MainGameHudEventTarget::onPauseButton(engine::GEObject*) {
    if (GameEventTarget* run = GameEventTarget::shared()) {
        run->pause();
    }
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton");
}

// Routes the back key through the same path as the pause button.
void MainGameHudEventTarget::backKeyPressed() {
    onPauseButton(nullptr);
}

}  // namespace VRKLibrary
