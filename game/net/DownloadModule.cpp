/*
 * Keeps each project's last fetched revision in memory and in user defaults, and asks the module
 * server over blocking HTTP for the head revision (1.vq) and for each revision's file list (3.vq).
 * The static helpers take a ServerAccess snapshot and a connection owned by the caller, and touch
 * no instance state; the member functions wrap them with reads and writes of the stored revision.
 * A download lists every revision after the stored one, merges the paths by file name and saves
 * each file flat in the download folder. Only then does applyDownloadResult move the stored
 * revision.
 */
#include "game/net/DownloadModule.h"

#include <cstdio>

#include "engine/platform/BlockingHttpFetch.h"
#include "engine/platform/GELog.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Json.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/net/PercentEncoding.h"

namespace {

// Created on the first sharedManager call; purgeSharedManager deletes it and sets it to null, so
// the next call rebuilds from the stored defaults.
DownloadModule* s_pSharedManager = nullptr;

// Percent-escapes what may not stand in a URL (blanks, controls, quotes,
// braces, bytes beyond ASCII); the URL's own punctuation stays.
std::string escapeUrl(const std::string& url) {
    // Percent itself is in the kept set, so an escaped sequence such as %20 passes through
    // unchanged instead of becoming %2520.
    return VRKLibrary::percentEncoded(url, "-._~:/?#[]@!$&'()*+,;=%");
}

// "img/ui/a.png" gives "a.png", a path with no slash is returned whole, and a trailing slash gives
// an empty name.
std::string lastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Stands for the spinning indicator over the window while the main thread
// waits: nothing can be drawn meanwhile, so the log says what is going on.
class BusyIndicator {
public:
    // Logging in the constructor and the destructor ties the start and done lines to the object's
    // scope, so the done line is written on every way out of the enclosing call.
    explicit BusyIndicator(const std::string& project) : m_project(project) {
        engine::GELog("download module: fetching %s ...", m_project.c_str());
    }
    ~BusyIndicator() { engine::GELog("download module: %s done", m_project.c_str()); }
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

private:
    std::string m_project;
};

}  // namespace

DownloadModule* DownloadModule::sharedManager() {
    if (s_pSharedManager == nullptr) {
        s_pSharedManager = new DownloadModule();
    }
    return s_pSharedManager;
}

void DownloadModule::purgeSharedManager() {
    delete s_pSharedManager;
    s_pSharedManager = nullptr;
}

// Reads the stored JSON object that maps a project name to its revision. An empty stored text
// means a first run and passes silently. Any text that is not an object is logged and leaves the
// map empty, so every project reads as revision 0. The download folder is created here so that
// later lookups and saves find it.
DownloadModule::DownloadModule() {
    const std::string stored = NSUserDefaults::standardUserDefaults()->stringForKey(kRevisionDictionaryKey);
    JsonDocument document = JsonDocument::parse(stored.c_str());
    jsonChildCount(document.get());
    if (jsonNodeKind(document.get()) == kJsonObject) {
        for (JsonHandle** slot = jsonBegin(document.get()); slot != jsonEnd(document.get()); ++slot) {
            revisionDict[jsonNodeName(*slot)] = jsonNodeInt(*slot);
        }
    } else if (!stored.empty()) {
        engine::GELog("the stored revisions of the download module cannot be read; they start at 0");
    }
    VRKLibrary::VRKFileUtils::getInstance()->createDirectories(
        VRKLibrary::VRKFileUtils::getInstance()->getDownloadDirectory());
}

int DownloadModule::revisionWithProjectName(const std::string& project) const {
    const auto found = revisionDict.find(project);
    return found != revisionDict.end() ? found->second : 0;
}

void DownloadModule::setRevisionWithProjectName(const std::string& project, int revision) {
    revisionDict[project] = revision;
    writeRevisions();
}

void DownloadModule::writeRevisions() {
    // Builds a fresh object from the whole map each time; std::map iteration writes the projects
    // in name order.
    JsonDocument document(jsonNewNode(kJsonObject));
    for (const auto& entry : revisionDict) {
        const std::string number = std::to_string(entry.second);
        // Stored as texts; read back with jsonNodeInt like numbers.
        jsonPushBack(document.get(), jsonNewString(entry.first.c_str(), number.c_str()));
    }
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(jsonWriteCompact(document.get()), kRevisionDictionaryKey);
    defaults->synchronize();
}

// Reads all settings at once into a copy, so a worker thread can use them without touching
// GameSettings. serverSet comes from isSet, so a server URL that was never set stops every
// request.
DownloadModule::ServerAccess DownloadModule::currentServerAccess() {
    const GameSettings* settings = GameSettings::getInstance();
    ServerAccess access;
    access.serverSet = settings->isSet(GameSettings::kModuleServerUrlName);
    access.moduleServerUrl = settings->moduleServerUrl();
    access.connectTimeout = settings->connectTimeout();
    access.readTimeout = settings->readTimeout();
    access.downloadFolder = VRKLibrary::VRKFileUtils::getInstance()->getDownloadDirectory();
    return access;
}

// Without a set server it returns false before any network use. A failed transfer logs the URL,
// the response code and the error text, and leaves body untouched.
bool DownloadModule::fetch(const ServerAccess& access, engine::BlockingHttpFetch& connection, const std::string& url,
                           std::string& body) {
    if (!access.serverSet) {
        engine::GELog("download module: no %s is set; %s is not asked", GameSettings::kModuleServerUrlName, url.c_str());
        return false;
    }
    engine::BlockingHttpFetchResult result = connection.fetch(url, access.connectTimeout, access.readTimeout);
    if (!result.succeeded) {
        engine::GELog("download module: %s failed (%d) %s", url.c_str(), result.responseCode, result.errorText.c_str());
        return false;
    }
    body.assign(result.body.begin(), result.body.end());
    return true;
}

int DownloadModule::readHeadRevision(const std::string& answer) {
    // Read from this answer itself: a document kept under the address would
    // keep the first answer of the run.
    JsonDocument document = JsonDocument::parse(answer.c_str());
    engine::GELog("파싱된 결과 %s ", jsonWriteFormatted(document.get()));
    return jsonNodeInt(jsonChildNamed(document.get(), "HRV"));
}

// The fetch result is not checked: a failed or skipped request leaves the text empty, and the
// answer is whatever readHeadRevision gives for empty text.
int DownloadModule::headRevision(const ServerAccess& access, engine::BlockingHttpFetch& connection,
                                 const std::string& project) {
    const std::string address = access.moduleServerUrl + "/app/1.vq?project=" + project;
    std::string text;
    fetch(access, connection, escapeUrl(address), text);
    return readHeadRevision(text);
}

int DownloadModule::getServerHeadRevisionWithProjectName(const std::string& project) {
    engine::BlockingHttpFetch connection;
    return headRevision(currentServerAccess(), connection, project);
}

// Reports through listed whether the text parsed to anything but null. It then keeps only the FLOC
// entries that isPlainRelativePath accepts, logging each rejected path with its reason.
std::vector<std::string> DownloadModule::readRevisionPaths(const std::string& answer, bool* listed) {
    JsonDocument document = JsonDocument::parse(answer.c_str());
    jsonChildCount(document.get());
    engine::GELog("파싱된 결과 %s ", jsonWriteFormatted(document.get()));
    if (listed != nullptr) {
        *listed = jsonNodeKind(document.get()) != kJsonNull;
    }
    JsonHandle* list = jsonChildNamed(document.get(), "FLOC");
    std::vector<std::string> paths;
    for (int i = 0; i < jsonChildCount(list); ++i) {
        const std::string path = jsonNodeText(jsonChildAt(list, i));
        std::string why;
        if (!VRKLibrary::VRKFileUtils::isPlainRelativePath(path, &why)) {
            engine::GELog("download module: listed path \"%s\" is skipped: %s", path.c_str(), why.c_str());
            continue;
        }
        engine::GELog("full pathStr : %s", path.c_str());
        paths.push_back(path);
    }
    // Logs the kept paths a second time, after filtering, so the log shows exactly what is
    // returned.
    for (const std::string& path : paths) {
        engine::GELog("웹경로.. %s", path.c_str());
    }
    return paths;
}

std::vector<std::string> DownloadModule::revisionPaths(const ServerAccess& access,
                                                       engine::BlockingHttpFetch& connection, int revision,
                                                       const std::string& project, bool* listed) {
    // An int always fits: "&revision=" plus at most eleven digits and a sign stays well under 32
    // bytes; revision 7 becomes "&revision=7".
    char revisionText[32];
    std::snprintf(revisionText, sizeof revisionText, "&revision=%d", revision);
    const std::string address = access.moduleServerUrl + "/app/3.vq?project=" + project + revisionText;
    std::string text;
    const bool fetched = fetch(access, connection, escapeUrl(address), text);
    bool json = false;
    std::vector<std::string> paths = readRevisionPaths(text, &json);
    // Listed needs both a completed fetch and a JSON answer, so a skipped or failed request counts
    // as not listed, even though the empty text was parsed.
    if (listed != nullptr) {
        *listed = fetched && json;
    }
    return paths;
}

std::vector<std::string> DownloadModule::getDownLoadRevisionURLs(int revision, const std::string& project,
                                                                  bool* listed) {
    engine::BlockingHttpFetch connection;
    return revisionPaths(currentServerAccess(), connection, revision, project, listed);
}

int DownloadModule::fetchHeadRevisionFiles(const ServerAccess& access, engine::BlockingHttpFetch& connection,
                                           const std::string& project, int stored) {
    const int head = headRevision(access, connection, project);
    // When nothing is newer, the stored revision is returned unchanged and no list is fetched.
    if (head <= stored) {
        return stored;
    }
    std::vector<std::string> paths;
    // With stored 3 and head 5, the lists of revisions 4 and 5 are appended in that order. The
    // first missing list fails the whole run before any file is fetched.
    for (int revision = stored + 1; revision <= head; ++revision) {
        bool listed = false;
        const std::vector<std::string> listedPaths = revisionPaths(access, connection, revision, project, &listed);
        if (!listed) {
            return kDownloadFailed;
        }
        paths.insert(paths.end(), listedPaths.begin(), listedPaths.end());
    }
    // All or nothing: a file that failed is fetched again next time.
    return saveFiles(access, connection, paths) ? head : kDownloadFailed;
}

int DownloadModule::downLoadFilesWithProjectName(const std::string& project) {
    engine::BlockingHttpFetch connection;
    return fetchHeadRevisionFiles(currentServerAccess(), connection, project, revisionWithProjectName(project));
}

bool DownloadModule::isSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // Iterating as unsigned char lets bytes of 0x80 and above, such as UTF-8 names, pass. Control
    // characters, DEL and both separators fail, so a\b is rejected.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') {
            return false;
        }
    }
    return true;
}

bool DownloadModule::saveFiles(const ServerAccess& access, engine::BlockingHttpFetch& connection,
                               const std::vector<std::string>& paths) {
    // Keyed by last component, so a later path replaces an earlier one with the same name:
    // r4/x.png followed by r5/x.png keeps r5/x.png. The files are then fetched once each, in name
    // order.
    std::map<std::string, std::string> newestByName;
    for (const std::string& path : paths) {
        newestByName[lastComponent(path)] = path;
    }
    VRKLibrary::VRKFileUtils* files = VRKLibrary::VRKFileUtils::getInstance();
    files->createDirectories(access.downloadFolder);
    bool everySaved = true;
    for (const auto& entry : newestByName) {
        // The name from the server becomes a path: only a plain name may.
        if (!isSafeFileName(entry.first)) {
            // An unsafe name marks the whole save as failed, but the loop goes on with the other
            // files.
            engine::GELog("download module: \"%s\" is not a file name that can be saved", entry.second.c_str());
            everySaved = false;
            continue;
        }
        std::string body;
        if (!fetch(access, connection, access.moduleServerUrl + "/" + entry.second, body)) {
            everySaved = false;
            continue;
        }
        // Saved flat under the last component, so the folder structure of the server's paths is
        // not kept.
        const std::string filePath = access.downloadFolder + entry.first;
        if (files->writeFileBytes(filePath, body.data(), body.size())) {
            engine::GELog("File Save : %s", filePath.c_str());
        } else {
            engine::GELog("%s could not be written", filePath.c_str());
            everySaved = false;
        }
    }
    return everySaved;
}

bool DownloadModule::downloadAndSaveFile(const std::vector<std::string>& paths) {
    engine::BlockingHttpFetch connection;
    return saveFiles(currentServerAccess(), connection, paths);
}

// A failure logs the kept revision and returns kDownloadFailed without writing anything. Otherwise
// the reached revision is stored and read back, so the return value equals reached.
int DownloadModule::applyDownloadResult(const std::string& project, int reached) {
    if (reached == kDownloadFailed) {
        engine::GELog("download module: %s stays at revision %d", project.c_str(), revisionWithProjectName(project));
        return kDownloadFailed;
    }
    setRevisionWithProjectName(project, reached);
    engine::GELog("라스트 리비전 :%d", reached);
    return revisionWithProjectName(project);
}

int DownloadModule::downloadHeadRevisionWithProjectName(const std::string& project) {
    // Lives for the whole call, so its done line comes after the stored revision is written.
    BusyIndicator busy(project);
    engine::GELog("헤드 리비전 :%d", revisionWithProjectName(project));
    return applyDownloadResult(project, downLoadFilesWithProjectName(project));
}

bool DownloadModule::isDownloadFile(const std::string& fileName) const {
    return VRKLibrary::VRKFileUtils::getInstance()->isRegularFile(
        VRKLibrary::VRKFileUtils::getInstance()->getDownloadDirectory() + fileName);
}

std::string DownloadModule::getFileName(const std::string& path) const {
    if (!path.empty() && path.front() == '/') {
        return path;
    }
    // Files are kept flat, by their last path component.
    const std::string name = lastComponent(path);
    // The download folder is checked first, by last component: "img/a.png" becomes the downloaded
    // a.png when that file exists, otherwise the bundle's img/a.png, otherwise the argument
    // unchanged.
    if (!name.empty() && isDownloadFile(name)) {
        return VRKLibrary::VRKFileUtils::getInstance()->getDownloadDirectory() + name;
    }
    const std::string inBundle = engine::PlatformDirectories::resourceRoot() + "/" + path;
    if (VRKLibrary::VRKFileUtils::getInstance()->isRegularFile(inBundle)) {
        return inBundle;
    }
    return path;
}
