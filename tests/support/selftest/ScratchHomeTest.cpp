#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ScratchHome.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::ScratchHome;
using testsupport::TemporaryFolder;

// Set by a test for the copy of this program it starts; none is a variable
// the scratch home clears. How the copy ends, and where it writes the
// environment it sees.
constexpr char kEndVariable[] = "SCRATCH_HOME_TEST_END";
constexpr char kReportVariable[] = "SCRATCH_HOME_TEST_REPORT";
constexpr char kKilledVariable[] = "SCRATCH_HOME_TEST_KILLED";

std::string setting(const char* name, const std::string& value) { return std::string(name) + "=" + value; }

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A report of ReportsItsEnvironment, by name.
std::map<std::string, std::string> readReport(const std::string& path) {
    std::map<std::string, std::string> environment;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            environment[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return environment;
}

struct Ending {
    const char* how;
    int signalNumber;  // 0: it exits with 0
};

// However a test program ends, nothing of it is left in the temporary
// folder: its scratch folder goes, and with it the folders it and the test
// programs it started made, also those of one it killed.
TEST(ScratchHomeTest, ATestProgramLeavesNothingInTheTemporaryFolder) {
    const Ending endings[] = {
        {"returns", 0},
        {"aborts", SIGABRT},
        {"is asked to end", SIGTERM},
        {"kills a program it started", 0},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.how);
        TemporaryFolder temporary;
        ASSERT_TRUE(temporary.valid());
        // As CTest starts a test program: no scratch folder handed down.
        const int status =
            testsupport::runThisBinary("ScratchHomeTest.EndsAsAsked", {setting(kEndVariable, ending.how),
                                                                        setting("TMPDIR", temporary.path()),
                                                                        setting(ScratchHome::kScratchVariable, "")});
        if (ending.signalNumber == 0) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.signalNumber) << status;
        }
        EXPECT_EQ(namesIn(temporary.path()), std::vector<std::string>{});
    }
}

// Run by the test above in a program of its own; anywhere else it skips.
TEST(ScratchHomeTest, EndsAsAsked) {
    const char* how = std::getenv(kEndVariable);
    if (how == nullptr) {
        GTEST_SKIP() << "only as the child of ATestProgramLeavesNothingInTheTemporaryFolder";
    }
    // Something in the home and in a folder of its own, as tests leave them.
    testsupport::writeBytes(std::string(std::getenv("HOME")) + "/.local/share/runner/settings.ini", {'x'});
    TemporaryFolder folder;
    folder.write("file", "x");
    const std::string way = how;
    if (way == "aborts") {
        // No core file for an abort on purpose.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        std::abort();
    }
    if (way == "is asked to end") {
        raise(SIGTERM);
    }
    if (way == "kills a program it started") {
        const int status = testsupport::runThisBinary("ScratchHomeTest.IsKilled", {setting(kKilledVariable, "1")});
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
}

// Run by the test above; anywhere else it skips.
TEST(ScratchHomeTest, IsKilled) {
    if (std::getenv(kKilledVariable) == nullptr) {
        GTEST_SKIP() << "only as the child of EndsAsAsked";
    }
    // A folder of its own, as a fixture makes one, that it never gets to remove.
    TemporaryFolder folder;
    folder.write("file", "x");
    raise(SIGKILL);
}

// Only a test program's own children share its scratch folder and the
// settings it gave them; a folder named by anyone else leaves a program to
// make its own and clear the environment.
TEST(ScratchHomeTest, OnlyTheChildrenOfATestProgramShareItsScratchFolder) {
    TemporaryFolder named;
    TemporaryFolder reports;
    ASSERT_TRUE(named.valid() && reports.valid());
    struct Case {
        const char* what;
        std::string folder;
        std::string owner;  // the owner file written into the folder, if any
        bool shared;
    };
    const Case cases[] = {
        {"this program's, to its child", ScratchHome::path(), "", true},
        {"a folder no test program made", named.path(), "", false},
        {"a folder whose owner is gone, its id given to this program",
         named.path(), std::to_string(getpid()) + " 1\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.owner.empty()) {
            named.write("owner", c.owner);
        }
        const std::string report = reports.file(std::to_string(&c - cases));
        const int status = testsupport::runThisBinary(
            "ScratchHomeTest.ReportsItsEnvironment",
            {setting(kReportVariable, report), setting(ScratchHome::kScratchVariable, c.folder),
             setting("RUNNER_EDITION", "from-the-parent")});
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        std::map<std::string, std::string> seen = readReport(report);
        if (c.shared) {
            EXPECT_EQ(seen[ScratchHome::kScratchVariable], c.folder);
            EXPECT_EQ(seen["RUNNER_EDITION"], "from-the-parent");
        } else {
            EXPECT_NE(seen[ScratchHome::kScratchVariable], c.folder);
            EXPECT_EQ(seen.count("RUNNER_EDITION"), 0u);
            EXPECT_EQ(namesIn(c.folder), c.owner.empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{"owner"});
        }
    }
}

// Writes the environment this program sees, a NAME=value a line, where its
// starter asks: the test above, and tests/tools/check_test_isolation.py.
TEST(ScratchHomeTest, ReportsItsEnvironment) {
    const char* report = std::getenv(kReportVariable);
    if (report == nullptr) {
        GTEST_SKIP() << "only when a report is asked for";
    }
    std::ofstream out(report);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        out << *entry << '\n';
    }
}

}  // namespace
