#include "engine/platform/linux/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/GELog.h"

namespace engine {

namespace {

// Closes and, unless kept, removes a temporary file on every way out.
class TemporaryFile {
public:
    TemporaryFile(std::string path, int descriptor) : m_path(std::move(path)), m_descriptor(descriptor) {}
    ~TemporaryFile() {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
        if (!m_kept) {
            ::unlink(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return m_descriptor; }
    const std::string& path() const { return m_path; }
    bool close() {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return ::close(descriptor) == 0;
    }
    void keep() { m_kept = true; }

private:
    std::string m_path;
    int m_descriptor;
    bool m_kept = false;
};

bool writeAll(int descriptor, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

AtomicFileWriter::WrittenHook s_writtenHook = nullptr;

constexpr const char* kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporarySuffixLength = 6;  // mkstemp's XXXXXX

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

bool isTemporaryNameOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + kTemporaryInfix;
    if (name.size() != prefix.size() + kTemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) {
            return false;
        }
    }
    return true;
}

// A writer killed mid-write leaves its temporary file behind. Such files of
// this target are removed before the next write; a writer still at work holds
// a lock on its own, so only files nobody holds go, and only files of ours.
void removeStaleTemporaries(const std::string& directory, const std::string& base) {
    std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(directory.c_str()), &::closedir);
    if (!folder) {
        return;
    }
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string name = entry->d_name;
        if (!isTemporaryNameOf(name, base)) {
            continue;
        }
        const std::string path = directory + "/" + name;
        Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status {};
        if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != ::geteuid() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        if (::unlink(path.c_str()) == 0) {
            GELog("removed %s, left by a write that did not finish", path.c_str());
        }
    }
}

}  // namespace

bool AtomicFileWriter::write(const char* path, const unsigned char* data, std::size_t size) {
    if (path == nullptr || *path == '\0') {
        GELog("cannot write a file without a path");
        return false;
    }
    const std::string target(path);
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    removeStaleTemporaries(directory, slash == std::string::npos ? target : target.substr(slash + 1));

    std::string pattern = target + kTemporaryInfix + std::string(kTemporarySuffixLength, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0) {
        GELog("cannot write %s: %s", path, std::strerror(errno));
        return false;
    }
    TemporaryFile temporary(name.data(), descriptor);
    // The lock tells a later write that this file is still being written. A
    // second descriptor keeps it until the rename, past the close below.
    Descriptor lockHolder(::dup(descriptor));
    if (lockHolder.get() >= 0) {
        ::flock(lockHolder.get(), LOCK_EX | LOCK_NB);
    }
    // mkstemp makes the file private; a saved picture gets the usual mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);

    if (!writeAll(descriptor, data, size) || ::fsync(descriptor) != 0) {
        GELog("cannot write %s: %s", path, std::strerror(errno));
        return false;
    }
    if (!temporary.close()) {
        GELog("cannot write %s: %s", path, std::strerror(errno));
        return false;
    }
    if (::rename(temporary.path().c_str(), path) != 0) {
        GELog("cannot write %s: %s", path, std::strerror(errno));
        return false;
    }
    temporary.keep();

    // The rename itself must reach the disk too.
    const int folder = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    if (s_writtenHook != nullptr) {
        s_writtenHook(path);
    }
    return true;
}

void AtomicFileWriter::setWrittenHook(WrittenHook hook) {
    s_writtenHook = hook;
}

}  // namespace engine
