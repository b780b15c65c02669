#pragma once

#include <string>

#include "engine/core/GENode.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/net/VRKTimeManagerDelegate.h"

namespace engine {
class GELabelBMFont;
class GELabelTTF;
class GEMenuItemImage;
class GESprite;
class VRKNumberAnimatedBMFontLabel;
namespace extension {
class VRKProgressBar;
}
}  // namespace engine

namespace VRKLibrary {

class TWLSocialUser;

// The lobby's bar along the top: the player's level with its experience
// gauge, gems and coins (counting when a balance changes), five lives and the time
// to the next one, and the gem, coin and life shop buttons. While it is on
// screen it gives the player a life back every 480 s up to five, on the
// player's record here only (the game server keeps its own count). An
// offline player sees the banners and only the lives.
class TWLStatBar : public VRKLibrary::SceneBoundNode<engine::GENode>,
                   public VRKTimeManagerDelegate {
public:
    static constexpr char kLayoutFile[] = "c_main_stat.gebi";
    static constexpr int kMaxLives = 5;
    static constexpr double kLifeSeconds = 480.0;
    // The next life is shown a little after the server would give it.
    static constexpr double kLifeMarginSeconds = 5.0;
    static constexpr float kCountDuration = 0.5f;

    static TWLStatBar* create();
    ~TWLStatBar() override;

    // Reads the layout, makes the counting numbers and the gauge, shows the
    // values held and starts listening to the clock.
    void onEnter() override;
    void onExit() override;

    // The refresh of every clock tick.
    void onTimeTick(float dt) override;

    // Where the life a run spends stands: the last lit heart, or the middle of
    // the extra-lives text above five lives; the bar's origin with no life.
    engine::GEPoint getLifeIconWorldPosition();

    // The experience share of the level as a whole percentage (0 to 100);
    // 100 at the last level or when the table gives no span up to the next one.
    static int levelPercent(int level, int exp);
    // "new life in M:SS" (remaining seconds), "" for five lives, "extra lives : N" above.
    static std::string remainTimeText(int lives, double remainingSeconds);

    int getShownLives() const { return m_shownLives; }

    // Bound from the scene file; each holds a reference.
    engine::GENode* m_pRootGuideLayer = nullptr;
    engine::GENode* m_guideLvProgressBar = nullptr;
    engine::GELabelBMFont* m_pGELabelLevel = nullptr;
    engine::GELabelBMFont* m_pGELabelLevelPercent = nullptr;
    engine::GELabelTTF* m_pGELabelRemainTime = nullptr;
    engine::GELabelBMFont* m_pGELabelGem = nullptr;
    engine::GELabelBMFont* m_pGELabelSilver = nullptr;
    engine::GESprite* m_pGESpriteLife[kMaxLives] = {};
    engine::GESprite* m_pSpriteStar = nullptr;
    engine::GEMenuItemImage* m_pMenuitemCoin = nullptr;
    engine::GEMenuItemImage* m_pMenuitemGem = nullptr;
    engine::GEMenuItemImage* m_pMenuitemLife = nullptr;
    engine::GESprite* m_pSpriteOfflineStatBanner = nullptr;
    engine::GESprite* m_pSpriteOfflineLifeBanner = nullptr;
    // Made on enter; children of the layout (not held).
    engine::extension::VRKProgressBar* levelGauge = nullptr;
    engine::VRKNumberAnimatedBMFontLabel* gemNumber = nullptr;
    engine::VRKNumberAnimatedBMFontLabel* coinNumber = nullptr;

private:
    SceneBindingTable bindings() override;

    TWLStatBar() = default;

    void loadLayout();
    engine::VRKNumberAnimatedBMFontLabel* replaceWithCountingLabel(engine::GELabelBMFont* placeholder,
                                                                   engine::GENode* box);
    void setEnabledLook(bool enabled);
    void refreshValues(TWLSocialUser* me);
    void refreshLifeTimer(TWLSocialUser* me);
    void showLives();

    void actionAddGem(engine::GEObject* sender);
    void actionAddSilver(engine::GEObject* sender);
    void actionAddLife(engine::GEObject* sender);

    int m_shownLevel = 1;
    int m_shownExp = 0;
    int m_shownGems = 0;
    int m_shownCoins = 100;
    int m_shownLives = kMaxLives;
    double m_nextLifeTime = 0.0;
    // A player's balances have been shown: later changes count.
    bool m_balancesRead = false;
    bool m_entered = false;
    bool m_listening = false;
    engine::GENode* m_root = nullptr;
};

}  // namespace VRKLibrary
