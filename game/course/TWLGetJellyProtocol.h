#pragma once

namespace VRKLibrary {

class VRKCollisionObject;

// How a jelly reports to whoever collects it: the runner, or the pet (which
// passes most reports on to its runner). What a report means (score, coins,
// letters, buffs) is the collector's business.
class TWLGetJellyProtocol {
public:
    virtual ~TWLGetJellyProtocol() = default;

    virtual void addJellyScore(int points) = 0;
    virtual void onJellyCollected(int jellyId) = 0;
    virtual void addJellyCoins(int jellyId, int coins) = 0;
    // letterIndex 0 to 4: the position in the bonus word.
    virtual void collectBonusLetter(int jellyId, int letterIndex) = 0;
    virtual void onShieldJelly(int jellyId) = 0;
    virtual void onFeverJelly(int jellyId) = 0;
    virtual void onInvincibleJelly(int jellyId) = 0;
    virtual void onGiganticJelly(int jellyId) = 0;
    virtual void onMagnetJelly(int jellyId) = 0;
    virtual void onCoinJelly(int jellyId) = 0;
    virtual void onBearBeanJelly(int jellyId) = 0;
    virtual void onEnergyJelly(int jellyId) = 0;

    // The collector's own object, whose box decides what it collects; null
    // for a collector without one (it collects nothing).
    virtual VRKCollisionObject* getCollectorObject() = 0;
};

}  // namespace VRKLibrary
