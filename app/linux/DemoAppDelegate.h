#pragma once

#include <string>

#include "app/linux/CommandLineOptions.h"
#include "engine/platform/GEApplication.h"

// The application object of the engine demos (--demo), in place of the
// game's: sets the director up and shows one of the demo scenes.
class DemoAppDelegate : public engine::GEApplication {
public:
    void setDemo(const std::string& demo) { m_demo = demo; }
    void setDemoUrl(const std::string& url) { m_demoUrl = url; }

    bool applicationDidFinishLaunching() override;
    // The director stops drawing while the application is in the background.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string m_demo = "screen";
    std::string m_demoUrl = CommandLineOptions::kDefaultDemoUrl;
};
