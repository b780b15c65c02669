#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// Hands URLs to the desktop to open in its browser. Links come from servers,
// so only parsed http and https URLs are taken: a scheme, "//" and a host,
// no blank or control character anywhere. The opener program is started
// with posix_spawnp and the URL as its one argument, never through a shell.
// Every URL taken is recorded. Main thread only.
class SystemUrlOpener {
public:
    static SystemUrlOpener* sharedOpener();

    // True when the URL was taken (and the program, if any, started).
    bool openURL(const std::string& url);
    // Whether the URL may be opened; the reason in *why when not.
    static bool isOpenableUrl(const std::string& url, std::string* why = nullptr);

    // The program that opens URLs. Unless set here it is the setting
    // "url_opener", and with neither URLs are only recorded (headless runs
    // and tests). The app in a window sets "xdg-open".
    void setOpenerProgram(const std::string& program) { m_program = program; }
    std::string openerProgram() const;

    const std::vector<std::string>& openedUrls() const { return m_openedUrls; }
    void clearRecords() { m_openedUrls.clear(); }
    // Collects the opener processes that have ended.
    void reapFinished();

    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

private:
    SystemUrlOpener() = default;

    std::optional<std::string> m_program;
    std::vector<std::string> m_openedUrls;
    std::vector<pid_t> m_children;
};
