/*
 * Carries the calls of the Disk interface to the system, some straight to the POSIX call and the
 * others through the portability layer, and hands their results back as they came. Descriptors are
 * the system's own numbers, so one obtained from open here stays open until close is called with
 * it. The single object has no data members, so nothing carries over between calls except what the
 * system keeps.
 */
#include "storage/disk.h"

#include <unistd.h>

#include "frame/portable.h"

namespace rv {

namespace {

// The files and directories of the system, through the portability layer.
class RealDisk final : public Disk {
public:
    int open(const std::string& path, int flags, int mode) override { return openNative(path.c_str(), flags, mode); }
    // The rv:: is needed: inside the class a plain readAt names this very method, which would call
    // itself without end. The same holds for writeAt and flushDirectory.
    ssize_t readAt(int fd, void* dest, std::size_t size, off_t offset) override { return rv::readAt(fd, dest, size, offset); }
    ssize_t writeAt(int fd, const void* src, std::size_t size, off_t offset) override {
        return rv::writeAt(fd, src, size, offset);
    }
    // A short count goes back as it is; nothing here loops to write the rest.
    ssize_t write(int fd, const void* src, std::size_t size) override { return ::write(fd, src, size); }
    int close(int fd) override { return ::close(fd); }
    int fileStat(int fd, struct stat& info) override { return ::fstat(fd, &info); }
    int truncate(int fd, off_t size) override { return ::ftruncate(fd, size); }
    int reserve(int fd, off_t from, off_t size) override { return reserveSpace(fd, from, size); }
    int flush(int fd) override { return flushToDisk(fd); }
    long flushAll(const std::vector<int>& fds, const std::vector<std::string>& directories) override {
        return flushAllToDisk(fds, directories);
    }
    int flushDirectory(const std::string& directory) override { return rv::flushDirectory(directory.c_str()); }
    int stat(const std::string& path, struct stat& info) override { return statPath(path, info); }
    bool list(const std::string& directory, std::vector<std::string>& names) override {
        return listDirectoryNames(directory, names);
    }
    int remove(const std::string& path) override { return removeName(path); }
    int rename(const std::string& from, const std::string& to) override { return replaceName(from.c_str(), to.c_str()); }
    bool takesNewFiles(const std::string& directory) override { return directoryTakesNewFiles(directory.c_str()); }
    // The directory is opened only to learn its two numbers, which are copied out before the
    // handle is closed. On failure both outputs keep their old values.
    bool identity(const std::string& directory, std::uint64_t& device, std::uint64_t& node) override {
        DirectoryHandle handle;
        if (!openDirectory(directory.c_str(), handle)) return false;
        device = handle.device;
        node = handle.node;
        closeDirectory(handle);
        return true;
    }
    std::FILE* openStream(const std::string& path, const char* mode) override { return openStreamNative(path, mode); }
};

}  // namespace

const char* fileOperationName(FileOperation op) {
    switch (op) {
    case FileOperation::Open: return "open";
    case FileOperation::Read: return "read";
    case FileOperation::Write: return "write";
    case FileOperation::Close: return "close";
    case FileOperation::Rename: return "rename";
    case FileOperation::Delete: return "delete";
    case FileOperation::List: return "list";
    case FileOperation::Stat: return "stat";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new operation lacks a name.
    return "?";
}

Disk& realDisk() {
    static RealDisk real;
    return real;
}

}  // namespace rv
