#pragma once

#include "engine/core/GEObject.h"

namespace engine {
class GEScene;
}

namespace VRKLibrary {

// Calls a function at every frame once the screen has been built into a
// scene shown after the call was scheduled, until the function answers that
// it is done: what only a built screen can take (a tip over the run) is
// handed to it as soon as it is ready for it, and nothing once it has left
// again. The scheduler holds the call until then.
class ScreenEntryCall : public engine::GEObject {
public:
    // True when done.
    using Call = bool (*)(int screenId);

    static void schedule(int screenId, Call call);

    ~ScreenEntryCall() override;

private:
    ScreenEntryCall(int screenId, Call call);

    void check(float dt);

    int m_screenId;
    Call m_call;
    // The scene shown when the call was scheduled (held, so that no later
    // scene can be taken for it): the screen in it is not the one to be built.
    engine::GEScene* m_sceneBefore = nullptr;
    bool m_wasUp = false;
};

}  // namespace VRKLibrary
