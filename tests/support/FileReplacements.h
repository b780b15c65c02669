#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <utility>

namespace testsupport {

// Counts the times a file of a folder is replaced whole (written aside, then
// moved over it, as every store of the game writes) from its making on. The
// kernel queues the moves as they happen, so a count read after the writes
// holds them all.
class FileReplacements {
public:
    FileReplacements(const std::string& folder, std::string name) : m_name(std::move(name)) {
        m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_inotify >= 0) {
            // The moves from the files written aside too: the kernel folds an
            // event into the one queued before it when they look alike.
            m_watching = inotify_add_watch(m_inotify, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO) >= 0;
        }
    }
    ~FileReplacements() {
        if (m_inotify >= 0) {
            ::close(m_inotify);
        }
    }
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    bool watching() const { return m_watching; }

    // The replacements since the last count.
    int count() {
        int found = 0;
        alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
        ssize_t got = 0;
        while ((got = ::read(m_inotify, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 && m_name == event->name) {
                    ++found;
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return found;
    }

private:
    std::string m_name;
    int m_inotify = -1;
    bool m_watching = false;
};

}  // namespace testsupport
