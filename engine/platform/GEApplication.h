#pragma once

#include <string>

#include "engine/platform/GEApplicationProtocol.h"

namespace engine {

// The engine application. The game derives its application delegate from it
// and keeps exactly one static instance, which becomes the shared application
// when it is constructed (before main runs).
class GEApplication : public GEApplicationProtocol {
public:
    GEApplication();
    ~GEApplication() override;

    // The single instance, or null before it is constructed and after it is gone.
    static GEApplication* sharedApplication();

    // Runs the game's launch; when it succeeds, the frame loop starts. Returns 0.
    int run();

    // Hands the interval to the frame driver, which calls the director every
    // interval x 60 display refreshes.
    void setAnimationInterval(double interval) override;
    // The first preferred language of the user (LANGUAGE, then LC_ALL,
    // LC_MESSAGES and LANG), by its language code.
    LanguageType getCurrentLanguage() override;
    // A desktop is taken for the phone family.
    TargetPlatform getTargetPlatform() override;

    // The code of a locale identifier such as "pt_BR.UTF-8" or "zh-Hans":
    // its language component compared with the known languages, English else.
    static LanguageType languageOfLocale(const std::string& localeIdentifier);
    // The first preferred locale identifier from the environment, or "" when none is set.
    static std::string preferredLocaleIdentifier();

    GEApplication(const GEApplication&) = delete;
    GEApplication& operator=(const GEApplication&) = delete;

private:
    static GEApplication* s_sharedApplication;
};

}  // namespace engine
