#pragma once

namespace engine {

// Language codes of the player's preferred language.
enum LanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese = 1,
    kLanguageFrench = 2,
    kLanguageItalian = 3,
    kLanguageGerman = 4,
    kLanguageSpanish = 5,
    kLanguageRussian = 6,
};

// The device family the game runs on.
enum TargetPlatform {
    kTargetIphone = 4,
    kTargetIpad = 5,
};

// What the engine asks of the application: the game implements the launch and
// the two background transitions, the engine application the rest.
class GEApplicationProtocol {
public:
    virtual ~GEApplicationProtocol() = default;

    // The game's launch; true lets the frame loop start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    virtual void setAnimationInterval(double interval) = 0;
    virtual LanguageType getCurrentLanguage() = 0;
    virtual TargetPlatform getTargetPlatform() = 0;
};

}  // namespace engine
