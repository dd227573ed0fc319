// The disk beneath the run's storage: every call the file operations and the store make on files
// and directories, each with the result and errno of the system call it stands for. The real
// disk goes through the portability layer; a test hands another to the run's storage (the
// in-memory disk, or the fault wrapper around either).
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace rv {

enum class FileOperation { Open, Read, Write, Close, Rename, Delete, List, Stat };
const char* fileOperationName(FileOperation op);

class Disk {
public:
    virtual ~Disk() = default;
    // Before each counted file operation: the errno it must fail with, 0 when it goes ahead.
    // Only a fault wrapper answers otherwise.
    virtual int operationFault(FileOperation, const std::string&) { return 0; }
    // The counted operations so far (0 where nothing counts them).
    virtual std::int64_t operationCount() const { return 0; }

    virtual int open(const std::string& path, int flags, int mode) = 0;
    virtual ssize_t readAt(int fd, void* dest, std::size_t size, off_t offset) = 0;
    virtual ssize_t writeAt(int fd, const void* src, std::size_t size, off_t offset) = 0;
    // At the descriptor's own position (its end when opened to append).
    virtual ssize_t write(int fd, const void* src, std::size_t size) = 0;
    virtual int close(int fd) = 0;
    virtual int fileStat(int fd, struct stat& info) = 0;
    virtual int truncate(int fd, off_t size) = 0;
    virtual int reserve(int fd, off_t from, off_t size) = 0;
    virtual int flush(int fd) = 0;
    // The files and the directories flushed together; the index of the first that failed.
    virtual long flushAll(const std::vector<int>& fds, const std::vector<std::string>& directories) = 0;
    virtual int flushDirectory(const std::string& directory) = 0;
    virtual int stat(const std::string& path, struct stat& info) = 0;
    // The names of a directory ("" for the current one) but "." and "..".
    virtual bool list(const std::string& directory, std::vector<std::string>& names) = 0;
    virtual int remove(const std::string& path) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual bool takesNewFiles(const std::string& directory) = 0;
    // What tells the directory from any other; false when it cannot be opened.
    virtual bool identity(const std::string& directory, std::uint64_t& device, std::uint64_t& node) = 0;
    virtual std::FILE* openStream(const std::string& path, const char* mode) = 0;
};

// The system's disk, through the portability layer. It holds no state of its own: one serves
// every storage of the process.
Disk& realDisk();

}  // namespace rv
