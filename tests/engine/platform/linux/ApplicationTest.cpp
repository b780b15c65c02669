/*
 * Tests how GEApplication maps locales from environment variables to a language. It also tests its
 * registration as the shared application, and how run and setAnimationInterval drive the shared
 * GEDirectorCaller and the main display run loop. EnvironmentOverride limits environment changes
 * to a block. The fixture destroys the director caller after each test because its state outlives
 * the application.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/platform/GEApplication.h"
#include "engine/platform/linux/CADisplayLink.h"
#include "engine/platform/linux/GEDirectorCaller.h"

using namespace engine;

namespace {

// An application whose launch answer a test chooses.
class ScriptedApplication : public GEApplication {
public:
    explicit ScriptedApplication(bool launchSucceeds) : m_launchSucceeds(launchSucceeds) {}
    // Counts calls so a test can check that run launched exactly once, whatever the answer.
    bool applicationDidFinishLaunching() override {
        ++launches;
        return m_launchSucceeds;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int launches = 0;

private:
    bool m_launchSucceeds;
};

// Sets environment variables for one test and puts the old values back.
class EnvironmentOverride {
public:
    explicit EnvironmentOverride(const std::vector<std::pair<std::string, const char*>>& values) {
        for (const auto& [name, value] : values) {
            const char* old = getenv(name.c_str());
            // Records whether the variable existed, apart from its value, so that an unset
            // variable is unset again rather than set to an empty string.
            m_saved.push_back({name, old != nullptr, old != nullptr ? old : ""});
            // A null value means the variable is removed for the block.
            if (value != nullptr) {
                setenv(name.c_str(), value, 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    ~EnvironmentOverride() {
        for (const Saved& saved : m_saved) {
            if (saved.wasSet) {
                setenv(saved.name.c_str(), saved.value.c_str(), 1);
            } else {
                unsetenv(saved.name.c_str());
            }
        }
    }

private:
    struct Saved {
        std::string name;
        bool wasSet;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override { GEDirectorCaller::destroy(); }
};

TEST_F(ApplicationTest, LanguageOfLocaleComparesTheLanguageComponentOnly) {
    struct Case {
        const char* locale;
        LanguageType expected;
    };
    // Only the part before a separator such as _, -, . or @ counts, without regard to case. ZH_tw
    // is Chinese, while zhx_CN, e, C, the empty string and the unsupported pt all fall back to
    // English.
    const Case cases[] = {
        {"pt_BR", kLanguageEnglish},       {"pt-BR.UTF-8", kLanguageEnglish}, {"zh-Hans", kLanguageChinese},
        {"zh_CN.UTF-8", kLanguageChinese}, {"ZH_tw", kLanguageChinese},       {"en_GB", kLanguageEnglish},
        {"fr_FR.UTF-8", kLanguageFrench},  {"it", kLanguageItalian},          {"de_DE@euro", kLanguageGerman},
        {"es-419", kLanguageSpanish},      {"ru_RU", kLanguageRussian},       {"C", kLanguageEnglish},
        {"", kLanguageEnglish},            {"zhx_CN", kLanguageEnglish},      {"e", kLanguageEnglish},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GEApplication::languageOfLocale(c.locale), c.expected) << c.locale;
    }
}

TEST_F(ApplicationTest, PreferredLanguageTakesTheFirstSetVariableInPriorityOrder) {
    ScriptedApplication application(true);
    {
        // LANGUAGE wins over LC_ALL and LANG, and only its first colon-separated entry, de, is
        // used.
        EnvironmentOverride env({{"LANGUAGE", "de:fr"}, {"LC_ALL", "ru_RU"}, {"LANG", "it_IT"}});
        EXPECT_EQ(GEApplication::preferredLocaleIdentifier(), "de");
        EXPECT_EQ(application.getCurrentLanguage(), kLanguageGerman);
    }
    {
        // An empty LANGUAGE counts as unset and an unset LC_ALL is skipped, so LC_MESSAGES decides
        // before LANG.
        EnvironmentOverride env({{"LANGUAGE", ""}, {"LC_ALL", nullptr}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "it_IT"}});
        EXPECT_EQ(application.getCurrentLanguage(), kLanguageRussian);
    }
    {
        EnvironmentOverride env({{"LANGUAGE", nullptr}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}});
        // With none of the four set, the identifier is empty, which maps to English.
        EXPECT_EQ(GEApplication::preferredLocaleIdentifier(), "");
        EXPECT_EQ(application.getCurrentLanguage(), kLanguageEnglish);
    }
    EXPECT_EQ(application.getTargetPlatform(), kTargetIphone);
}

TEST_F(ApplicationTest, TheInstanceIsTheSharedApplicationWhileItLives) {
    // Nothing is registered before an application is built, and its destructor removes it again.
    EXPECT_EQ(GEApplication::sharedApplication(), nullptr);
    {
        ScriptedApplication application(true);
        EXPECT_EQ(GEApplication::sharedApplication(), &application);
    }
    EXPECT_EQ(GEApplication::sharedApplication(), nullptr);
}

TEST_F(ApplicationTest, RunStartsTheFrameLoopOnlyAfterASuccessfulLaunch) {
    for (bool launchSucceeds : {false, true}) {
        // Clears the caller left by the previous pass so that its display link does not carry
        // over.
        GEDirectorCaller::destroy();
        ScriptedApplication application(launchSucceeds);
        // run answers 0 whether or not the launch succeeded. Only a successful launch adds one
        // link to the main run loop and gives the caller a display link.
        EXPECT_EQ(application.run(), 0);
        EXPECT_EQ(application.launches, 1);
        EXPECT_EQ(DisplayRunLoop::mainRunLoop().linkCount(), launchSucceeds ? 1u : 0u);
        EXPECT_EQ(GEDirectorCaller::sharedDirectorCaller()->getDisplayLink() != nullptr, launchSucceeds);
    }
}

TEST_F(ApplicationTest, AnimationIntervalReachesTheDirectorCaller) {
    ScriptedApplication application(true);
    application.setAnimationInterval(1.0 / 30.0);
    // The seconds become a whole frame count, so 1/30 s gives 2. Setting the interval alone
    // creates the display link with that same frame interval.
    EXPECT_EQ(GEDirectorCaller::sharedDirectorCaller()->getInterval(), 2);
    ASSERT_NE(GEDirectorCaller::sharedDirectorCaller()->getDisplayLink(), nullptr);
    EXPECT_EQ(GEDirectorCaller::sharedDirectorCaller()->getDisplayLink()->frameInterval(), 2);
}

}  // namespace
