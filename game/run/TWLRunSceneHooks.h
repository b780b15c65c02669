#pragma once

namespace VRKLibrary {

// What the run's screens ask about the tutorial and the result sequence. The
// defaults answer from the tutorial manager, the tutorial touch screen (16)
// and the result show manager; tests register their own with
// TWLRunSceneServices.
class TWLRunSceneHooks {
public:

    virtual ~TWLRunSceneHooks() = default;

    // The player's tutorial setting: on, the tutorial screen (15) comes over a run.
    virtual bool isTutorialOn();
    // The tutorial touch screen (16) is showing; the end of a run waits for it.
    virtual bool isTutorialTouchShowing();
    // Starts the walk through the result screens after a run.
    virtual void resetResultSequence();
    // The next result screen's id, or the lobby's when none is due.
    virtual int nextResultScreenId();
};

}  // namespace VRKLibrary
