#pragma once

#include <string>

namespace testsupport {

// A test program's own home: HOME and the XDG folders point into a fresh
// scratch folder that goes when the program ends, and nothing the user's
// environment says about the game, its data, SDL, the GL driver, the fonts
// or the language reaches a test or a program it starts
// (tests/support/test_environment.txt lists what is cleared and set). A test
// program started by a test program shares its parent's scratch folder and
// whatever the parent set for it.
class ScratchHome {
public:
    // Makes the folder and rewrites this process's environment; false, with
    // the reason on standard error, when the folder cannot be made.
    static bool enter();
    // The scratch folder (HOME lies inside it); empty before enter().
    static const std::string& path();
    // Where a test makes its folders: inside the scratch folder, so they go
    // with it, also when a test program started by another is killed before
    // it could remove them. The system's temporary folder before enter().
    static std::string temporaryFolder();

    // Names the scratch folder a test program hands down to the programs it starts.
    static constexpr const char* kScratchVariable = "GE_TEST_SCRATCH";

private:
    static bool handedDown(const std::string& folder);
    static bool applyEnvironmentList();
    static void removeAtExit();
    static void removeOnSignal(int signalNumber);
};

}  // namespace testsupport
