/*
 * Drives the lobby's top bar from the player's record. The first entry loads the layout, swaps the
 * gem and coin labels for counting labels and builds the level gauge. Each entry shows the held
 * values and registers with the time manager, which calls onTimeTick until exit. Each tick reads
 * the social manager's player: refreshValues copies changed values into the m_shown fields and
 * labels, and refreshLifeTimer counts down to the next life and adds it when due.
 */
#include "game/screens/TWLStatBar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GEString.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLSocialManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKNumberAnimatedBMFontLabel.h"
#include "game/foundation/VRKProgressBar.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/net/TWLTimeManager.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

constexpr engine::Color3B kEnabledColour{255, 255, 255};
constexpr engine::Color3B kDisabledColour{100, 100, 100};
// Points of a balance button's picture: its icon at the left end, its plus at the right end.
constexpr float kBalanceIconWidth = 23.0f;
constexpr float kBalancePlusWidth = 30.0f;

}  // namespace

TWLStatBar* TWLStatBar::create() {
    auto* bar = new TWLStatBar();
    bar->autorelease();
    return bar;
}

TWLStatBar::~TWLStatBar() {
    // Unregisters only when still listening, as onExit may already have done so.
    if (m_listening) {
        TWLTimeManager::getInstance()->removeDelegate(this);
    }
    bindings().releaseMembers();
}

void TWLStatBar::onEnter() {
    engine::GENode::onEnter();
    // The layout, counting labels and gauge are made on the first entry only; later entries reuse
    // them and only refresh what is shown.
    if (m_root == nullptr) {
        loadLayout();
        gemNumber = replaceWithCountingLabel(m_pGELabelGem, m_pMenuitemGem);
        coinNumber = replaceWithCountingLabel(m_pGELabelSilver, m_pMenuitemCoin);
        if (m_guideLvProgressBar != nullptr) {
            engine::GESprite* background = engine::GESprite::createWithSpriteFrameName("stat_bg_level.png");
            engine::GESprite* bar = engine::GESprite::createWithSpriteFrameName("stat_level_gauge.png");
            levelGauge = engine::extension::VRKProgressBar::create(background, bar);
            if (levelGauge != nullptr) {
                levelGauge->setAnchorPoint(engine::GEPoint(0, 0));
                levelGauge->setPosition(engine::GEPoint(0, 0));
                m_guideLvProgressBar->addChild(levelGauge);
                // The gauge runs 0 to 100, the range levelPercent returns.
                levelGauge->setMaximumValue(100);
                levelGauge->setMinimumValue(0);
                levelGauge->setValue(0);
            }
        }
    }
    // Each entry puts the held values up at once, before any tick reads the player.
    if (m_pGELabelLevel != nullptr) {
        m_pGELabelLevel->setString(intToString(m_shownLevel).c_str());
    }
    if (m_pGELabelLevelPercent != nullptr) {
        // The shown experience is a count of points until a player is read.
        m_pGELabelLevelPercent->setString(intToString(m_shownExp).c_str());
    }
    if (gemNumber != nullptr) {
        gemNumber->setValue(m_shownGems);
    }
    if (coinNumber != nullptr) {
        coinNumber->setValue(m_shownCoins);
    }
    showLives();
    m_entered = true;
    // The flag keeps a second entry from registering the bar twice with the time manager.
    if (!m_listening) {
        TWLTimeManager::getInstance()->addDelegate(this);
        m_listening = true;
    }
    // A tick right away refreshes the bar without waiting for the clock's first call.
    onTimeTick(0.0f);
}

void TWLStatBar::onExit() {
    if (m_listening) {
        TWLTimeManager::getInstance()->removeDelegate(this);
        m_listening = false;
    }
    engine::GENode::onExit();
}

void TWLStatBar::loadLayout() {
    m_root = SceneLayout::load(kLayoutFile, this, this, "the stat bar stays empty").root();
}

engine::VRKNumberAnimatedBMFontLabel* TWLStatBar::replaceWithCountingLabel(engine::GELabelBMFont* placeholder,
                                                                       engine::GENode* box) {
    // A missing or detached placeholder yields null; that balance then shows no number, and every
    // use checks for null.
    if (placeholder == nullptr || placeholder->getParent() == nullptr) {
        return nullptr;
    }
    engine::VRKNumberAnimatedBMFontLabel* label = engine::VRKNumberAnimatedBMFontLabel::createFromLabel(placeholder);
    if (label == nullptr) {
        return nullptr;
    }
    engine::GENode* parent = placeholder->getParent();
    // Takes the placeholder's place: the same parent and the same z order.
    parent->addChild(label, placeholder->getZOrder());
    // A balance of six digits or more is wider than its box's room between
    // the icon and the plus: it shrinks rather than cover them.
    if (box != nullptr) {
        const engine::GESize size = box->getContentSize();
        // The room runs from kBalanceIconWidth past the box's left edge to kBalancePlusWidth short
        // of its right edge, carried through world space into the parent's coordinates: for a box
        // 120 points wide that is x 23 to x 90 in the box.
        const engine::GEPoint left =
            parent->convertToNodeSpace(box->convertToWorldSpace(engine::GEPoint(kBalanceIconWidth, 0)));
        const engine::GEPoint right =
            parent->convertToNodeSpace(box->convertToWorldSpace(engine::GEPoint(size.width - kBalancePlusWidth, 0)));
        label->keepBetween(left.x, right.x);
    }
    // It stays bound (held) but leaves the layout.
    placeholder->removeFromParent(true);
    return label;
}

SceneBindingTable TWLStatBar::bindings() {
    SceneBindingTable table(this);
    // Each name must match a member name in the layout; the members retained here are released in
    // the destructor through releaseMembers.
    table.retainedMember("m_pRootGuideLayer", m_pRootGuideLayer)
        .retainedMember("m_guideLvProgressBar", m_guideLvProgressBar)
        .retainedMember("m_pGELabelLevel", m_pGELabelLevel)
        .retainedMember("m_pGELabelLevelPercent", m_pGELabelLevelPercent)
        .retainedMember("m_pGELabelRemainTime", m_pGELabelRemainTime)
        .retainedMember("m_pGELabelGem", m_pGELabelGem)
        .retainedMember("m_pGELabelSilver", m_pGELabelSilver);
    // The hearts are numbered from 0.
    for (int i = 0; i < kMaxLives; ++i) {
        // With kMaxLives at 5 the names run from m_pGESpriteLife_0 to m_pGESpriteLife_4.
        table.retainedMember("m_pGESpriteLife_" + std::to_string(i), m_pGESpriteLife[i]);
    }
    return table.retainedMember("m_pSpriteStar", m_pSpriteStar)
        .retainedMember("m_pMenuitemCoin", m_pMenuitemCoin)
        .retainedMember("m_pMenuitemGem", m_pMenuitemGem)
        .retainedMember("m_pMenuitemLife", m_pMenuitemLife)
        .retainedMember("m_pSpriteOfflineStatBanner", m_pSpriteOfflineStatBanner)
        .retainedMember("m_pSpriteOfflineLifeBanner", m_pSpriteOfflineLifeBanner)
        .menuItem("actionAddGem", &TWLStatBar::actionAddGem)
        .menuItem("actionAddSilver", &TWLStatBar::actionAddSilver)
        .menuItem("actionAddLife", &TWLStatBar::actionAddLife);
}

void TWLStatBar::actionAddGem(GEObject*) {
    playButtonSound();
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kGemShop);
}

void TWLStatBar::actionAddSilver(GEObject*) {
    playButtonSound();
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kCoinShop);
}

// Unlike the gem and coin buttons, the life shop needs an online player; otherwise the press makes
// no sound and opens nothing.
void TWLStatBar::actionAddLife(GEObject*) {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    if (me == nullptr || me->isOfflineUser()) {
        return;
    }
    playButtonSound();
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kLifeShop);
}

void TWLStatBar::onTimeTick(float) {
    TWLSocialManager* social = TWLSocialManager::getInstance();
    // Nothing changes until the social manager reports ready; a missing player record counts as
    // offline.
    if (!social->isReady()) {
        return;
    }
    TWLSocialUser* me = social->getMe();
    const bool online = me != nullptr && !me->isOfflineUser();
    if (online) {
        // Ticks do nothing until onEnter has set m_entered, which it does before its own first
        // tick.
        if (!m_entered) {
            return;
        }
        setEnabledLook(true);
        if (m_pSpriteOfflineStatBanner != nullptr) {
            m_pSpriteOfflineStatBanner->setVisible(false);
        }
        if (m_pSpriteOfflineLifeBanner != nullptr) {
            m_pSpriteOfflineLifeBanner->setVisible(false);
        }
    } else {
        if (!m_entered) {
            return;
        }
        setEnabledLook(false);
        if (m_pSpriteOfflineStatBanner != nullptr) {
            m_pSpriteOfflineStatBanner->setVisible(true);
        }
        if (m_pSpriteOfflineLifeBanner != nullptr) {
            m_pSpriteOfflineLifeBanner->setVisible(true);
        }
        // Offline with no record shows only the banners. Offline with a record goes on: lives,
        // gems and coins still refresh, but level and experience do not.
        if (me == nullptr) {
            return;
        }
    }
    refreshValues(me);
    refreshLifeTimer(me);
}

int TWLStatBar::levelPercent(int level, int exp) {
    TWLLevelContentsDataManager* levels = TWLLevelContentsDataManager::getInstance();
    // At or above the table's top level the gauge is full.
    if (level >= levels->getMaxLevel()) {
        return 100;
    }
    const double base = levels->getExp(level);
    const double span = static_cast<double>(levels->getExp(level + 1)) - base;
    // A level the table lacks gives no span: nothing to divide by.
    if (span <= 0.0) {
        return 100;
    }
    // Example: level 3 with getExp(3) at 200 and getExp(4) at 300, and exp at 250, gives (250 -
    // 200) / 100 * 100 = 50. Experience below the level's base comes out negative and is clamped
    // to 0.
    const double percent = std::floor((exp - base) / span * 100.0);
    return percent < 0.0 ? 0 : percent > 100.0 ? 100 : static_cast<int>(percent);
}

std::string TWLStatBar::remainTimeText(int lives, double remainingSeconds) {
    // With 7 lives this gives "extra lives : 2"; a time already past shows as 0:00.
    if (lives > kMaxLives) {
        return "extra lives : " + formatNumberWithCommas(lives - kMaxLives);
    }
    if (lives == kMaxLives) {
        return "";
    }
    const double remaining = remainingSeconds > 0.0 ? remainingSeconds : 0.0;
    char text[48];
    // Example: 125.7 s gives floor(125.7 / 60) = 2 minutes and fmod(125, 60) = 5 seconds, so the
    // text is "new life in 2:05".
    std::snprintf(text, sizeof text, "new life in %d:%02d", static_cast<int>(std::floor(remaining / 60.0)),
                  static_cast<int>(std::fmod(std::floor(remaining), 60.0)));
    return text;
}

void TWLStatBar::refreshValues(TWLSocialUser* me) {
    // Level and experience are read only for an online player; offline they keep their last
    // values.
    if (!me->isOfflineUser()) {
        if (me->getLevel() != m_shownLevel) {
            m_shownLevel = me->getLevel();
            if (m_pGELabelLevel != nullptr) {
                m_pGELabelLevel->setString(intToString(m_shownLevel).c_str());
            }
        }
        if (me->getExp() != m_shownExp) {
            m_shownExp = me->getExp();
            const int percent = levelPercent(m_shownLevel, m_shownExp);
            if (m_pGELabelLevelPercent != nullptr) {
                m_pGELabelLevelPercent->setString((intToString(percent) + "%").c_str());
            }
            if (levelGauge != nullptr) {
                levelGauge->setValue(static_cast<float>(percent));
            }
        }
    }
    // The numbers count from a balance the bar has shown: the first one read
    // stands at once, not counted to from the bar's starting figures.
    if (me->getGems() != m_shownGems) {
        m_shownGems = me->getGems();
        if (gemNumber != nullptr) {
            // The second argument is m_balancesRead: it is false on the first read, so the number
            // jumps instead of counting.
            gemNumber->animateTo(m_shownGems, m_balancesRead, kCountDuration);
        }
    }
    if (me->getCoins() != m_shownCoins) {
        m_shownCoins = me->getCoins();
        if (coinNumber != nullptr) {
            coinNumber->animateTo(m_shownCoins, m_balancesRead, kCountDuration);
        }
    }
    m_balancesRead = true;
    if (me->getLifeCount() != m_shownLives) {
        m_shownLives = me->getLifeCount();
        showLives();
    }
    // Example: lives restored at 1000 s give a next life at 1000 + 480 + 5 = 1485 s. This is
    // recomputed on every tick from the record.
    m_nextLifeTime = millisToSeconds(me->getLifeRestoredTime()) + kLifeSeconds + kLifeMarginSeconds;
}

void TWLStatBar::refreshLifeTimer(TWLSocialUser* me) {
    double remaining = 0.0;
    // At five lives or more no countdown runs and remaining stays 0.
    if (m_shownLives < kMaxLives) {
        remaining = m_nextLifeTime - TWLTimeManager::getInstance()->getCurrentTime();
        if (remaining < 0.0) {
            // The restored time moves forward by exactly one period, to the next life less the
            // margin, rather than to now. Example: restored at 1000 s with now at 2000 s: 1485 has
            // passed, so restored becomes 1480 s and one life is added; the next tick finds 1965
            // also passed and adds another.
            me->setLifeRestoredTime(secondsToMillis(m_nextLifeTime - kLifeMarginSeconds));
            me->addLives(1);
            remaining = 0.0;
        }
    }
    if (m_pGELabelRemainTime != nullptr) {
        m_pGELabelRemainTime->setString(remainTimeText(m_shownLives, remaining).c_str());
    }
}

void TWLStatBar::showLives() {
    for (int i = 0; i < kMaxLives; ++i) {
        if (m_pGESpriteLife[i] != nullptr) {
            // Hearts below the count show: 3 lives light hearts 0, 1 and 2.
            m_pGESpriteLife[i]->setVisible(i < m_shownLives);
        }
    }
    if (m_pGELabelRemainTime != nullptr) {
        // Hidden only at exactly five lives; above five it carries the extra-lives text.
        m_pGELabelRemainTime->setVisible(m_shownLives != kMaxLives);
    }
}

void TWLStatBar::setEnabledLook(bool enabled) {
    for (engine::GEMenuItemImage* button : {m_pMenuitemCoin, m_pMenuitemGem, m_pMenuitemLife}) {
        if (button != nullptr) {
            button->setEnabled(enabled);
            button->setVisible(enabled);
        }
    }
    const engine::Color3B colour = enabled ? kEnabledColour : kDisabledColour;
    // Offline, opacity 0 hides the numbers, the level labels, the gauge and the star; only the
    // gauge and the star also take the grey tint.
    const unsigned char opacity = enabled ? 255 : 0;
    if (gemNumber != nullptr) {
        gemNumber->setOpacity(opacity);
    }
    if (coinNumber != nullptr) {
        coinNumber->setOpacity(opacity);
    }
    if (m_pGELabelLevelPercent != nullptr) {
        m_pGELabelLevelPercent->setOpacity(opacity);
    }
    if (m_pGELabelLevel != nullptr) {
        m_pGELabelLevel->setOpacity(opacity);
    }
    if (levelGauge != nullptr) {
        levelGauge->setColor(colour);
        levelGauge->setOpacity(opacity);
    }
    if (m_pSpriteStar != nullptr) {
        m_pSpriteStar->setColor(colour);
        m_pSpriteStar->setOpacity(opacity);
    }
}

engine::GEPoint TWLStatBar::getLifeIconWorldPosition() {
    // Above five lives every heart is lit, so the point is the middle of the extra-lives text.
    if (m_shownLives > kMaxLives && m_pGELabelRemainTime != nullptr) {
        const engine::GESize size = m_pGELabelRemainTime->getContentSize();
        return m_pGELabelRemainTime->convertToWorldSpace(engine::GEPoint(size.width / 2.0f, size.height / 2.0f));
    }
    // The last lit heart is at index lives - 1: 3 lives gives heart 2.
    if (m_shownLives >= 1 && m_shownLives <= kMaxLives && m_pGESpriteLife[m_shownLives - 1] != nullptr) {
        return m_pGESpriteLife[m_shownLives - 1]->convertToWorldSpace(engine::GEPoint(0, 0));
    }
    return convertToWorldSpace(engine::GEPoint(0, 0));
}

}  // namespace VRKLibrary
