#include "game/net/DownloadModuleWrapper.h"

#include "engine/platform/GELog.h"
#include "game/net/DownloadModule.h"

DownloadModuleWrapper::~DownloadModuleWrapper() {
    joinWorker();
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
        if (m_pending) {
            return false;
        }
        m_pending = true;
        m_finished = false;
        m_project = project;
    }
    joinWorker();
    // Everything the worker reads is taken here, on the main thread.
    const DownloadModule::ServerAccess access = DownloadModule::currentServerAccess();
    const int stored = DownloadModule::sharedManager()->revisionWithProjectName(project);
    engine::GELog("download module: fetching %s from revision %d ...", project.c_str(), stored);
    m_worker = std::thread([this, access, project, stored] {
        const int reached = DownloadModule::fetchHeadRevisionFiles(access, project, stored);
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
    joinWorker();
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

void DownloadModuleWrapper::joinWorker() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
}
