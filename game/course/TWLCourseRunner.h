#pragma once

namespace VRKLibrary {

class PlatformRailMover;
class TWLGetJellyProtocol;
class TWLPlatform;
class VRKCollisionObject;
class VRKStateMain;

// The runner as the course reads it and reports to it: the platforms test it
// for hits, the rail mover carries it and the jellies are collected by it.
// The runner implements it; the course never sees the runner's own class.
class TWLCourseRunner {
public:
    // Ids of the runner's states that the course tells apart or asks for.
    static constexpr int kStateSlide = 3;
    static constexpr int kStateHookRun = 7;
    static constexpr int kStateHooknFall = 8;
    static constexpr int kStateCrash = 10;
    static constexpr int kStateRevive = 11;

    // What an obstacle shows after the runner reported a strike.
    static constexpr int kReactionNone = 0;
    static constexpr int kReactionHide = 1;
    static constexpr int kReactionKnocked = 2;
    static constexpr int kReactionFlung = 3;

    virtual ~TWLCourseRunner() = default;

    // The runner's object: its position record and collision box.
    virtual VRKCollisionObject* getRunnerObject() = 0;
    // The runner as a collector of jellies.
    virtual TWLGetJellyProtocol* getJellyCollector() = 0;
    // Units per second.
    virtual float getForwardSpeed() = 0;
    // Its current state and the queue of states waiting.
    virtual VRKStateMain* getStateMachine() = 0;
    // Asks its state machine for the state of that id (kStateHookRun, kStateHooknFall).
    virtual void requestState(int stateId) = 0;

    // On while it cannot be hurt, such as the time after a crash.
    virtual bool isImmortal() = 0;
    virtual bool isInvincibleBoost() = 0;
    virtual bool isGigantic() = 0;
    // The run's magnet radius ability is above 0.
    virtual bool hasMagnet() = 0;
    // Between the bear-bean buff's start and end.
    virtual bool isBearBeanActive() = 0;

    // The hook it rides, or null; the rail mover sets it when it catches the runner.
    virtual PlatformRailMover* getRiddenMover() = 0;
    virtual void setRiddenMover(PlatformRailMover* mover) = 0;

    // Resolves an obstacle strike and answers the reaction the obstacle shows
    // (kReactionNone, kReactionKnocked, kReactionFlung); the runner changes
    // its own state and counters.
    virtual int hitObstacle(TWLPlatform* platform, bool bypass) = 0;
};

}  // namespace VRKLibrary
