#pragma once

namespace VRKLibrary {

// What the run's screens need of the screens above them: the tutorial and
// the result sequence. The screens' subsystem registers an implementation
// with TWLRunSceneServices; until then the tutorial is off. The result
// sequence is the result show manager's.
class TWLRunSceneHooks {
public:
    virtual ~TWLRunSceneHooks() = default;

    // The player's tutorial setting: on, the tutorial screen (15) comes over a run.
    virtual bool isTutorialOn();
    // The tutorial touch screen (16) is showing; the end of a run waits for it.
    virtual bool isTutorialTouchShowing();
    // A tutorial tip for the course (type, id, flag); true when one is shown.
    virtual bool showTutorialTip(int type, int id, int flag);
    // Starts the walk through the result screens after a run.
    virtual void resetResultSequence();
    // The next result screen's id, or the lobby's when none is due.
    virtual int nextResultScreenId();
};

}  // namespace VRKLibrary
