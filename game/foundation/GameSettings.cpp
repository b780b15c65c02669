/*
 * Loads the installation settings once into the singleton. reload parses settings.ini from the
 * data home into m_fileValues and then derives each typed member through value. value lets an
 * environment variable win over the file and the file win over the fallback. Each reader validates
 * its input and logs and falls back on a bad form, so every member always holds a usable value.
 * Order matters inside reload: the file-list URL falls back to the notice URL, and the
 * reachability host derives from the game URL, so both must be read first.
 */
#include "game/foundation/GameSettings.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/platform/GELog.h"
#include "engine/platform/PlatformDirectories.h"

namespace {

// Our own defaults; a deployment with its own server sets both in the file.
constexpr char kDefaultPayloadKey[] = "Jelly-Run-Payload-Key-001";
constexpr char kDefaultTagKey[] = "Jelly-Tag-Key-1";
// Where a developer's local server listens; a deployment names its own hosts.
constexpr char kDefaultServerUrl[] = "http://127.0.0.1:8080/";
// Compilation fails if a default's length stops matching the length readKey demands, so the
// fallback always passes its own check.
static_assert(sizeof kDefaultPayloadKey - 1 == GameSettings::kPayloadKeyLength);
static_assert(sizeof kDefaultTagKey - 1 == GameSettings::kTagKeyLength);

// Strips spaces, tabs and carriage returns from both ends. For example, "  a = b \r" becomes "a =
// b", and all-blank text becomes empty.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// For example, "game_server_url" becomes RUNNER_GAME_SERVER_URL.
std::string environmentName(const std::string& name) {
    std::string variable = "RUNNER_";
    for (char c : name) {
        variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return variable;
}

}  // namespace

GameSettings* GameSettings::getInstance() {
    static auto* instance = new GameSettings();
    return instance;
}

GameSettings::GameSettings() { reload(); }

void GameSettings::reload() {
    m_fileValues.clear();
    const std::string path = engine::PlatformDirectories::dataHome() + "/" + kFileName;
    // A missing file (ENOENT) silently means all defaults. Any other stat failure still counts as
    // present, so it gets logged.
    struct stat status {};
    const bool found = ::stat(path.c_str(), &status) == 0;
    const bool present = found || errno != ENOENT;
    int why = found ? 0 : errno;
    std::ifstream file(path);
    // Keeps stat's errno when stat failed. Otherwise, when the open failed, it takes the open's
    // errno for the message.
    why = why != 0 || file.is_open() ? why : errno;
    if (present && (!file.is_open() || !S_ISREG(status.st_mode))) {
        // A configured server silently turning into offline play would be a puzzle.
        engine::GELog("settings: %s is there but cannot be read (%s); every setting takes its default, so no "
                      "game server is used",
                      path.c_str(), found && S_ISDIR(status.st_mode) ? "a folder" : std::strerror(why));
        // Closing the stream skips the parse loop, so a folder or unreadable path yields only
        // defaults and the environment.
        file.close();
    }
    std::string line;
    int number = 0;
    while (file.is_open() && std::getline(file, line)) {
        ++number;
        const std::string content = trimmed(line);
        if (content.empty() || content[0] == '#') {
            continue;
        }
        const std::size_t equals = content.find('=');
        if (equals == std::string::npos) {
            engine::GELog("%s line %d is not \"name = value\"; it is ignored", path.c_str(), number);
            continue;
        }
        // For a repeated name the later line wins. A line such as "= x" stores the value under an
        // empty name.
        m_fileValues[trimmed(content.substr(0, equals))] = trimmed(content.substr(equals + 1));
    }
    m_payloadKey = readKey(kPayloadKeyName, kDefaultPayloadKey, kPayloadKeyLength);
    m_tagKey = readKey(kTagKeyName, kDefaultTagKey, kTagKeyLength);
    m_debugPayloads = flag(kDebugPayloadsName);
    m_gameServerUrl = readHttpUrl(kGameServerUrlName, kDefaultServerUrl);
    m_noticeServerUrl = readHttpUrl(kNoticeServerUrlName, kDefaultServerUrl);
    m_noticeStorageUrl = readHttpUrl(kNoticeStorageUrlName, kDefaultServerUrl);
    m_pushServerUrl = readHttpUrl(kPushServerUrlName, kDefaultServerUrl);
    // The file list comes from the notice documents' host unless set apart.
    m_fileListServerUrl = readHttpUrl(kFileListServerUrlName, m_noticeServerUrl.c_str());
    m_fileServerUrl = readHttpUrl(kFileServerUrlName, kDefaultServerUrl);
    m_moduleServerUrl = readHttpUrl(kModuleServerUrlName, kDefaultServerUrl);
    // readHttpUrl's result, like the default, always ends in '/', so this drops exactly that
    // slash.
    m_moduleServerUrl.pop_back();
    m_reachabilityHost = readReachabilityHost();
    m_connectTimeout = readTimeout(kConnectTimeoutName);
    m_readTimeout = readTimeout(kReadTimeoutName);
}

std::string GameSettings::value(const std::string& name, const std::string& fallback) const {
    // A set environment variable wins even when it is empty, and isSet then reports false.
    if (const char* variable = std::getenv(environmentName(name).c_str()); variable != nullptr) {
        return variable;
    }
    const auto found = m_fileValues.find(name);
    return found != m_fileValues.end() ? found->second : fallback;
}

// Compares case-insensitively, so "TRUE" and "On" count. Unset, empty or any other text is false.
bool GameSettings::flag(const std::string& name) const {
    std::string text = value(name);
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text == "1" || text == "true" || text == "yes" || text == "on";
}

bool GameSettings::isSet(const std::string& name) const {
    return !value(name).empty();
}

std::string GameSettings::readKey(const char* name, const char* fallback, std::size_t length) const {
    const std::string key = value(name, fallback);
    // The length is checked first, and then each character must lie in 0x20 to 0x7E, space
    // included. A 24-character value is refused. The key itself never reaches the log.
    bool printable = key.size() == length;
    for (char c : key) {
        printable = printable && c >= 0x20 && c <= 0x7E;
    }
    if (!printable) {
        engine::GELog("setting %s must be %zu printable ASCII characters; the default is used", name, length);
        return fallback;
    }
    return key;
}

std::string GameSettings::readHttpUrl(const char* name, const char* fallback) const {
    std::string url = value(name, fallback);
    // https for a real server (the client verifies its certificate and name), http for local ones.
    const std::size_t hostStart = url.find("://") + 3;
    bool usable = (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) && url.size() > hostStart &&
                  url[hostStart] != '/';
    // Paths are appended as they are: no spaces, controls, queries or fragments.
    for (char c : url) {
        usable = usable && c > 0x20 && c < 0x7F && c != '?' && c != '#';
    }
    if (!usable) {
        engine::GELog("setting %s must be an http:// or https:// address; %s is used", name, fallback);
        return fallback;
    }
    if (url.back() != '/') {
        url += '/';
    }
    return url;
}

std::string GameSettings::readReachabilityHost() const {
    // The game server's host and port: what lies between the scheme and the next '/'.
    const std::string server = m_gameServerUrl.substr(m_gameServerUrl.find("://") + 3);
    const std::string serverHost = server.substr(0, server.find('/'));
    const std::string host = value(kReachabilityHostName, serverHost);
    // A value equal to the game server's host, including the default, is returned without the
    // checks below.
    if (host == serverHost) {
        return host;  // checked with the game server's address
    }
    // Splits at the last ':'. The name may hold only letters, digits, '.' and '-', and may not
    // start with '-'. The port must start with a digit, parse fully, and lie in 1 to 65535, so
    // "relay-1:70000" or "relay-1:+80" fall back to the server host.
    const std::size_t colon = host.rfind(':');
    const std::string name = host.substr(0, colon);
    bool usable = !name.empty() && name.front() != '-';
    for (char c : name) {
        usable = usable && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-');
    }
    if (colon != std::string::npos) {
        const std::string port = host.substr(colon + 1);
        char* end = nullptr;
        const long number = std::strtol(port.c_str(), &end, 10);
        usable = usable && !port.empty() && *end == '\0' && std::isdigit(static_cast<unsigned char>(port[0])) &&
                 number >= 1 && number <= 65535;
    }
    if (!usable) {
        engine::GELog("setting %s must be a host name and an optional :port; %s is used", kReachabilityHostName,
                      serverHost.c_str());
        return serverHost;
    }
    return host;
}

int GameSettings::readTimeout(const char* name) const {
    const std::string text = value(name);
    // An unset or empty value takes the default without a log line.
    if (text.empty()) {
        return kDefaultHttpTimeout;
    }
    char* end = nullptr;
    const long seconds = std::strtol(text.c_str(), &end, 10);
    // Rejects a value with no digits, trailing text such as "30s", and anything outside 1 to 600.
    // strtol overflow also lands above 600 and is rejected.
    if (end == text.c_str() || *end != '\0' || seconds < 1 || seconds > kMaxHttpTimeout) {
        engine::GELog("setting %s must be whole seconds from 1 to %d; %d is used", name, kMaxHttpTimeout,
                      kDefaultHttpTimeout);
        return kDefaultHttpTimeout;
    }
    return static_cast<int>(seconds);
}
