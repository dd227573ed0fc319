#include "storage/fileops.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "storage/store.h"
#include "frame/portable.h"
#include "frame/textlines.h"

namespace rv {

namespace {

struct FaultPlan {
    std::int64_t count = 0;
    std::int64_t failAt = 0;
    int error = 0;
    bool kill = false;
    InjectedFault hit;
    std::int64_t hookAt = 0;
    OperationHook hook = nullptr;
};

FaultPlan plan;
WriteObserver writeObserver = nullptr;

// Counts one operation; the errno it must fail with, or 0 when it goes ahead.
int countOperation(FileOperation op, const std::string& path) {
    ++plan.count;
    if (plan.hook != nullptr && plan.count == plan.hookAt) plan.hook();
    if (plan.failAt == 0 || plan.count != plan.failAt) return 0;
    plan.hit = {true, op, path};
    if (plan.kill) killThisProcess();
    return plan.error;
}

// Counts one operation; true, with errno set, when it is the one that must fail.
bool failsHere(FileOperation op, const std::string& path) {
    const int e = countOperation(op, path);
    if (e != 0) errno = e;
    return e != 0;
}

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
    return "?";
}

std::int64_t fileOperationCount() { return plan.count; }

void armFileFault(std::int64_t failAt, int error) { plan = {0, failAt, error, false, {}, plan.hookAt, plan.hook}; }

void armFileKill(std::int64_t killAt) { plan = {0, killAt, 0, true, {}, plan.hookAt, plan.hook}; }

void armFileHook(std::int64_t at, OperationHook hook) {
    plan.count = 0;
    plan.hookAt = hook == nullptr ? 0 : at;
    plan.hook = hook;
}

const InjectedFault& injectedFault() { return plan.hit; }

void observeWrites(WriteObserver observer) { writeObserver = observer; }

int openFile(const std::string& path, int flags, mode_t mode) {
    if (failsHere(FileOperation::Open, path)) return -1;
    if (storedRunActive()) return storeOpen(path, flags, mode);
    return openNative(path.c_str(), flags, static_cast<int>(mode));
}

ssize_t readFileAt(int fd, void* dest, std::size_t size, off_t offset, const std::string& path) {
    if (failsHere(FileOperation::Read, path)) return -1;
    if (storeHandles(fd)) return storeReadAt(fd, dest, size, offset);
    return readAt(fd, dest, size, offset);
}

ssize_t writeFileAt(int fd, const void* src, std::size_t size, off_t offset, const std::string& path) {
    if (failsHere(FileOperation::Write, path)) return -1;
    const ssize_t put = storeHandles(fd) ? storeWriteAt(fd, src, size, offset) : writeAt(fd, src, size, offset);
    if (put > 0 && writeObserver != nullptr) writeObserver(path, offset, src, static_cast<std::size_t>(put));
    return put;
}

ssize_t writeFileData(int fd, const void* src, std::size_t size, const std::string& path) {
    if (failsHere(FileOperation::Write, path)) return -1;
    if (storeHandles(fd)) return storeWrite(fd, src, size);
    return ::write(fd, src, size);
}

int syncFile(int fd, const std::string& path) {
    if (failsHere(FileOperation::Write, path)) return -1;
    if (storeHandles(fd)) return 0;   // the commit flushes
    return flushToDisk(fd);
}

long syncAll(const std::vector<int>& fds, const std::vector<std::string>& paths,
             const std::vector<std::string>& directories) {
    for (std::size_t i = 0; i < fds.size() + directories.size(); ++i)
        if (failsHere(FileOperation::Write, i < fds.size() ? paths[i] : directories[i - fds.size()]))
            return static_cast<long>(i);
    return flushAllToDisk(fds, directories);
}

int truncateFile(int fd, off_t size, const std::string& path) {
    if (failsHere(FileOperation::Write, path)) return -1;
    return ::ftruncate(fd, size);
}

int reserveFileSpace(int fd, off_t from, off_t size, const std::string& path) {
    if (failsHere(FileOperation::Write, path)) return -1;
    return reserveSpace(fd, from, size);
}

std::int64_t fileSizeLimit() { return processFileSizeLimit(); }

int syncDirectory(const std::string& directory) {
    if (failsHere(FileOperation::Write, directory)) return -1;
    return flushDirectory(directory.c_str());
}

std::int64_t fileSize(int fd) {
    if (storeHandles(fd)) return storeSize(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

int closeFile(int fd, const std::string& path) {
    const int e = countOperation(FileOperation::Close, path);
    const int result = storeHandles(fd) ? storeClose(fd) : ::close(fd);
    if (e == 0) return result;
    errno = e;
    return -1;
}

void releaseFile(int fd) {
    if (storeHandles(fd))
        storeClose(fd);
    else
        ::close(fd);
}

std::FILE* openStream(const std::string& path, const char* mode) {
    if (failsHere(FileOperation::Open, path)) return nullptr;
    return std::fopen(path.c_str(), mode);
}

std::size_t writeStream(std::FILE* file, const void* src, std::size_t size, const std::string& path) {
    if (failsHere(FileOperation::Write, path)) return 0;
    return std::fwrite(src, 1, size, file);
}

int flushStream(std::FILE* file, const std::string& path) {
    if (failsHere(FileOperation::Write, path)) return EOF;
    return std::fflush(file);
}

bool readStreamLine(std::FILE* file, std::string& line, const std::string& path, bool& failed) {
    if (failsHere(FileOperation::Read, path)) {
        line.clear();
        failed = true;
        return false;
    }
    const bool read = readTextLine(file, line);
    failed = std::ferror(file) != 0;
    return read && !failed;
}

int closeStream(std::FILE* file, const std::string& path) {
    const int e = countOperation(FileOperation::Close, path);
    const int result = std::fclose(file);
    if (e == 0) return result;
    errno = e;
    return EOF;
}

int deleteFile(const std::string& path) {
    if (failsHere(FileOperation::Delete, path)) return -1;
    if (storedRunActive()) return storeDelete(path);
    return ::unlink(path.c_str());
}

bool listDirectory(const std::string& directory, std::vector<std::string>& names) {
    names.clear();
    if (failsHere(FileOperation::List, directory.empty() ? "." : directory)) return false;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return false;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    errno = error;
    return error == 0;
}

int statFile(const std::string& path, struct stat& info) {
    if (failsHere(FileOperation::Stat, path)) return -1;
    return ::stat(path.c_str(), &info);
}

int renameFile(const std::string& from, const std::string& to) {
    if (failsHere(FileOperation::Rename, from)) return -1;
    if (storedRunActive()) return storeRename(from, to);
    return replaceName(from.c_str(), to.c_str());
}

}  // namespace rv
