#include "storage/fileops.h"

#include <cerrno>

#include "storage/store.h"
#include "frame/portable.h"
#include "storage/disk.h"
#include "storage/listings.h"
#include "frame/textlines.h"

namespace rv {

namespace {

WriteObserver writeObserver = nullptr;

// Counts one operation on the disk in use; true, with errno set, when it must fail.
bool failsHere(FileOperation op, const std::string& path) {
    const int e = disk().operationFault(op, path);
    if (e != 0) errno = e;
    return e != 0;
}

}  // namespace

std::int64_t fileOperationCount() { return disk().operationCount(); }

void observeWrites(WriteObserver observer) { writeObserver = observer; }

int openFile(const std::string& path, int flags, mode_t mode) {
    if (failsHere(FileOperation::Open, path)) return -1;
    if (storedRunActive()) return storeOpen(path, flags, mode);
    return disk().open(path, flags, static_cast<int>(mode));
}

ssize_t readFileAt(int fd, void* dest, std::size_t size, off_t offset, const std::string& path) {
    if (failsHere(FileOperation::Read, path)) return -1;
    if (storeHandles(fd)) return storeReadAt(fd, dest, size, offset);
    return disk().readAt(fd, dest, size, offset);
}

ssize_t writeFileAt(int fd, const void* src, std::size_t size, off_t offset, const std::string& path) {
    if (failsHere(FileOperation::Write, path)) return -1;
    const ssize_t put = storeHandles(fd) ? storeWriteAt(fd, src, size, offset) : disk().writeAt(fd, src, size, offset);
    if (put > 0 && writeObserver != nullptr) writeObserver(path, offset, src, static_cast<std::size_t>(put));
    return put;
}

ssize_t writeFileData(int fd, const void* src, std::size_t size, const std::string& path) {
    if (failsHere(FileOperation::Write, path)) return -1;
    if (storeHandles(fd)) return storeWrite(fd, src, size);
    return disk().write(fd, src, size);
}

int syncFile(int fd, const std::string& path) {
    if (failsHere(FileOperation::Write, path)) return -1;
    if (storeHandles(fd)) return 0;   // the commit flushes
    return disk().flush(fd);
}

long syncAll(const std::vector<int>& fds, const std::vector<std::string>& paths,
             const std::vector<std::string>& directories) {
    for (std::size_t i = 0; i < fds.size() + directories.size(); ++i)
        if (failsHere(FileOperation::Write, i < fds.size() ? paths[i] : directories[i - fds.size()]))
            return static_cast<long>(i);
    return disk().flushAll(fds, directories);
}

int truncateFile(int fd, off_t size, const std::string& path) {
    if (failsHere(FileOperation::Write, path)) return -1;
    return disk().truncate(fd, size);
}

int reserveFileSpace(int fd, off_t from, off_t size, const std::string& path) {
    if (failsHere(FileOperation::Write, path)) return -1;
    return disk().reserve(fd, from, size);
}

std::int64_t fileSizeLimit() { return processFileSizeLimit(); }

int syncDirectory(const std::string& directory) {
    if (failsHere(FileOperation::Write, directory)) return -1;
    return disk().flushDirectory(directory);
}

std::int64_t fileSize(int fd) {
    if (storeHandles(fd)) return storeSize(fd);
    struct stat info {};
    if (disk().fileStat(fd, info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

int closeFile(int fd, const std::string& path) {
    const int e = disk().operationFault(FileOperation::Close, path);
    const int result = storeHandles(fd) ? storeClose(fd) : disk().close(fd);
    if (e == 0) return result;
    errno = e;
    return -1;
}

void releaseFile(int fd) {
    if (storeHandles(fd))
        storeClose(fd);
    else
        disk().close(fd);
}

std::FILE* openStream(const std::string& path, const char* mode) {
    if (failsHere(FileOperation::Open, path)) return nullptr;
    // A stream reaches the disk even in a stored run: a name it makes is not in a kept listing.
    if (std::string(mode).find_first_of("wa+") != std::string::npos) forgetListings();
    return disk().openStream(path, mode);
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
    const int e = disk().operationFault(FileOperation::Close, path);
    const int result = std::fclose(file);
    if (e == 0) return result;
    errno = e;
    return EOF;
}

int deleteFile(const std::string& path) {
    if (failsHere(FileOperation::Delete, path)) return -1;
    if (storedRunActive()) return storeDelete(path);
    return disk().remove(path);
}

bool listDirectory(const std::string& directory, std::vector<std::string>& names) {
    names.clear();
    if (failsHere(FileOperation::List, directory.empty() ? "." : directory)) return false;
    return disk().list(directory, names);
}

int statFile(const std::string& path, struct stat& info) {
    if (failsHere(FileOperation::Stat, path)) return -1;
    return disk().stat(path, info);
}

int renameFile(const std::string& from, const std::string& to) {
    if (failsHere(FileOperation::Rename, from)) return -1;
    if (storedRunActive()) return storeRename(from, to);
    return disk().rename(from, to);
}

}  // namespace rv
