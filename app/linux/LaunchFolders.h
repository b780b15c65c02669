#pragma once

#include <string>

// The folders a launch needs, checked before any window opens, so that a
// player whose folder is wrong hears it once, in words, instead of meeting
// empty screens or progress that is silently lost.
class LaunchFolders {
public:
    // Why saved data cannot be kept in the folder; empty when it can. The
    // folder is made when missing, and a file is written and removed in it,
    // since only a write tells whether the folder takes one.
    static std::string dataHomeProblem(const std::string& folder);

    // The folder of a resource root where every lookup ends.
    static constexpr const char* kLastResourceFolder = "default";

    // Why the game cannot start from the resource root; empty when it is a
    // folder the build made (it holds the last resource folder).
    static std::string resourceRootProblem(const std::string& folder);
};
