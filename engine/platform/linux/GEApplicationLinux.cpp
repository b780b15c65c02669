/*
 * Provides the application singleton on Linux. Construction registers the instance as the shared
 * one, run starts the director caller's main loop only when launching succeeds, and the animation
 * interval goes to the shared director caller. The current language comes from the environment:
 * the first LANGUAGE entry, else LC_ALL, LC_MESSAGES or LANG, mapped through the leading letters
 * of the locale identifier, with English otherwise.
 */
#include "engine/platform/GEApplication.h"

#include <cctype>
#include <cstdlib>

#include "engine/platform/linux/GEDirectorCaller.h"

namespace engine {

GEApplication* GEApplication::s_sharedApplication = nullptr;

namespace {

struct KnownLanguage {
    const char* code;
    LanguageType type;
};

// Compared in this order; the first equal one wins.
constexpr KnownLanguage kKnownLanguages[] = {
    {"zh", kLanguageChinese}, {"en", kLanguageEnglish}, {"fr", kLanguageFrench},  {"it", kLanguageItalian},
    {"de", kLanguageGerman},  {"es", kLanguageSpanish}, {"ru", kLanguageRussian},
};

// The language component of a locale identifier: the letters before the
// script, region, encoding or variant ("zh-Hans_CN" -> "zh").
std::string languageComponent(const std::string& identifier) {
    std::string language;
    for (char c : identifier) {
        // Cuts at the first separator: "en_US.UTF-8" gives "en". "C" gives "c", which matches
        // nothing and so yields English.
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

}  // namespace

GEApplication::GEApplication() {
    s_sharedApplication = this;
}

// Destroying an instance that is no longer the shared one leaves the current one registered.
GEApplication::~GEApplication() {
    if (s_sharedApplication == this) {
        s_sharedApplication = nullptr;
    }
}

GEApplication* GEApplication::sharedApplication() {
    return s_sharedApplication;
}

int GEApplication::run() {
    // Returns 0 whether or not launching succeeded.
    if (applicationDidFinishLaunching()) {
        GEDirectorCaller::sharedDirectorCaller()->startMainLoop();
    }
    return 0;
}

void GEApplication::setAnimationInterval(double interval) {
    GEDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

LanguageType GEApplication::getCurrentLanguage() {
    return languageOfLocale(preferredLocaleIdentifier());
}

TargetPlatform GEApplication::getTargetPlatform() {
    return kTargetIphone;
}

LanguageType GEApplication::languageOfLocale(const std::string& localeIdentifier) {
    const std::string language = languageComponent(localeIdentifier);
    for (const KnownLanguage& known : kKnownLanguages) {
        if (language == known.code) {
            return known.type;
        }
    }
    // Reached for empty or unrecognised identifiers.
    return kLanguageEnglish;
}

std::string GEApplication::preferredLocaleIdentifier() {
    // LANGUAGE is a list of preferences; its first entry is the favourite.
    if (const char* list = std::getenv("LANGUAGE"); list != nullptr && *list != '\0') {
        std::string first(list);
        // "de:en" gives "de". ":en" gives an empty string, which falls through to LC_ALL.
        first = first.substr(0, first.find(':'));
        if (!first.empty()) {
            return first;
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return value;
        }
    }
    // With no variable set, the empty identifier maps to English.
    return "";
}

}  // namespace engine
