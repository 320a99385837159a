#pragma once

// Runs a test body where the permission bits hold: in a child process that,
// when it runs as root, has lost the rights to write, read or change what
// the bits forbid (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER), for
// itself and for the programs it starts. Root still owns the test's files,
// so it reads them, but a folder of mode 0555 is read-only to it.

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace TestSupport {

// True when the child's body returned true.
inline bool withPermissionBitsHolding(const std::function<bool()>& body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (geteuid() == 0) {
            const int rights[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct data[2]{};
            if (syscall(SYS_capget, &header, data) != 0)
                _exit(2);
            for (const int right : rights) {
                // Out of the bounding set too, so that a started program
                // does not get it back.
                if (prctl(PR_CAPBSET_DROP, right, 0, 0, 0) != 0)
                    _exit(2);
                const unsigned bit = 1u << (right % 32);
                data[right / 32].effective &= ~bit;
                data[right / 32].permitted &= ~bit;
                data[right / 32].inheritable &= ~bit;
            }
            if (syscall(SYS_capset, &header, data) != 0)
                _exit(2);
        }
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace TestSupport
