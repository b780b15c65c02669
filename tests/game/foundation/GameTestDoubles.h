#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/foundation/VRKBaseManager.h"
#include "game/foundation/VRKCollisionObject.h"
#include "game/foundation/VRKState.h"
#include "game/foundation/VRKStateMain.h"

namespace gametest {

using Log = std::vector<std::string>;

// A state that writes what it is told into a shared log: "enter A",
// "exit A", "execute A 0.5", "requested A".
class RecordingState : public VRKLibrary::VRKState {
public:
    RecordingState(std::string name, int stateId, Log* log) : VRKState(stateId), m_name(std::move(name)), m_log(log) {}

    void enter(VRKLibrary::VRKStateMain*) override { m_log->push_back("enter " + m_name); }
    void exit(VRKLibrary::VRKStateMain*) override { m_log->push_back("exit " + m_name); }
    void execute(VRKLibrary::VRKStateMain*, float dt) override {
        m_log->push_back("execute " + m_name + " " + std::to_string(dt).substr(0, 6));
    }
    void onRequested(VRKLibrary::VRKStateMain*) override { m_log->push_back("requested " + m_name); }

private:
    std::string m_name;
    Log* m_log;
};

// A game object that logs its steps and its destruction: "fixed B 0.0166", "frame B", "dead B".
class RecordingObject : public VRKLibrary::VRKCollisionObject {
public:
    RecordingObject(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}
    ~RecordingObject() override { m_log->push_back("dead " + m_name); }

    void fixedUpdate(float dt) override { m_log->push_back("fixed " + m_name + " " + std::to_string(dt).substr(0, 6)); }
    void frameUpdate(float) override { m_log->push_back("frame " + m_name); }

private:
    std::string m_name;
    Log* m_log;
};

// Stands in for the runner until it exists: the collision object with a
// position record that cameras follow and platforms and jellies test against.
class RunnerDouble : public VRKLibrary::VRKCollisionObject {
public:
    RunnerDouble(float x, float y, float width, float height) {
        collidable = true;
        position = std::make_unique<VRKLibrary::VRKBasePosition>();
        position->point = engine::GEPoint(x, y);
        position->collisionBox = engine::GERect(-width / 2, 0, width, height);
    }
    // Moves as the runner does each step: forward at its speed.
    void fixedUpdate(float dt) override { position->point.x += speed * dt; }
    void frameUpdate(float) override {}

    float speed = 0.0f;
};

// A manager of recording objects.
class RecordingManager : public VRKLibrary::VRKBaseManager {
public:
    explicit RecordingManager(Log* log) : m_log(log) {}
    ~RecordingManager() override { m_log->push_back("dead manager"); }

private:
    Log* m_log;
};

}  // namespace gametest
