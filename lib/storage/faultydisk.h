// The tests' fault injection: a disk around another that counts the file operations made on it
// (each as the file layers name it: an open, a read, ... of a file the store may serve from
// memory) and makes the Nth fail with the error a test chooses, or ends the process there as a
// power cut would, or lets another program act on the files just before it.
#pragma once
#include <cstdint>
#include <string>

#include "storage/disk.h"

namespace rv {

// What the armed fault hit, once it has: the operation and the file's name.
struct InjectedFault {
    bool happened = false;
    FileOperation operation = FileOperation::Open;
    std::string path;
};

class FaultyDisk final : public Disk {
public:
    explicit FaultyDisk(Disk& inner) : inner(inner) {}
    // Operation number `at` (counted from 1, from the next one on) fails with `error`; 0 disarms.
    // The count starts again from 0.
    void failAt(std::int64_t at, int error);
    // Operation number `at` ends the process with SIGKILL instead: nothing after it runs.
    void killAt(std::int64_t at);
    // `hook` runs just before operation number `at` goes ahead; nullptr disarms.
    void hookAt(std::int64_t at, void (*hook)());
    const InjectedFault& injected() const { return hit; }

    int operationFault(FileOperation op, const std::string& path) override;
    std::int64_t operationCount() const override { return count; }

    int open(const std::string& path, int flags, int mode) override { return inner.open(path, flags, mode); }
    ssize_t readAt(int fd, void* dest, std::size_t size, off_t offset) override { return inner.readAt(fd, dest, size, offset); }
    ssize_t writeAt(int fd, const void* src, std::size_t size, off_t offset) override {
        return inner.writeAt(fd, src, size, offset);
    }
    ssize_t write(int fd, const void* src, std::size_t size) override { return inner.write(fd, src, size); }
    int close(int fd) override { return inner.close(fd); }
    int fileStat(int fd, struct stat& info) override { return inner.fileStat(fd, info); }
    int truncate(int fd, off_t size) override { return inner.truncate(fd, size); }
    int reserve(int fd, off_t from, off_t size) override { return inner.reserve(fd, from, size); }
    int flush(int fd) override { return inner.flush(fd); }
    long flushAll(const std::vector<int>& fds, const std::vector<std::string>& directories) override {
        return inner.flushAll(fds, directories);
    }
    int flushDirectory(const std::string& directory) override { return inner.flushDirectory(directory); }
    int stat(const std::string& path, struct stat& info) override { return inner.stat(path, info); }
    bool list(const std::string& directory, std::vector<std::string>& names) override { return inner.list(directory, names); }
    int remove(const std::string& path) override { return inner.remove(path); }
    int rename(const std::string& from, const std::string& to) override { return inner.rename(from, to); }
    bool takesNewFiles(const std::string& directory) override { return inner.takesNewFiles(directory); }
    bool identity(const std::string& directory, std::uint64_t& device, std::uint64_t& node) override {
        return inner.identity(directory, device, node);
    }
    std::FILE* openStream(const std::string& path, const char* mode) override { return inner.openStream(path, mode); }

private:
    Disk& inner;
    std::int64_t count = 0;
    std::int64_t failing = 0;
    int error = 0;
    bool kill = false;
    InjectedFault hit;
    std::int64_t hooked = 0;
    void (*hook)() = nullptr;
};

}  // namespace rv
