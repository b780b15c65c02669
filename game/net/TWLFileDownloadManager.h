#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/foundation/VRKSingleton.h"
#include "game/net/TWLFileDownloadManagerDelegate.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

class VRKHttpFileDownloadRequest;

// Replaces the game's data files (tables, pictures, level files) without a
// new release. The file server lists files with versions; once per start-up
// a pass fetches every listed file newer than the download revision and
// stores it under <documents>/MetaData/, where the file lookup finds it before
// the shipped copy. A pass advances the revision to the list's highest
// version only when every file was stored; any failure keeps the revision, so
// the next start tries again. Main thread only.
class TWLFileDownloadManager : public VRKSingleton<TWLFileDownloadManager>, public VRKHttpResponseInterface {
public:
    static constexpr const char* kRevisionKey = "DownloadRevisionKey";
    // Below the list host and the file host.
    static constexpr const char* kFileListPath = "brask2_notice/mt.json";
    static constexpr const char* kFileFolderPath = "file/brask2/download/";
    static constexpr const char* kFileListRequestName = "Pid_File_List";
    static constexpr const char* kFileRequestName = "Pid_Down_File";

    // One usable member of the list.
    struct FileListEntry {
        int version = 0;
        std::string path;
    };
    // The members of a list text (enciphered unless it begins with '{'), in
    // their order. A member that is not an object, lacks "version" or "path",
    // or whose path is not a plain relative path, is left out with a logged
    // error. A text that is not JSON gives no entry.
    static std::vector<FileListEntry> readFileList(const std::string& text);

    // Begins a pass; the delegate (may be null) is told once when it ends.
    void start(TWLFileDownloadManagerDelegate* delegate);

    bool onHttpResponse(VRKHttpRequest* request) override;
    // The delegate is going away: the pass goes on without telling it.
    void forgetDelegate(const TWLFileDownloadManagerDelegate* delegate) {
        if (m_delegate == delegate) {
            m_delegate = nullptr;
        }
    }

    // Ends the instance; for tests, which start each case afresh.
    static void purgeInstance();

protected:
    friend class VRKSingleton<TWLFileDownloadManager>;
    TWLFileDownloadManager() = default;
    ~TWLFileDownloadManager() override = default;

    void requestFileList();
    bool onResponse(VRKHttpRequest* request);
    void processFileList(const std::string& text);
    // Queues the file when it is newer than the current revision; returns its version.
    int addEntryIfNewer(const FileListEntry& entry);
    void downloadPending();
    void finish();
    void saveRevision(int revision);

private:
    void storeFile(VRKHttpFileDownloadRequest* request);
    // The pass ends with the revision it began with.
    void failPass();

    std::map<std::string, std::string> m_pendingDownloads;
    TWLFileDownloadManagerDelegate* m_delegate = nullptr;
    int m_currentRevision = -1;
    int m_previousRevision = -1;
};

}  // namespace VRKLibrary
