#pragma once

#include <string>

namespace testsupport {

// A test program's own home: HOME and the XDG folders point into a fresh
// scratch folder, and nothing the user's environment says about the game, its
// data, SDL, the GL driver or the language reaches a test or a process it
// starts. A program started by a test program keeps its parent's home and
// whatever the parent set for it.
class ScratchHome {
public:
    // Makes the folder and rewrites this process's environment; false, with
    // the reason on standard error, when the folder cannot be made.
    static bool enter();
    // The scratch folder (HOME lies inside it); empty before enter().
    static const std::string& path();

    // Names a parent test program gives its children.
    static constexpr const char* kScratchVariable = "GE_TEST_SCRATCH";

private:
    static void scrubEnvironment();
    static void removeAtExit();
};

}  // namespace testsupport
