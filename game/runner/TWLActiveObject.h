#pragma once

#include <set>
#include <string>

#include "game/foundation/VRKCollisionObject.h"
#include "game/foundation/VRKStateMain.h"

namespace VRKLibrary {

class VRKGESprite;

// A collidable game object with its own state machine and an animated
// sprite: the runner and the pet. Its states choose what it shows by
// animation codes, which the concrete object turns into animation names:
// the current code, a code to play once when the current animation ends,
// and a code to play again and again whenever nothing else is due.
class TWLActiveObject : public VRKCollisionObject, public VRKStateMain {
public:
    static constexpr int kNoAnimation = -1;

    explicit TWLActiveObject(int objectId);
    ~TWLActiveObject() override;

    // One fixed step: at most one waiting state change, the current state's
    // step, one frame of the sprite, then any animation that is due.
    void fixedUpdate(float dt) override;

    // The names of the three codes.
    virtual std::string getCurrentAnimationName() = 0;
    virtual std::string getQueuedOnceAnimationName() = 0;
    virtual std::string getQueuedLoopAnimationName() = 0;

    // Shows the code's animation from its first frame now, once.
    void playAnimationAtOnce(int code);
    // Null until the concrete object gives it one.
    VRKGESprite* getSprite() const;

    // The equipment seq of the character or pet.
    int seq = 0;
    int currentAnimationCode = kNoAnimation;
    int queuedOnceAnimationCode = kNoAnimation;
    int queuedLoopAnimationCode = kNoAnimation;

protected:
    // Plays the named animation from frame 0, once. A name that is not loaded
    // keeps the picture that is showing (reported once per name).
    void playNamed(const std::string& name);

private:
    std::set<std::string> m_reportedMissing;
};

}  // namespace VRKLibrary
