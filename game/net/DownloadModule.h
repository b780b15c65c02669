#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
class BlockingHttpFetch;
}  // namespace engine

// Fetches the files of a named project from the module server, which keeps
// every project in numbered revisions, into <documents>/DnModule/ (flat, by
// file name), where the file lookup finds them before anything else. The
// last revision fetched per project is kept in the platform user defaults
// under "VRRevisionDictionary" and advances only when every file of the
// revisions in between was saved. The operations below block their caller
// until the transfers end; only the static headRevision and
// fetchHeadRevisionFiles may run off the main thread (the developer's download
// screen runs them on a worker).
class DownloadModule {
public:
    static constexpr const char* kRevisionDictionaryKey = "VRRevisionDictionary";
    static constexpr int kDownloadFailed = -1;

    // What a transfer needs, read on the main thread before it starts.
    struct ServerAccess {
        // A module server that is not set names no server: nothing is asked.
        bool serverSet = false;
        std::string moduleServerUrl;
        int connectTimeout = 0;
        int readTimeout = 0;
        std::string downloadFolder;
    };
    // The installation's module server and the download folder.
    static ServerAccess currentServerAccess();

    static DownloadModule* sharedManager();
    // Forgets the shared instance; the next sharedManager reads the stored revisions again.
    static void purgeSharedManager();

    // The stored revision; 0 when none.
    int revisionWithProjectName(const std::string& project) const;
    // Stores the revision and writes all of them to the platform user defaults.
    void setRevisionWithProjectName(const std::string& project, int revision);

    // The server's head revision; 0 when the answer is not JSON or has none.
    int getServerHeadRevisionWithProjectName(const std::string& project);
    // The same, touching nothing but the network: safe on a worker thread
    // that owns the connection.
    static int headRevision(const ServerAccess& access, engine::BlockingHttpFetch& connection,
                            const std::string& project);
    // The paths listed for one revision, in list order; *listed (when given)
    // tells whether the list arrived and was JSON. Paths that are not plain
    // relative paths are left out with a logged error.
    std::vector<std::string> getDownLoadRevisionURLs(int revision, const std::string& project, bool* listed = nullptr);
    // Fetches the files of every revision after the stored one up to the
    // head; returns the head when all were saved, the stored revision when
    // there was nothing newer, else kDownloadFailed.
    int downLoadFilesWithProjectName(const std::string& project);
    // The same from a given stored revision, touching nothing but the
    // network and the download folder: safe on a worker thread that owns the
    // connection.
    static int fetchHeadRevisionFiles(const ServerAccess& access, engine::BlockingHttpFetch& connection,
                                      const std::string& project, int stored);
    // Fetches each file once, the path listed last winning for a file name;
    // true when every file was saved. Files are written whole (a new file in
    // place of the old, never a part) and only under plain names.
    bool downloadAndSaveFile(const std::vector<std::string>& paths);
    // The whole download: fetches, stores the revision reached and returns
    // it; kDownloadFailed (the stored revision kept) when a list or a file
    // did not arrive or could not be saved.
    int downloadHeadRevisionWithProjectName(const std::string& project);
    // Stores the result of fetchHeadRevisionFiles (nothing for a failure)
    // and gives back what downloadHeadRevisionWithProjectName would.
    int applyDownloadResult(const std::string& project, int reached);

    // The head revision in a head answer ("HRV"); 0 when the text is not
    // JSON or has none.
    static int readHeadRevision(const std::string& answer);
    // The plain relative paths of a file-list answer ("FLOC"), in list order;
    // *listed (when given) tells whether the text was JSON at all. Other
    // paths are left out with a logged error.
    static std::vector<std::string> readRevisionPaths(const std::string& answer, bool* listed = nullptr);
    // A name a downloaded file may be saved under in the download folder:
    // not empty, not "." or "..", no separator, no control character.
    static bool isSafeFileName(const std::string& name);

    // A file of that name lies in the download folder.
    bool isDownloadFile(const std::string& fileName) const;
    // An absolute path unchanged; a downloaded file's path in the download
    // folder; else the bundle's resource of that path; else the argument.
    std::string getFileName(const std::string& path) const;

    DownloadModule(const DownloadModule&) = delete;
    DownloadModule& operator=(const DownloadModule&) = delete;

private:
    DownloadModule();
    ~DownloadModule() = default;

    // The answer's bytes, or false (logged) when the transfer failed.
    static bool fetch(const ServerAccess& access, engine::BlockingHttpFetch& connection, const std::string& url,
                      std::string& body);
    static std::vector<std::string> revisionPaths(const ServerAccess& access, engine::BlockingHttpFetch& connection,
                                                  int revision, const std::string& project, bool* listed);
    static bool saveFiles(const ServerAccess& access, engine::BlockingHttpFetch& connection,
                          const std::vector<std::string>& paths);
    void writeRevisions();

    std::map<std::string, int> revisionDict;
};
