#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

// While it lives, the calling thread's file accesses obey the permission bits
// as a plain user's do, also when the tests run as root: the thread's
// effective set gives up the two capabilities that let root read anything,
// and takes them back from its permitted set at the end. Other threads keep
// theirs. A process without them has nothing to give up.
class UnprivilegedFileAccess {
public:
    UnprivilegedFileAccess() {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, m_saved) != 0) {
            return;
        }
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_changed = ::syscall(SYS_capset, &header, reduced) == 0;
    }
    ~UnprivilegedFileAccess() {
        if (m_changed) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            ::syscall(SYS_capset, &header, m_saved);
        }
    }

    UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
    UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

private:
    __user_cap_data_struct m_saved[2] = {};
    bool m_changed = false;
};

}  // namespace testsupport
