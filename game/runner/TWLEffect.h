#pragma once

#include <memory>
#include <string>

#include "engine/core/GEPoint.h"
#include "game/course/TWLCourseEffect.h"
#include "game/foundation/VRKBaseObject.h"

namespace engine {
class GENode;
}

namespace VRKLibrary {

class TWLAdditiveEffect;
class VRKGESprite;

// A short-lived picture of the run, the HUD or the result page. An effect
// manager builds it by type, starts it, steps it and deletes it once it has
// finished: its lifetime ran out, its owner ended it, or the manager removed
// it. It may fade while it lives and may keep to the position of a node or of
// another object; that object hears when the effect goes.
class TWLEffect : public VRKBaseObject, public TWLCourseEffect {
public:
    static constexpr int kObjectId = 7;
    static constexpr int kParticleObjectId = 8;
    static constexpr float kEndless = -1.0f;

    explicit TWLEffect(int objectId = kObjectId);
    // Tells the followed object first, so an owner holding the effect forgets it.
    ~TWLEffect() override;

    // Called once by the manager: a duration of kEndless never runs out.
    void start(const engine::GEPoint& position, float duration);
    // Only a change counts; becoming finished with notify runs onFinish.
    void setFinished(bool finished, bool notify);
    bool isFinished() const { return finished; }

    // The sprite's animation, the lifetime and the fade.
    void fixedUpdate(float dt) override;
    // Keeps to the followed position while following is on.
    void frameUpdate(float dt) override;
    void onObjectRemoved(VRKBaseObject* object) override;

    virtual void setPosition(const engine::GEPoint& position);
    virtual void setup();
    virtual void reservedHook1(float duration);
    virtual void reservedHook2();
    // The lifetime ran out, or an owner ended the effect with notify.
    virtual void onFinish();
    // Places the picture at the followed node, else the followed object, plus the offset.
    virtual void followTarget(float dt);

    // The effect as the course holds it.
    VRKBaseObject* getEffectObject() override { return this; }
    // Follows the object from now on (the followed node no longer counts);
    // null lets go: the effect stays where it is and tells nobody when it goes.
    void setFollowedObject(VRKBaseObject* object, const engine::GEPoint& offset);
    void setFollowedObject(VRKBaseObject* object) override;
    VRKBaseObject* getFollowedObject() override { return followedObject; }
    int getEffectType() override { return typeId; }
    void followTarget() override;

    // The sprite the effect was made with; null once a particle system took its place.
    VRKGESprite* getSprite() const;
    // Owned from now on.
    void setFade(std::unique_ptr<TWLAdditiveEffect> newFade);

    std::unique_ptr<TWLAdditiveEffect> fade;
    bool finished = false;
    bool endless = false;
    float elapsed = 0.0f;
    float duration = 0.0f;
    int typeId = 0;
    // Neither is retained.
    engine::GENode* followedNode = nullptr;
    VRKBaseObject* followedObject = nullptr;
    bool following = false;
    engine::GEPoint offset;

protected:
    // The named frame of the loaded sheets, or the named loaded animation;
    // a name that is not loaded is logged and the picture stays blank.
    void showFrame(const std::string& frameName);
    void playAnimation(const std::string& animationName, bool loop);
    // A fade over the effect's duration.
    void fadeOverDuration();
    void setOpacity(unsigned char opacity);
};

}  // namespace VRKLibrary
