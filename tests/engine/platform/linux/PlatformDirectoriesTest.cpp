/*
 * Checks the order in which PlatformDirectories picks its data home and resource root: setter,
 * then environment variable, then the XDG default or the build default. It also checks how
 * trailing slashes and relative paths are normalised. ScopedVariable sets up each environment
 * state and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/PlatformDirectories.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testsupport::TemporaryFolder;

namespace {

// Sets or clears an environment variable for one test and puts it back after.
class ScopedVariable {
public:
    // The old value is copied into m_old before setenv or unsetenv changes it, so the destructor
    // can restore it, or unset the variable if it had none.
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals and the
    // class's constants do.
    const char* m_name;
    std::optional<std::string> m_old;
};

class PlatformDirectoriesTest : public ::testing::Test {
protected:
    // Runs after each test, including one stopped by a failed assertion.
    void TearDown() override { testsupport::forgetFilesAndStores(); }
    TemporaryFolder folder;
};

TEST_F(PlatformDirectoriesTest, DataHomeComesFromSetterThenVariableThenXdgThenHome) {
    ScopedVariable home("HOME", (folder / "home").c_str());
    ScopedVariable xdg("XDG_DATA_HOME", nullptr);
    ScopedVariable runner(PlatformDirectories::kDataDirVariable, nullptr);
    // With HOME set and both variables cleared, the default is HOME/.local/share/runner.
    EXPECT_EQ(PlatformDirectories::dataHome(), folder / "home/.local/share/runner");

    {
        ScopedVariable relative("XDG_DATA_HOME", "relative/ignored");
        // A relative XDG_DATA_HOME is ignored, and the HOME default is used.
        EXPECT_EQ(PlatformDirectories::dataHome(), folder / "home/.local/share/runner");
    }
    ScopedVariable absoluteXdg("XDG_DATA_HOME", (folder / "xdg/").c_str());
    // The trailing slash of "xdg/" does not double up before "runner" is appended.
    EXPECT_EQ(PlatformDirectories::dataHome(), folder / "xdg/runner");

    ScopedVariable fromVariable(PlatformDirectories::kDataDirVariable, (folder / "env").c_str());
    // The engine's variable is used as given, with no "runner" appended, and it wins over
    // XDG_DATA_HOME.
    EXPECT_EQ(PlatformDirectories::dataHome(), folder / "env");

    PlatformDirectories::setDataHome(folder / "set/");
    // The setter wins over the variable, and its trailing slash is dropped; writablePath puts it
    // back, and documentsDirectory is created on demand.
    EXPECT_EQ(PlatformDirectories::dataHome(), folder / "set");
    EXPECT_EQ(PlatformDirectories::documentsDirectory(), folder / "set/Documents");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "set/Documents"));
    EXPECT_EQ(PlatformDirectories::writablePath(), folder / "set/");

    PlatformDirectories::setDataHome("");
    // An empty string clears the setter, so the variable applies again.
    EXPECT_EQ(PlatformDirectories::dataHome(), folder / "env");
}

TEST_F(PlatformDirectoriesTest, ResourceRootComesFromSetterThenVariableThenTheBuild) {
    ScopedVariable unset(PlatformDirectories::kResourcesVariable, nullptr);
    EXPECT_EQ(PlatformDirectories::resourceRoot(), std::string(GE_RESOURCE_ROOT));

    ScopedVariable fromVariable(PlatformDirectories::kResourcesVariable, (folder / "env/").c_str());
    // The variable's trailing slash is dropped, as with the data home.
    EXPECT_EQ(PlatformDirectories::resourceRoot(), folder / "env");

    PlatformDirectories::setResourceRoot(folder / "set");
    EXPECT_EQ(PlatformDirectories::resourceRoot(), folder / "set");
}

TEST_F(PlatformDirectoriesTest, RelativeFoldersBecomeAbsolute) {
    PlatformDirectories::setResourceRoot("some/res");
    const std::string root = PlatformDirectories::resourceRoot();
    EXPECT_EQ(root.front(), '/');
    // A relative root is resolved against the current working directory.
    EXPECT_EQ(root, (std::filesystem::current_path() / "some/res").string());
}

}  // namespace
