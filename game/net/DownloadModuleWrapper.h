#pragma once

#include <mutex>
#include <string>
#include <thread>

#include "game/foundation/VRKSingleton.h"

// The game code's front of the download module (DownloadModule), and the
// one download that runs on a worker thread so that the screen keeps
// drawing: its result is stored on the main thread when it is taken.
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

private:
    friend class VRKLibrary::VRKSingleton<DownloadModuleWrapper>;
    DownloadModuleWrapper() = default;

    void joinWorker();

    std::thread m_worker;
    mutable std::mutex m_mutex;
    // Guarded by m_mutex.
    bool m_pending = false;
    bool m_finished = false;
    std::string m_project;
    int m_reached = 0;
};
