#include <gtest/gtest.h>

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

// Set by a test for the copy of this program it starts, where it writes the
// environment it sees; not a variable the scratch home clears.
constexpr char kReportVariable[] = "SCRATCH_HOME_TEST_REPORT";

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
