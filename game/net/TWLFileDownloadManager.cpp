/*
 * Runs one data-file pass per start: start reads the saved revision and asks for the file list;
 * onResponse routes each answer by request name; processFileList queues every newer file in
 * m_pendingDownloads, keyed by download URL, and sends them all; storeFile checks and writes each
 * body and drops its entry. When the map empties or any step fails, finish saves the revision,
 * clears the map and tells the delegate; failPass first puts back the revision the pass began
 * with.
 */
#include "game/net/TWLFileDownloadManager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/platform/GEUserDefault.h"
#include "engine/platform/GELog.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/net/DownloadedFileCheck.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/VRKHttpFileDownloadRequest.h"

namespace VRKLibrary {

namespace {

// Only exactly 200 counts as fetched; any other code, other 2xx codes included, fails the pass.
constexpr int kHttpOk = 200;

// No such server here: the request fails on a later frame, as an unreachable
// host would, without waiting for a connection.
void failAtOnce(VRKHttpRequest* request, const char* hostSetting) {
    engine::GELog("no %s is set: %s is not fetched", hostSetting, request->getUrl().c_str());
    request->setResponseCode(VRKHttpRequestManager::kTransferFailedCode);
    // Marked resolved locally so onResponse skips its own failure line for it.
    request->setResolvedLocally(true);
}

}  // namespace

std::vector<TWLFileDownloadManager::FileListEntry> TWLFileDownloadManager::readFileList(const std::string& text) {
    std::vector<FileListEntry> entries;
    const std::string plain = decryptPayload(text);
    JsonDocument document = JsonDocument::parse(plain.c_str());
    JsonHandle* root = document.get();
    jsonChildCount(root);
    // A text that is not a JSON object yields no entries, so the pass finishes with the revision
    // unchanged.
    if (jsonNodeKind(root) != kJsonObject) {
        engine::GELog("the list of data files is not a JSON object; nothing is fetched");
        return entries;
    }
    for (JsonHandle** slot = jsonBegin(root); slot != jsonEnd(root); ++slot) {
        JsonHandle* member = *slot;
        const std::string name = jsonNodeName(member);
        JsonHandle* version = jsonChildNamed(member, "version");
        JsonHandle* path = jsonChildNamed(member, "path");
        // The member's kind is checked together with its two children; any failed check skips only
        // this member.
        if (jsonNodeKind(member) != kJsonObject || version == nullptr || path == nullptr) {
            engine::GELog("data file \"%s\" of the list has no version or path; it is skipped", name.c_str());
            continue;
        }
        FileListEntry entry;
        // atoi gives 0 for a version that is not a number, which is still newer than the unsaved
        // revision -1.
        entry.version = std::atoi(jsonNodeText(version));
        entry.path = jsonNodeText(path);
        std::string why;
        if (!VRKFileUtils::isPlainRelativePath(entry.path, &why)) {
            // Joined under MetaData as it stands, such a path could write anywhere.
            engine::GELog("data file \"%s\" of the list is skipped: %s", name.c_str(), why.c_str());
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void TWLFileDownloadManager::purgeInstance() {
    delete existingInstance();
}

void TWLFileDownloadManager::start(TWLFileDownloadManagerDelegate* delegate) {
    m_pendingDownloads.clear();
    m_delegate = delegate;
    // -1 when no pass has saved a revision yet, so every listed version from 0 up is newer.
    m_currentRevision = engine::GEUserDefault::sharedUserDefault()->getIntegerForKey(kRevisionKey, -1);
    // Until the list is read, a failure restores this same value.
    m_previousRevision = m_currentRevision;
    requestFileList();
}

void TWLFileDownloadManager::requestFileList() {
    const std::string url = GameSettings::getInstance()->fileListServerUrl() + kFileListPath;
    auto request = std::make_unique<VRKHttpFileDownloadRequest>(url, kFileListRequestName);
    request->setNotifyOnFailure(true);
    // The list comes from its own host, else from the notice server's.
    const GameSettings* settings = GameSettings::getInstance();
    // Only when both hosts are unset does the list request fail locally.
    if (!settings->isSet(GameSettings::kFileListServerUrlName) &&
        !settings->isSet(GameSettings::kNoticeServerUrlName)) {
        failAtOnce(request.get(), GameSettings::kFileListServerUrlName);
    }
    TWLHttpRequestManager::getInstance()->sendWithListener(std::move(request), this);
}

bool TWLFileDownloadManager::onHttpResponse(VRKHttpRequest* request) {
    return onResponse(request);
}

bool TWLFileDownloadManager::onResponse(VRKHttpRequest* request) {
    auto* download = dynamic_cast<VRKHttpFileDownloadRequest*>(request);
    if (download == nullptr) {
        // Answers that are not file downloads are ignored.
        return true;
    }
    const std::string name = download->getRequestName();
    // A request that was never sent has been told of already, by the line
    // that says which setting is missing.
    const bool told = download->isResolvedLocally();
    if (name == kFileListRequestName) {
        if (download->getResponseCode() == kHttpOk) {
            processFileList(download->getBodyText());
        } else {
            if (!told) {
                engine::GELog("the list of data files could not be fetched (%d); the revision stays %d",
                              download->getResponseCode(), m_previousRevision);
            }
            failPass();
        }
    } else if (name == kFileRequestName) {
        if (download->getResponseCode() == kHttpOk) {
            storeFile(download);
        } else {
            if (!told) {
                engine::GELog("data file %s could not be fetched (%d); the revision stays %d",
                              download->getUrl().c_str(), download->getResponseCode(), m_previousRevision);
            }
            failPass();
        }
    }
    return true;
}

void TWLFileDownloadManager::processFileList(const std::string& text) {
    // Highest is taken over every usable entry, queued or not: with revision 4 and versions 3 and
    // 5, only 5 is fetched and the revision becomes 5.
    int highest = 0;
    for (const FileListEntry& entry : readFileList(text)) {
        highest = std::max(highest, addEntryIfNewer(entry));
    }
    // Nothing newer: finish saves the unchanged revision and tells the delegate.
    if (m_pendingDownloads.empty()) {
        finish();
        return;
    }
    downloadPending();
    // Previous keeps the revision the pass began with for failPass; current is saved by finish
    // only after every file is stored.
    m_previousRevision = m_currentRevision;
    m_currentRevision = highest;
}

int TWLFileDownloadManager::addEntryIfNewer(const FileListEntry& entry) {
    if (entry.version > m_currentRevision) {
        // Keyed by full URL, so two entries with the same path are fetched once.
        m_pendingDownloads[GameSettings::getInstance()->fileServerUrl() + kFileFolderPath + entry.path] = entry.path;
    }
    return entry.version;
}

void TWLFileDownloadManager::downloadPending() {
    // All at once: the HTTP client carries them out one after another.
    for (const auto& entry : m_pendingDownloads) {
        auto request = std::make_unique<VRKHttpFileDownloadRequest>(entry.first, kFileRequestName);
        request->setNotifyOnFailure(true);
        // Without a file host each queued request fails locally, and the first failure ends the
        // pass.
        if (!GameSettings::getInstance()->isSet(GameSettings::kFileServerUrlName)) {
            failAtOnce(request.get(), GameSettings::kFileServerUrlName);
        }
        TWLHttpRequestManager::getInstance()->sendWithListener(std::move(request), this);
    }
}

void TWLFileDownloadManager::storeFile(VRKHttpFileDownloadRequest* request) {
    const auto found = m_pendingDownloads.find(request->getUrl());
    if (found == m_pendingDownloads.end()) {
        return;  // the pass has ended
    }
    const std::string relativePath = found->second;
    VRKFileUtils* files = VRKFileUtils::getInstance();
    const std::string metaData = files->getMetaDataDirectory();
    const std::string fullPath = metaData + relativePath;
    // Either a directory that cannot be created or a full path that resolves outside MetaData ends
    // the pass.
    if (!files->createDirectories(getDirectoryOfPath(fullPath)) || !VRKFileUtils::isInsideDirectory(fullPath, metaData)) {
        engine::GELog("data file %s cannot be stored under %s", relativePath.c_str(), metaData.c_str());
        failPass();
        return;
    }
    const std::string body = request->getBodyText();
    std::string why;
    // The body is checked before it is written, so a file that fails the check never reaches
    // MetaData.
    if (!DownloadedFileCheck::isReadable(relativePath, body, &why)) {
        engine::GELog("data file %s is not stored: %s", relativePath.c_str(), why.c_str());
        failPass();
        return;
    }
    if (!files->writeFileBytes(fullPath, body.data(), body.size())) {
        engine::GELog("data file %s could not be written", fullPath.c_str());
        failPass();
        return;
    }
    m_pendingDownloads.erase(request->getUrl());
    // The last stored file ends the pass with the new revision.
    if (m_pendingDownloads.empty()) {
        finish();
    }
}

void TWLFileDownloadManager::failPass() {
    // A failure after the first one of a pass finds the map already cleared and the delegate gone,
    // so it saves the same revision again without telling anyone.
    m_currentRevision = m_previousRevision;
    finish();
}

void TWLFileDownloadManager::finish() {
    saveRevision(m_currentRevision);
    m_pendingDownloads.clear();
    // The delegate is cleared before it is called, so it hears of each pass at most once and may
    // start a new pass from the callback.
    TWLFileDownloadManagerDelegate* delegate = m_delegate;
    m_delegate = nullptr;
    if (delegate != nullptr) {
        delegate->onFileDownloadFinished();
    }
}

void TWLFileDownloadManager::saveRevision(int revision) {
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    // Flushed at once so the revision survives the process ending.
    store->setIntegerForKey(kRevisionKey, revision);
    store->flush();
}

}  // namespace VRKLibrary
