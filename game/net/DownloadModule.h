#pragma once

#include <map>
#include <string>
#include <vector>

// Fetches the files of a named project from the module server, which keeps
// every project in numbered revisions, into <documents>/DnModule/ (flat, by
// file name), where the file lookup finds them before anything else. The
// last revision fetched per project is kept in the platform user defaults
// under "VRRevisionDictionary" and advances only when every file of the
// revisions in between was saved. For the developer's download screen: every
// transfer blocks the main thread until it ends.
class DownloadModule {
public:
    static constexpr const char* kRevisionDictionaryKey = "VRRevisionDictionary";

    static DownloadModule* sharedManager();
    // Forgets the shared instance; the next sharedManager reads the stored revisions again.
    static void purgeSharedManager();

    // The stored revision; 0 when none.
    int revisionWithProjectName(const std::string& project) const;
    // Stores the revision and writes all of them to the platform user defaults.
    void setRevisionWithProjectName(const std::string& project, int revision);

    // The server's head revision; 0 when the answer is not JSON or has none.
    int getServerHeadRevisionWithProjectName(const std::string& project);
    // The paths listed for one revision, in list order; *listed (when given)
    // tells whether the list arrived and was JSON. Paths that are not plain
    // relative paths are left out with a logged error.
    std::vector<std::string> getDownLoadRevisionURLs(int revision, const std::string& project, bool* listed = nullptr);
    // Fetches the files of every revision after the stored one up to the
    // head; returns the head when all were saved, else the stored revision.
    int downLoadFilesWithProjectName(const std::string& project);
    // Fetches each file once, the path listed last winning for a file name;
    // true when every file was saved.
    bool downloadAndSaveFile(const std::vector<std::string>& paths);
    // The whole download: fetches, stores the revision reached and returns it.
    int downloadHeadRevisionWithProjectName(const std::string& project);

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
    static bool fetch(const std::string& url, std::string& body);
    void writeRevisions();

    std::map<std::string, int> revisionDict;
};
