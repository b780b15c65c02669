#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/foundation/VRKSingleton.h"

// The game code's front of the download module (DownloadModule), with the
// one download and the one reading of head revisions that run on worker
// threads so that the screen keeps drawing: their results are taken on the
// main thread.
class DownloadModuleWrapper : public VRKLibrary::VRKSingleton<DownloadModuleWrapper> {
public:
    // Waits for a download still running.
    ~DownloadModuleWrapper() override;

    // Makes sure the module's shared instance exists.
    void sharedManager();
    // The project's revision after fetching everything up to the head, or
    // -1 when the download failed; blocks until it ends.
    int downloadHeadRevisionWithProjectName(const std::string& project);
    int revisionWithProjectName(const std::string& project);
    int getServerHeadRevisionWithProjectName(const std::string& project);

    // Starts the download of the project on a worker thread; false (nothing
    // started) while another one runs or waits to be taken.
    bool startDownloadHeadRevision(const std::string& project);
    // A download started and not taken yet.
    bool isDownloadPending() const;
    // Main thread: once the worker has ended, stores the revision reached and
    // gives the project and what downloadHeadRevisionWithProjectName would
    // have answered; false while it runs or when none was started.
    bool takeFinishedDownload(std::string* project, int* result);

    // Asks the server for the head revision of each project on a worker
    // thread; false (nothing started) while a reading runs or waits to be taken.
    bool startReadingHeadRevisions(const std::vector<std::string>& projects);
    // A reading started and not taken yet.
    bool isReadingHeadRevisions() const;
    // Main thread: once the reading has ended, the head revision of each
    // project (0 for an answer without one); false while it runs or when
    // none was started.
    bool takeHeadRevisions(std::map<std::string, int>* heads);

private:
    friend class VRKLibrary::VRKSingleton<DownloadModuleWrapper>;
    DownloadModuleWrapper() = default;

    static void join(std::thread& worker);

    std::thread m_worker;
    std::thread m_headWorker;
    mutable std::mutex m_mutex;
    // Guarded by m_mutex.
    bool m_pending = false;
    bool m_finished = false;
    std::string m_project;
    int m_reached = 0;
    bool m_readingHeads = false;
    bool m_headsRead = false;
    std::map<std::string, int> m_heads;
};
