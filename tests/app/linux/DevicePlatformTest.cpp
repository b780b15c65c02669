/*
 * Tests for LinuxDevicePlatform: reading country and language from locale identifiers and
 * environment variables, taking system names from uname, and making, checking and storing a vendor
 * identifier in the standard user defaults under a chosen data home. The last test installs the
 * platform and checks what VRKDeviceInfoManager reports. The tests share process-wide state:
 * environment variables, the user-defaults singleton and the data home. LocaleEnvironment and the
 * VendorIdentifierTest fixture set these and put them back, and the last test clears them by hand
 * at its end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/GameState.h"
#include "tests/support/TestSupport.h"
#include "app/linux/LinuxDevicePlatform.h"
#include "engine/platform/linux/EAGLView.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/VRKDeviceInfo.h"
#include "game/foundation/VRKDeviceInfoManager.h"

using testsupport::TemporaryFolder;

namespace {

// Sets locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    // The four variables read for the locale; all are saved and cleared, so a test starts with
    // none of them set.
    static constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    LocaleEnvironment() {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The optional keeps "unset" apart from "set to empty", so the destructor can unset a
            // variable rather than set it to an empty string.
            m_saved[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    // The last argument 1 overwrites a value already set, which the test needs when it sets LC_ALL
    // a second time.
    void set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

// Drops the trailing newline that uname prints, so "Linux\n" compares equal to "Linux". A failed
// command is recorded as a test failure, and whatever output there is still comes back.
std::string commandOutput(const std::string& command) {
    std::string output;
    EXPECT_TRUE(testsupport::runCommand(command, &output)) << command;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}

// Each case shows a rule the parser must keep. The encoding after '.' and the modifier after '@'
// are dropped and the country is upper-cased, so "pt_br.utf8@euro" gives BR and pt-BR. '-' also
// works as a separator. A four-letter script such as "Hans" is not a country. C, POSIX and empty
// give nothing. A language part of one letter, or one that contains a digit, makes the whole
// identifier invalid.
TEST(DevicePlatformTest, LocaleIdentifiersGiveTheirCountryAndLanguageTag) {
    const struct {
        const char* identifier;
        const char* country;
        const char* language;
    } cases[] = {
        {"en_US.UTF-8", "US", "en-US"},
        {"ko_KR", "KR", "ko-KR"},
        {"pt_br.utf8@euro", "BR", "pt-BR"},
        {"sr_RS@latin", "RS", "sr-RS"},
        {"de", "", "de"},
        {"en-GB", "GB", "en-GB"},
        {"zh-Hans", "", "zh"},
        {"fil_PH", "PH", "fil-PH"},
        {"C", "", ""},
        {"C.UTF-8", "", ""},
        {"POSIX", "", ""},
        {"", "", ""},
        {"1x_US", "", ""},
        {"e_US", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(LinuxDevicePlatform::countryOfLocale(c.identifier), c.country);
        EXPECT_EQ(LinuxDevicePlatform::languageTagOfLocale(c.identifier), c.language);
    }
}

TEST(DevicePlatformTest, TheEnvironmentDecidesCountryAndLanguages) {
    LocaleEnvironment environment;
    // A single device is queried after each setenv, so these checks pass only if the device reads
    // the environment on every call rather than once when it is built.
    LinuxDevicePlatform device;
    // Nothing set: the C locale, which speaks English and names no country.
    EXPECT_EQ(device.countryCode(), "");
    EXPECT_EQ(device.preferredLanguages(), std::vector<std::string>{"en"});

    environment.set("LANG", "ko_KR.UTF-8");
    EXPECT_EQ(device.countryCode(), "KR");
    EXPECT_EQ(device.preferredLanguages(), std::vector<std::string>{"ko-KR"});

    // LC_MESSAGES overrides LANG and LC_ALL overrides both: KR, then CA, then AT.
    environment.set("LC_MESSAGES", "fr_CA.UTF-8");
    EXPECT_EQ(device.countryCode(), "CA");
    environment.set("LC_ALL", "de_AT.UTF-8");
    EXPECT_EQ(device.countryCode(), "AT");

    // LANGUAGE lists the favourites; the messages locale comes after them.
    environment.set("LANGUAGE", "en_GB:en::C");
    // The empty entry and C in "en_GB:en::C" are skipped, and the messages locale, here de-AT from
    // LC_ALL, is added last.
    EXPECT_EQ(device.preferredLanguages(), (std::vector<std::string>{"en-GB", "en", "de-AT"}));
    EXPECT_EQ(device.countryCode(), "AT");

    // A C locale over everything still leaves the region of LANG.
    environment.set("LC_ALL", "C");
    // LC_MESSAGES still holds fr_CA, yet KR is expected: a C LC_ALL skips the messages locale too
    // and falls back to LANG.
    EXPECT_EQ(device.countryCode(), "KR");
    environment.set("LANG", "C.UTF-8");
    EXPECT_EQ(device.countryCode(), "");
}

TEST(DevicePlatformTest, SystemNamesComeFromUname) {
    LinuxDevicePlatform device;
    EXPECT_EQ(device.systemName(), commandOutput("uname -s"));
    EXPECT_EQ(device.systemVersion(), commandOutput("uname -r"));
    EXPECT_EQ(device.platformName(), "Linux " + commandOutput("uname -m"));
    EXPECT_EQ(device.deviceModel(), "PC");
}

// A data home of the test's own; the platform user defaults are read from it afresh.
class VendorIdentifierTest : public ::testing::Test {
protected:
    // The data home is changed only through useDataHome, so the user defaults never stay cached
    // from another folder; the empty path in TearDown is what the tests use to go back to the
    // default.
    void SetUp() override { useDataHome(data.path()); }
    void TearDown() override { useDataHome(""); }

    // The process ends and the next one starts with this data home.
    static void useDataHome(const std::string& path) {
        // The reset comes before the switch, so the next standardUserDefaults() call loads from
        // the new data home.
        NSUserDefaults::resetStandardUserDefaults();
        engine::PlatformDirectories::setDataHome(path);
    }
    // What the platform user defaults' file holds under the identifier's key.
    static std::string keptIdentifier() {
        // The reset makes this read come from what is stored rather than from the in-memory copy a
        // device may have just changed.
        NSUserDefaults::resetStandardUserDefaults();
        return NSUserDefaults::standardUserDefaults()->stringForKey(LinuxDevicePlatform::kVendorIdentifierKey);
    }
    static void keep(const std::string& value) {
        NSUserDefaults::standardUserDefaults()->setObject(value, LinuxDevicePlatform::kVendorIdentifierKey);
        // After the reset, the next device reads the value stored as if in a new process.
        NSUserDefaults::resetStandardUserDefaults();
    }

    TemporaryFolder data;
};

TEST_F(VendorIdentifierTest, TheVendorIdentifierIsMadeOnceAndKept) {
    ASSERT_TRUE(data.valid());
    std::string first;
    {
        LinuxDevicePlatform device;
        first = device.vendorIdentifier();
        EXPECT_TRUE(LinuxDevicePlatform::isIdentifier(first)) << first;
        // Version 4, RFC 4122 variant.
        EXPECT_EQ(first[14], '4');
        // Example: in "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", index 14 is '4' and index 19 is '9',
        // one of 8, 9, A and B.
        EXPECT_NE(std::string("89AB").find(first[19]), std::string::npos) << first;
        EXPECT_EQ(device.vendorIdentifier(), first);
        // It stands in for the hardware-derived identifier too.
        EXPECT_EQ(device.componentDeviceIdentifier(), first);
    }
    // Kept in the platform user defaults' own file, nowhere else.
    EXPECT_EQ(keptIdentifier(), first);
    EXPECT_NE(data.read(NSUserDefaults::kFileName).find(LinuxDevicePlatform::kVendorIdentifierKey),
              std::string::npos);
    // A later start reads the same one.
    EXPECT_EQ(LinuxDevicePlatform().vendorIdentifier(), first);

    // Another installation has another identifier.
    TemporaryFolder elsewhere;
    useDataHome(elsewhere.path());
    // A second data home holds no stored identifier, so a new random one is made.
    EXPECT_NE(LinuxDevicePlatform().vendorIdentifier(), first);
}

TEST_F(VendorIdentifierTest, ADamagedIdentifierIsReplacedAndAnUnkeptOneServesTheRun) {
    ASSERT_TRUE(data.valid());
    // Empty, free text, trailing extra text, a wrong separator and lower case are all rejected;
    // each is replaced, and the replacement is stored in its place.
    for (const char* damaged : {"", "not an identifier", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F-EXTRA",
                                "E621E1F8+C36C-495A-93FC-0C247A3E6E5F", "e621e1f8-c36c-495a-93fc-0c247a3e6e5f"}) {
        SCOPED_TRACE(damaged);
        keep(damaged);
        const std::string identifier = LinuxDevicePlatform().vendorIdentifier();
        EXPECT_TRUE(LinuxDevicePlatform::isIdentifier(identifier));
        EXPECT_NE(identifier, damaged);
        EXPECT_EQ(keptIdentifier(), identifier);
    }
    // Kept text with surrounding blanks is still the identifier.
    keep("  E621E1F8-C36C-495A-93FC-0C247A3E6E5F\r\n");
    EXPECT_EQ(LinuxDevicePlatform().vendorIdentifier(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

    // A data home that cannot be made: the identifier is not kept but stays the same all run.
    const std::string blocker = data.write("blocker", "a file where a folder would be");
    useDataHome(blocker + "/data");
    LinuxDevicePlatform unkept;
    const std::string identifier = unkept.vendorIdentifier();
    EXPECT_TRUE(LinuxDevicePlatform::isIdentifier(identifier));
    EXPECT_EQ(unkept.vendorIdentifier(), identifier);
    EXPECT_EQ(keptIdentifier(), "");
}

TEST(DevicePlatformTest, RandomIdentifiersDoNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(LinuxDevicePlatform::makeRandomIdentifier());
    }
    // 200 calls give 200 distinct strings, so no value repeated within this run.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(DevicePlatformTest, TheGameSeesTheDeviceThroughTheInstalledPlatform) {
    TemporaryFolder data;
    ASSERT_TRUE(data.valid());
    NSUserDefaults::resetStandardUserDefaults();
    engine::PlatformDirectories::setDataHome(data.path());
    LinuxDevicePlatform device;
    // forgetSingletons makes getInstance build a new manager that uses this device instead of one
    // left over from an earlier test.
    VRKLibrary::VRKDevicePlatform::install(&device);
    testsupport::forgetSingletons<VRKLibrary::VRKDeviceInfoManager>();

    {
        // The headless view stands for the main screen.
        auto view = engine::EAGLView::viewWithFrame(engine::GERect(0, 0, 480, 320), engine::kEAGLColorFormatRGBA8,
                                                    GL_DEPTH_COMPONENT16);
        ASSERT_NE(view, nullptr);
        // The scale is set before the manager is queried, so 2.0 is expected rather than the
        // view's starting value.
        view->setScreenScale(2.0f);
        VRKLibrary::VRKDeviceInfoManager* info = VRKLibrary::VRKDeviceInfoManager::getInstance();
        EXPECT_EQ(info->getScreenWidth(), 480);
        EXPECT_EQ(info->getScreenHeight(), 320);
        EXPECT_FLOAT_EQ(info->getScreenScale(), 2.0f);
        // The description has the form "PC-<kernel name>-<kernel release>", for example
        // "PC-Linux-6.1.0".
        EXPECT_EQ(info->getDeviceDescription(), "PC-" + commandOutput("uname -s") + "-" + commandOutput("uname -r"));
        // Kept beside the user defaults, and the same for both identifiers.
        EXPECT_EQ(info->getVendorIdentifier(), info->getDeviceIdentifier());
        NSUserDefaults::resetStandardUserDefaults();
        EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(LinuxDevicePlatform::kVendorIdentifierKey),
                  info->getVendorIdentifier());

        VRKLibrary::setMultipleTouchEnabled(true);
        EXPECT_TRUE(view->isMultipleTouchEnabled());
        VRKLibrary::setMultipleTouchEnabled(false);
        EXPECT_FALSE(view->isMultipleTouchEnabled());
    }
    // No view, no main screen.
    if (engine::EAGLView::sharedEGLView() == nullptr) {
        EXPECT_EQ(VRKLibrary::getScreenWidth(), 0);
    }

    // Cleanup reverses the setup so later tests get no installed platform, no stored manager and
    // the default data home.
    testsupport::forgetSingletons<VRKLibrary::VRKDeviceInfoManager>();
    VRKLibrary::VRKDevicePlatform::install(nullptr);
    NSUserDefaults::resetStandardUserDefaults();
    engine::PlatformDirectories::setDataHome("");
}

}  // namespace
