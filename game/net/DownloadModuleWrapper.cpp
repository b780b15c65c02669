/*
 * Runs the module's download and its head-revision reads on two worker threads, so the caller is
 * not blocked. Each start call takes a snapshot of the settings, and for a download the stored
 * revision, on the calling thread. The worker writes its result under m_mutex. The matching take
 * call, polled later, clears the flags, joins the thread and hands the result over; for a download
 * it also stores the revision.
 */
#include "game/net/DownloadModuleWrapper.h"

#include "engine/platform/BlockingHttpFetch.h"
#include "engine/platform/GELog.h"
#include "game/net/DownloadModule.h"

// Both workers capture this, so they are joined before the members they write are destroyed.
DownloadModuleWrapper::~DownloadModuleWrapper() {
    join(m_worker);
    join(m_headWorker);
}

void DownloadModuleWrapper::sharedManager() {
    DownloadModule::sharedManager();
}

int DownloadModuleWrapper::downloadHeadRevisionWithProjectName(const std::string& project) {
    return DownloadModule::sharedManager()->downloadHeadRevisionWithProjectName(project);
}

int DownloadModuleWrapper::revisionWithProjectName(const std::string& project) {
    return DownloadModule::sharedManager()->revisionWithProjectName(project);
}

int DownloadModuleWrapper::getServerHeadRevisionWithProjectName(const std::string& project) {
    return DownloadModule::sharedManager()->getServerHeadRevisionWithProjectName(project);
}

bool DownloadModuleWrapper::startDownloadHeadRevision(const std::string& project) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // m_pending is cleared only by takeFinishedDownload, so a finished download that nobody
        // took still refuses a new start.
        if (m_pending) {
            return false;
        }
        m_pending = true;
        m_finished = false;
        m_project = project;
    }
    // Joins the previous thread before its std::thread is replaced, because assigning to a
    // joinable std::thread ends the program.
    join(m_worker);
    // Everything the worker reads is taken here, on the main thread.
    const DownloadModule::ServerAccess access = DownloadModule::currentServerAccess();
    const int stored = DownloadModule::sharedManager()->revisionWithProjectName(project);
    engine::GELog("download module: fetching %s from revision %d ...", project.c_str(), stored);
    // The lambda gets copies of access, project and stored, so it reads no shared state until it
    // takes the lock to publish its result.
    m_worker = std::thread([this, access, project, stored] {
        engine::BlockingHttpFetch connection;
        const int reached = DownloadModule::fetchHeadRevisionFiles(access, connection, project, stored);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reached = reached;
        m_finished = true;
    });
    return true;
}

bool DownloadModuleWrapper::isDownloadPending() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending;
}

bool DownloadModuleWrapper::takeFinishedDownload(std::string* project, int* result) {
    std::string finishedProject;
    int reached = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_pending || !m_finished) {
            return false;
        }
        m_pending = false;
        m_finished = false;
        finishedProject = m_project;
        reached = m_reached;
    }
    // Joined after the lock is released; m_finished was set as the worker's last step, so the join
    // returns promptly.
    join(m_worker);
    // Applying the result on the calling thread keeps the user-defaults write off the worker.
    const int answer = DownloadModule::sharedManager()->applyDownloadResult(finishedProject, reached);
    engine::GELog("download module: %s done", finishedProject.c_str());
    if (project != nullptr) {
        *project = finishedProject;
    }
    if (result != nullptr) {
        *result = answer;
    }
    return true;
}

bool DownloadModuleWrapper::startReadingHeadRevisions(const std::vector<std::string>& projects) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_readingHeads) {
            return false;
        }
        m_readingHeads = true;
        m_headsRead = false;
        m_heads.clear();
    }
    join(m_headWorker);
    const DownloadModule::ServerAccess access = DownloadModule::currentServerAccess();
    m_headWorker = std::thread([this, access, projects] {
        std::map<std::string, int> heads;
        engine::BlockingHttpFetch connection;
        for (const std::string& project : projects) {
            // Projects are asked one after another over one connection; a project named twice
            // keeps a single entry.
            heads[project] = DownloadModule::headRevision(access, connection, project);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_heads = std::move(heads);
        m_headsRead = true;
    });
    return true;
}

bool DownloadModuleWrapper::isReadingHeadRevisions() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_readingHeads;
}

bool DownloadModuleWrapper::takeHeadRevisions(std::map<std::string, int>* heads) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_readingHeads || !m_headsRead) {
            return false;
        }
        m_readingHeads = false;
        m_headsRead = false;
        // Moving out and then clearing leaves m_heads empty for the next read, whether or not a
        // map was taken.
        if (heads != nullptr) {
            *heads = std::move(m_heads);
        }
        m_heads.clear();
    }
    join(m_headWorker);
    return true;
}

// Skips a thread that was never started or has already been joined.
void DownloadModuleWrapper::join(std::thread& worker) {
    if (worker.joinable()) {
        worker.join();
    }
}
