#pragma once

#include <list>

#include "game/foundation/VRKObject.h"

namespace VRKLibrary {

// An object that owns a list of objects and destroys them with itself; base
// of the game-object managers, which step their objects in fixedUpdate and
// frameUpdate.
class VRKBaseManager : public VRKObject {
public:
    VRKBaseManager();
    // Destroys every object of the list.
    ~VRKBaseManager() override;

    void fixedUpdate(float dt) override;
    void frameUpdate(float dt) override;

    // Destroys every object of the list (null entries are skipped) and empties it.
    virtual void removeAllObjects();
    // The order of a sorted manager's list; 0 by default.
    virtual int compare(VRKObject* a, VRKObject* b);

    // Owned: destroyed by removeAllObjects and the destructor.
    std::list<VRKObject*> objects;
    // Set by a manager that keeps objects in compare order as it inserts.
    bool sorted = false;
};

}  // namespace VRKLibrary
