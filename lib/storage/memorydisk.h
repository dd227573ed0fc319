// A disk held in memory, for the tests where a real directory is not the point: files by their
// full names, with their bytes and modes, directories made by name, and descriptors of its own
// (numbers that mean something only to it). Nothing of it reaches the system's disk. Streams
// are not served (a stream is the C library's), nor flushes needed: every call is on "disk".
#pragma once
#include <map>
#include <string>
#include <vector>

#include "storage/disk.h"

namespace rv {

class MemoryDisk final : public Disk {
public:
    // Makes a directory (and those above it) for files to go into.
    void makeDirectory(const std::string& path);
    // A file's bytes, put or read directly (the test's own look at the disk).
    void putFile(const std::string& path, const std::string& bytes, int mode = 0644);
    bool holds(const std::string& path) const;
    std::string bytesOf(const std::string& path) const;

    int open(const std::string& path, int flags, int mode) override;
    ssize_t readAt(int fd, void* dest, std::size_t size, off_t offset) override;
    ssize_t writeAt(int fd, const void* src, std::size_t size, off_t offset) override;
    ssize_t write(int fd, const void* src, std::size_t size) override;
    int close(int fd) override;
    int fileStat(int fd, struct stat& info) override;
    int truncate(int fd, off_t size) override;
    int reserve(int, off_t, off_t) override { return 0; }
    int flush(int fd) override;
    long flushAll(const std::vector<int>& fds, const std::vector<std::string>& directories) override;
    int flushDirectory(const std::string& directory) override;
    int stat(const std::string& path, struct stat& info) override;
    bool list(const std::string& directory, std::vector<std::string>& names) override;
    int remove(const std::string& path) override;
    int rename(const std::string& from, const std::string& to) override;
    bool takesNewFiles(const std::string& directory) override;
    bool identity(const std::string& directory, std::uint64_t& device, std::uint64_t& node) override;
    std::FILE* openStream(const std::string& path, const char* mode) override;

private:
    struct File {
        std::string bytes;
        int mode = 0644;
        std::uint64_t node = 0;
    };
    struct Open {
        std::string path;
        bool writable = false;
        bool append = false;
        std::uint64_t position = 0;
    };
    std::map<std::string, File> files;
    std::map<std::string, std::uint64_t> directories{{"/", 1}};   // with their numbers
    std::map<int, Open> opened;
    int nextFd = 3;
    std::uint64_t nextNode = 2;
    File* fileOf(int fd);
};

}  // namespace rv
