#pragma once

#include <memory>

#include "game/foundation/VRKBasePosition.h"
#include "game/foundation/VRKObject.h"

namespace VRKLibrary {

// An object with a position record, which the concrete object creates.
class VRKBaseObject : public VRKObject {
public:
    explicit VRKBaseObject(int objectId = 0);
    // The position record goes before the node is released.
    ~VRKBaseObject() override;

    // Another object is going away: drop any reference kept to it. Nothing by default.
    virtual void onObjectRemoved(VRKBaseObject* other);

    // Null until the concrete object creates it.
    std::unique_ptr<VRKBasePosition> position;
};

}  // namespace VRKLibrary
