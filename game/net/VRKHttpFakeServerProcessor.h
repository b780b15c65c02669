#pragma once

#include "game/net/FakeServerRecord.h"

namespace VRKLibrary {

// Answers the offline fake server's records. Called on the main thread.
class VRKHttpFakeServerProcessor {
public:
    virtual ~VRKHttpFakeServerProcessor() = default;

    // Fills the record's answer, or leaves it empty for a path it does not serve.
    virtual void process(FakeServerRecord* record) = 0;
};

}  // namespace VRKLibrary
