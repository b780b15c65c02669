#pragma once

#include "engine/core/GEPoint.h"
#include "game/foundation/VRKCollisionObject.h"

namespace VRKLibrary {

class TWLGetJellyProtocol;
class TWLJellyStatData;
class VRKGESprite;

// A collectable of the course: a bean, a coin, a letter of the bonus word or
// an item jelly, made by jelly id through create. The jelly manager owns,
// moves, culls and checks it; whoever touches it collects it, and it reports
// to that collector, plays its effects and sound and hides.
class TWLJellyObject : public VRKCollisionObject {
public:
    static constexpr int kObjectId = 4;

    // Jelly ids.
    static constexpr int kShield = 401;
    static constexpr int kFeverCombo = 402;
    static constexpr int kInvincibleBoost = 403;
    static constexpr int kGiganticGinger = 404;
    static constexpr int kMagnet = 405;
    static constexpr int kTransformSilver = 406;
    static constexpr int kTransformBearBean = 407;
    static constexpr int kSmallEnergy = 408;
    static constexpr int kLargeEnergy = 409;
    static constexpr int kBean = 501;
    static constexpr int kPinkBean = 502;
    static constexpr int kBearBean = 503;
    static constexpr int kBigBean = 504;
    static constexpr int kLetter = 551;
    static constexpr int kCoin = 552;
    static constexpr int kGoldCoin = 553;

    // petState: untouched; the pet's roll failed, it gave the jelly up, or a
    // bean began turning into a bear bean; the pet's target; taken by the pet.
    static constexpr int kPetUntouched = 0;
    static constexpr int kPetPassed = 1;
    static constexpr int kPetTarget = 2;
    static constexpr int kPetTaken = 3;

    // Abilities the jellies read.
    static constexpr int kAbilityMagnetRadius = 1028;
    static constexpr int kPetSkillCollect = 1014;
    static constexpr int kPetSkillBearBean = 1015;
    static constexpr int kPetSkillCoin = 1016;
    static constexpr int kPetSkillLetter = 1017;
    static constexpr int kPetSkillItem = 1018;

    // The jelly of the id at (x, y), or null for an id that is no jelly. aux
    // is a letter's number (1 to 5; others pick one at random) or a bean's
    // stage plus 1 (below 1: the stage the player has reached). The caller owns it.
    static TWLJellyObject* create(int jellyId, int aux, float x, float y);
    ~TWLJellyObject() override;

    // Steps the sprite's animation.
    void fixedUpdate(float dt) override;
    void frameUpdate(float dt) override;

    virtual bool isTransformCandidate();
    // The pet's pull toward point: a jelly up to 160 ahead and 149 above or
    // below moves toward it by rate of the distance. True when it moved.
    virtual bool attractTo(const engine::GEPoint& point, float rate);
    // The runner's magnet: a jelly within the radius of point (the run's
    // magnet ability) is caught for good and moves toward it by speed (plus
    // the runner's speed) x dt. True when it moved.
    virtual bool pullByMagnetRadius(const engine::GEPoint& point, float runnerSpeed, float speed, float dt);
    virtual void setAttracted(bool value);
    virtual bool isAttracted();
    // Beans turn into bear beans ahead of a runner under the bear-bean buff.
    virtual void updateTransform(float runnerX, float dt);
    virtual void playCollectEffect();
    // Whether the pet takes this jelly as its target: rolled once per jelly,
    // inside [minX, maxX], with the chance per mille.
    virtual bool rollPetTransform(int abilityId, int chancePerMille, float minX, float maxX);
    virtual int getScore();
    // A big jelly shows 1.5 times larger and counts more; its box stays.
    virtual void setBig(bool value);
    virtual void createSprite() = 0;
    // Collects the jelly when its box overlaps the collector's.
    virtual void checkCollect(TWLGetJellyProtocol* collector);
    virtual void checkTutorialTip();
    // What the pet's skill makes of its target when it reaches it: a new
    // jelly id, or -1 (the collecting skill collects the jelly itself).
    virtual int transformByBoost(TWLGetJellyProtocol* collector);
    virtual void onCollected(TWLGetJellyProtocol* collector) = 0;

    VRKGESprite* getSprite() const;
    float getX() const { return position->point.x; }
    float getY() const { return position->point.y; }
    const engine::GEPoint& getPoint() const { return position->point; }

    int jellyId = 0;
    bool collected = false;
    int petState = kPetUntouched;
    bool big = false;
    bool attracted = false;

protected:
    TWLJellyObject();

    void setup(int newJellyId, float x, float y);
    // Moves the record and the sprite to (x, y).
    virtual void moveTo(float x, float y);
    // The star effect type of the id, and its banner (0 for none).
    virtual int starEffectType() const;
    virtual int bannerEffectType() const;
    // The steps after the report: hidden, collected, effects, then the sound.
    void finishCollect(const char* soundKey, bool shieldIcon);
    // Null for an id without a stat record.
    TWLJellyStatData* statRecord() const;
    void playLoopingAnimation(const char* name);
};

}  // namespace VRKLibrary
