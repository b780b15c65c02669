#pragma once

#include <map>
#include <string>

// Settings of this installation that are not the player's (those live in the
// user-defaults store): the payload cipher's two keys, the switch that lets
// request payloads be printed, the addresses of the game server, the notice
// server, the push host, the file list, the file server and the module server,
// the host watched for reachability, and the HTTP time-outs. They come from the file "settings.ini" in the
// data home (--data-dir, RUNNER_DATA_DIR, else ~/.local/share/runner), one
// "name = value" per line, '#' starting a comment line. An environment
// variable RUNNER_<NAME> (the name in capitals) wins over the file, for tests
// and tools. The offline server, the test peer and the content tools read the
// same names; tools/README.md lists them. Keys are never logged.
// Main thread only.
class GameSettings {
public:
    static constexpr const char* kFileName = "settings.ini";
    static constexpr const char* kPayloadKeyName = "payload_key";
    static constexpr const char* kTagKeyName = "tag_key";
    static constexpr const char* kDebugPayloadsName = "debug_payloads";
    static constexpr const char* kGameServerUrlName = "game_server_url";
    static constexpr const char* kNoticeServerUrlName = "notice_server_url";
    static constexpr const char* kNoticeStorageUrlName = "notice_storage_url";
    static constexpr const char* kPushServerUrlName = "push_server_url";
    static constexpr const char* kConnectTimeoutName = "http_connect_timeout";
    static constexpr const char* kReadTimeoutName = "http_read_timeout";
    static constexpr const char* kFileListServerUrlName = "file_list_server_url";
    static constexpr const char* kFileServerUrlName = "file_server_url";
    static constexpr const char* kModuleServerUrlName = "module_server_url";
    static constexpr const char* kReachabilityHostName = "reachability_host";
    // Which edition the launch starts: 1 this game (the default), 2 the other.
    static constexpr const char* kEditionName = "edition";
    // The other edition's application key with its messenger platform.
    static constexpr const char* kMessengerAppKeyName = "messenger_app_key";
    static constexpr std::size_t kPayloadKeyLength = 25;
    static constexpr int kDefaultHttpTimeout = 20;
    static constexpr int kMaxHttpTimeout = 600;
    static constexpr std::size_t kTagKeyLength = 15;

    // Loaded on first use.
    static GameSettings* getInstance();

    // Reads the file and the environment again.
    void reload();

    // The environment's value, else the file's, else the fallback.
    std::string value(const std::string& name, const std::string& fallback = std::string()) const;
    // "1", "true", "yes" or "on".
    bool flag(const std::string& name) const;
    // Whether the installation gives the setting a value at all (the
    // environment or the file). A server address that is not set names no
    // server: what would go there fails at once, and without a game server the
    // game plays against the offline server.
    bool isSet(const std::string& name) const;

    // Printable ASCII of exactly 25 and 15 characters; a setting of another
    // form is refused with a logged error and the default is used.
    const std::string& payloadKey() const { return m_payloadKey; }
    const std::string& tagKey() const { return m_tagKey; }
    // Whether request payloads may be printed for debugging (never tokens,
    // receipts or keys).
    bool debugPayloads() const { return m_debugPayloads; }
    // The game server's base URL: "http://" or "https://", a host (and port)
    // and a final '/', which is added when the setting lacks it. Any other form
    // is refused with a logged error and the default is used. An https server's
    // certificate and host name are verified.
    const std::string& gameServerUrl() const { return m_gameServerUrl; }
    // The same form: the web host of the version and server-state notices,
    // the storage host of the news notice, and the push host.
    const std::string& noticeServerUrl() const { return m_noticeServerUrl; }
    const std::string& noticeStorageUrl() const { return m_noticeStorageUrl; }
    const std::string& pushServerUrl() const { return m_pushServerUrl; }
    // The web host that serves the list of data files (the host of the
    // notice documents) and the static host of the files it names; the same
    // form as the game server's address, with the final '/'.
    const std::string& fileListServerUrl() const { return m_fileListServerUrl; }
    const std::string& fileServerUrl() const { return m_fileServerUrl; }
    // The download module's server: the same form, but without the final '/'
    // (the module's paths begin with one).
    const std::string& moduleServerUrl() const { return m_moduleServerUrl; }
    // "host" or "host:port" watched for reachability; by default the host and
    // port of the game server's address.
    const std::string& reachabilityHost() const { return m_reachabilityHost; }
    // Whole seconds from 1 to 600 for the HTTP client's connect time-out and
    // its limit on a whole transfer; 20 by default.
    int connectTimeout() const { return m_connectTimeout; }
    int readTimeout() const { return m_readTimeout; }

    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

private:
    GameSettings();
    ~GameSettings() = default;

    std::string readKey(const char* name, const char* fallback, std::size_t length) const;
    // An http:// address ending in '/', or the fallback with a logged error.
    std::string readHttpUrl(const char* name, const char* fallback) const;
    std::string readReachabilityHost() const;
    int readTimeout(const char* name) const;

    std::map<std::string, std::string> m_fileValues;
    std::string m_payloadKey;
    std::string m_tagKey;
    bool m_debugPayloads = false;
    std::string m_gameServerUrl;
    std::string m_noticeServerUrl;
    std::string m_noticeStorageUrl;
    std::string m_pushServerUrl;
    std::string m_fileListServerUrl;
    std::string m_fileServerUrl;
    std::string m_moduleServerUrl;
    std::string m_reachabilityHost;
    int m_connectTimeout = kDefaultHttpTimeout;
    int m_readTimeout = kDefaultHttpTimeout;
};
