#include "frame/runlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace rv {

namespace {

struct HeldLock {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};

std::vector<HeldLock> held;

// Locks one directory; false when another process holds it.
bool lockDirectory(const std::string& directory) {
    const char* name = directory.empty() ? "." : directory.c_str();
    const int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return true;
    }
    for (const HeldLock& h : held)
        if (h.device == info.st_dev && h.inode == info.st_ino) {
            ::close(fd);
            return true;
        }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return false;
    }
    held.push_back({fd, info.st_dev, info.st_ino});
    return true;
}

}  // namespace

std::string lockRunDirectories(const std::string& workingDirectory, const std::string& gameDirectory) {
    for (const std::string& d : {workingDirectory, gameDirectory}) {
        if (lockDirectory(d)) continue;
        unlockRunDirectories();
        return d.empty() ? std::string(".") : d;
    }
    return {};
}

void unlockRunDirectories() {
    for (const HeldLock& h : held) ::close(h.fd);
    held.clear();
}

}  // namespace rv
