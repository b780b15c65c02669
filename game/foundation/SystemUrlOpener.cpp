/*
 * Checks URLs against a small http/https parse and, for those it takes, records them and starts
 * the configured opener program with the URL as its only argument. Started children are kept and
 * collected without waiting on later calls, so ended openers are reaped.
 */
#include "game/foundation/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/platform/GELog.h"
#include "game/foundation/GameSettings.h"

extern char** environ;

namespace {

std::string lowerCase(std::string text) {
    for (char& c : text) {
        // tolower is given an unsigned char value, since a negative char is undefined for it.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

SystemUrlOpener* SystemUrlOpener::sharedOpener() {
    static auto* opener = new SystemUrlOpener();
    return opener;
}

bool SystemUrlOpener::isOpenableUrl(const std::string& url, std::string* why) {
    const auto refuse = [why](const char* reason) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    };
    for (unsigned char c : url) {
        // Bytes 0x20 and below cover the space and the C0 controls; 0x7F is DEL.
        if (c <= 0x20 || c == 0x7F) {
            return refuse("it holds a blank or a control character");
        }
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos) {
        return refuse("it has no scheme");
    }
    const std::string scheme = lowerCase(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") {
        return refuse("only http and https are opened");
    }
    if (url.compare(colon + 1, 2, "//") != 0) {
        return refuse("it has no host");
    }
    const std::size_t authorityStart = colon + 3;
    // The authority runs to the first '/', '?' or '#', or to the end when none follows.
    const std::size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    const std::size_t at = authority.rfind('@');
    // Only what follows the last '@' is kept, so userinfo never counts as the host.
    if (at != std::string::npos) {
        authority = authority.substr(at + 1);
    }
    // The host: a bracketed address, or what comes before the port.
    std::string host;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        host = close == std::string::npos ? std::string() : authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host.empty()) {
        return refuse("it has no host");
    }
    return true;
}

std::string SystemUrlOpener::openerProgram() const {
    return m_program ? *m_program : GameSettings::getInstance()->value("url_opener");
}

bool SystemUrlOpener::openURL(const std::string& url) {
    reapFinished();
    std::string why;
    if (!isOpenableUrl(url, &why)) {
        engine::GELog("the link \"%s\" is not opened: %s", url.c_str(), why.c_str());
        return false;
    }
    // The URL is recorded before the program is looked up, so a spawn failure still leaves it in
    // openedUrls.
    m_openedUrls.push_back(url);
    const std::string program = openerProgram();
    if (program.empty()) {
        engine::GELog("opening %s (no opener here)", url.c_str());
        return true;
    }
    std::string programArgument = program;
    std::string urlArgument = url;
    // posix_spawnp takes a non-const argv, so writable copies of both strings are passed.
    char* argv[] = {programArgument.data(), urlArgument.data(), nullptr};
    pid_t child = -1;
    const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::GELog("%s could not be started to open a link: %s", program.c_str(), std::strerror(error));
        return false;
    }
    m_children.push_back(child);
    return true;
}

void SystemUrlOpener::reapFinished() {
    m_children.erase(std::remove_if(m_children.begin(), m_children.end(),
                                    [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; }),
                     m_children.end());
}
