#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GEPoint.h"
#include "engine/core/GERect.h"
#include "game/course/PlatformRailMover.h"
#include "game/course/TWLCourseEffect.h"
#include "game/course/TWLCourseHooks.h"
#include "game/course/TWLCoursePet.h"
#include "game/course/TWLCourseRunner.h"
#include "game/course/TWLGetJellyProtocol.h"
#include "game/course/TWLJellyObject.h"
#include "game/course/TWLPlatform.h"
#include "game/foundation/VRKCollisionObject.h"
#include "game/foundation/VRKState.h"
#include "game/foundation/VRKStateMain.h"

namespace coursetest {

// The runner's states as the course tells them apart: only their ids matter.
class StateDouble : public VRKLibrary::VRKState {
public:
    explicit StateDouble(int stateId) : VRKState(stateId) {}
    void enter(VRKLibrary::VRKStateMain*) override {}
    void exit(VRKLibrary::VRKStateMain*) override {}
    void execute(VRKLibrary::VRKStateMain*, float) override {}
};

// One shared instance per id, as the game's states are.
inline VRKLibrary::VRKState* stateWithId(int stateId) {
    static std::map<int, std::unique_ptr<StateDouble>> states;
    std::unique_ptr<StateDouble>& state = states[stateId];
    if (!state) {
        state = std::make_unique<StateDouble>(stateId);
    }
    return state.get();
}

constexpr int kStateRun = 1;

// Everything a collector was told, in order ("score 10", "coins 552 5", ...).
class ReportLog : public VRKLibrary::TWLGetJellyProtocol {
public:
    void addJellyScore(int points) override {
        score += points;
        reports.push_back("score " + std::to_string(points));
    }
    void onJellyCollected(int jellyId) override { reports.push_back("collected " + std::to_string(jellyId)); }
    void addJellyCoins(int jellyId, int count) override {
        coins += count;
        reports.push_back("coins " + std::to_string(jellyId) + " " + std::to_string(count));
    }
    void collectBonusLetter(int jellyId, int letterIndex) override {
        reports.push_back("letter " + std::to_string(jellyId) + " " + std::to_string(letterIndex));
    }
    void onShieldJelly(int jellyId) override { reports.push_back("shield " + std::to_string(jellyId)); }
    void onFeverJelly(int jellyId) override { reports.push_back("fever " + std::to_string(jellyId)); }
    void onInvincibleJelly(int jellyId) override { reports.push_back("invincible " + std::to_string(jellyId)); }
    void onGiganticJelly(int jellyId) override { reports.push_back("gigantic " + std::to_string(jellyId)); }
    void onMagnetJelly(int jellyId) override { reports.push_back("magnet " + std::to_string(jellyId)); }
    void onCoinJelly(int jellyId) override { reports.push_back("coin maker " + std::to_string(jellyId)); }
    void onBearBeanJelly(int jellyId) override { reports.push_back("bear maker " + std::to_string(jellyId)); }
    void onEnergyJelly(int jellyId) override { reports.push_back("energy " + std::to_string(jellyId)); }
    // A log alone has no box: it collects nothing by touch.
    VRKLibrary::VRKCollisionObject* getCollectorObject() override { return nullptr; }

    // How many reports start with the text.
    int count(const std::string& prefix) const {
        int found = 0;
        for (const std::string& report : reports) {
            found += report.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        }
        return found;
    }

    std::vector<std::string> reports;
    int score = 0;
    int coins = 0;
};

// A scripted runner: the tests (or a script) move it and set its flags; it
// keeps every obstacle it was told of and every state the course asked for.
// Its box is the tuning table's running box (36 x 56 from 18 left of its x).
class RunnerDouble : public VRKLibrary::VRKCollisionObject,
                     public VRKLibrary::TWLCourseRunner,
                     public ReportLog {
public:
    struct Hit {
        VRKLibrary::TWLPlatform* platform;
        int kind;
        float x;
    };

    RunnerDouble() {
        position = std::make_unique<VRKLibrary::VRKBasePosition>();
        position->collisionBox = engine::GERect(-18.0f, 0.0f, 36.0f, 56.0f);
        collidable = true;
        setState(kStateRun);
    }

    void fixedUpdate(float) override {}
    void frameUpdate(float) override {}

    void moveTo(float x, float y) { position->point = engine::GEPoint(x, y); }
    float x() const { return position->point.x; }
    float y() const { return position->point.y; }
    // Changes state at once (a request and one step of the machine).
    void setState(int stateId) {
        states.changeState(stateWithId(stateId));
        states.step(0.0f);
    }
    // Asks for a state that waits in the queue.
    void queueState(int stateId) { states.changeState(stateWithId(stateId)); }

    VRKLibrary::VRKCollisionObject* getRunnerObject() override { return this; }
    VRKLibrary::TWLGetJellyProtocol* getJellyCollector() override { return this; }
    float getForwardSpeed() override { return speed; }
    VRKLibrary::VRKStateMain* getStateMachine() override { return &states; }
    void requestState(int stateId) override {
        requestedStates.push_back(stateId);
        states.changeState(stateWithId(stateId));
    }
    bool isImmortal() override { return immortal; }
    bool isInvincibleBoost() override { return invincibleBoost; }
    bool isGigantic() override { return gigantic; }
    bool hasMagnet() override { return magnet; }
    bool isBearBeanActive() override { return bearBean; }
    VRKLibrary::PlatformRailMover* getRiddenMover() override { return mover; }
    void setRiddenMover(VRKLibrary::PlatformRailMover* ridden) override { mover = ridden; }
    int hitObstacle(VRKLibrary::TWLPlatform* platform, bool) override {
        hits.push_back(Hit{platform, platform->kind, platform->getX()});
        return outcome;
    }
    VRKLibrary::VRKCollisionObject* getCollectorObject() override { return this; }

    VRKLibrary::VRKStateMain states;
    float speed = 300.0f;
    bool immortal = false;
    bool invincibleBoost = false;
    bool gigantic = false;
    bool magnet = false;
    bool bearBean = false;
    VRKLibrary::PlatformRailMover* mover = nullptr;
    // What a strike answers.
    int outcome = TWLCourseRunner::kReactionKnocked;
    std::vector<Hit> hits;
    std::vector<int> requestedStates;
};

// The pet: where it floats, its magnet flags, the jelly it flies to, and the
// jellies it was told of before they went.
class PetDouble : public VRKLibrary::VRKCollisionObject, public VRKLibrary::TWLCoursePet, public ReportLog {
public:
    PetDouble() {
        position = std::make_unique<VRKLibrary::VRKBasePosition>();
        position->collisionBox = engine::GERect(-12.0f, -12.0f, 24.0f, 24.0f);
        collidable = true;
    }

    void fixedUpdate(float) override {}
    void frameUpdate(float) override {}
    void moveTo(float x, float y) { position->point = engine::GEPoint(x, y); }

    // A jelly going away: the pet lets go of it when it was its target.
    void onObjectRemoved(VRKLibrary::VRKBaseObject* other) override {
        removed.push_back(other);
        if (other == target) {
            target = nullptr;
        }
    }

    VRKLibrary::VRKCollisionObject* getPetObject() override { return this; }
    VRKLibrary::TWLGetJellyProtocol* getJellyCollector() override { return this; }
    bool isMagnetAura() override { return aura; }
    bool isMagnetMode() override { return magnetMode; }
    void resetMovement(VRKLibrary::TWLJellyObject* jelly) override {
        if (target != nullptr && target != jelly) {
            target->petState = VRKLibrary::TWLJellyObject::kPetPassed;
        }
        target = jelly;
    }
    VRKLibrary::VRKCollisionObject* getCollectorObject() override { return this; }

    bool aura = false;
    bool magnetMode = false;
    VRKLibrary::TWLJellyObject* target = nullptr;
    std::vector<VRKLibrary::VRKBaseObject*> removed;
};

// An effect of the doubles' effect managers: it lives for its duration and
// tells the object it follows when it goes.
class EffectDouble : public VRKLibrary::VRKBaseObject, public VRKLibrary::TWLCourseEffect {
public:
    EffectDouble(int effectType, const engine::GEPoint& at, float lifetime)
        : type(effectType), point(at), duration(lifetime) {}

    void fixedUpdate(float) override {}
    void frameUpdate(float) override {}

    int getEffectType() override { return type; }
    VRKLibrary::VRKBaseObject* getEffectObject() override { return this; }
    void setFollowedObject(VRKLibrary::VRKBaseObject* object) override { followed = object; }
    VRKLibrary::VRKBaseObject* getFollowedObject() override { return followed; }
    void followTarget() override {
        if (followed != nullptr && followed->position) {
            point = followed->position->point;
        }
    }

    int type;
    engine::GEPoint point;
    float duration;
    float age = 0.0f;
    VRKLibrary::VRKBaseObject* followed = nullptr;
};

// The tutorial and the two effect managers: tips asked for, effects made
// (kept until they expire), HUD effects.
class HooksDouble : public VRKLibrary::TWLCourseHooks {
public:
    struct Tip {
        int type;
        int id;
        VRKLibrary::VRKBaseObject* object;
    };
    struct HudEffect {
        int type;
        engine::GEPoint point;
        float duration;
    };

    bool showTutorialTip(int type, int id, int, VRKLibrary::VRKBaseObject* object) override {
        tips.push_back(Tip{type, id, object});
        return tipShown;
    }
    VRKLibrary::TWLCourseEffect* addEffect(int type, const engine::GEPoint& at, float duration) override {
        effects.push_back(std::make_unique<EffectDouble>(type, at, duration));
        madeTypes.push_back(type);
        return effects.back().get();
    }
    void addHudEffect(int type, const engine::GEPoint& at, float duration) override {
        hudEffects.push_back(HudEffect{type, at, duration});
    }

    // Ages the effects; an expired one tells what it follows and goes.
    void step(float dt) {
        for (auto at = effects.begin(); at != effects.end();) {
            EffectDouble& effect = **at;
            effect.age += dt;
            if (effect.age < effect.duration) {
                ++at;
                continue;
            }
            if (effect.followed != nullptr) {
                effect.followed->onObjectRemoved(&effect);
            }
            at = effects.erase(at);
        }
    }
    int countMade(int type) const {
        int found = 0;
        for (int made : madeTypes) {
            found += made == type ? 1 : 0;
        }
        return found;
    }

    bool tipShown = false;
    std::vector<Tip> tips;
    std::vector<std::unique_ptr<EffectDouble>> effects;
    std::vector<int> madeTypes;
    std::vector<HudEffect> hudEffects;
};

}  // namespace coursetest
