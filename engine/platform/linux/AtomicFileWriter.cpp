#include "engine/platform/linux/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

}  // namespace

bool AtomicFileWriter::write(const char* path, const unsigned char* data, std::size_t size) {
    if (path == nullptr || *path == '\0') {
        GELog("cannot write a file without a path");
        return false;
    }
    std::string pattern = std::string(path) + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0) {
        GELog("cannot write %s: %s", path, std::strerror(errno));
        return false;
    }
    TemporaryFile temporary(name.data(), descriptor);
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
    const std::string target(path);
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int folder = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace engine
