/*
 * Routes file operations to the run's store or to the storage's disk, nearly always after asking
 * the disk's operationFault whether they should fail. Opening, deleting and renaming choose by
 * storedRunActive; calls on a handle go by the place recorded in it when it was opened. Streams,
 * listings and looks at a file go to the disk either way. The usual order is fault, then handle,
 * then work, so an injected failure leaves the file untouched. The two close functions differ, as
 * they must release the handle regardless.
 */
#include "storage/fileops.h"

#include <cerrno>

#include "storage/store.h"
#include "frame/portable.h"
#include "storage/disk.h"
#include "storage/listings.h"
#include "frame/textlines.h"

namespace rv {

namespace {

// Counts one operation on the storage's disk; true, with errno set, when it must fail.
bool failsHere(Storage& storage, FileOperation op, const std::string& path) {
    // This call is also what advances a fault wrapper's count, so it must be made exactly once for
    // an operation.
    const int e = storage.disk->operationFault(op, path);
    if (e != 0) errno = e;
    return e != 0;
}

bool inStore(FileHandle fd) { return fd.where == FileHandle::Where::Store; }

// A handle that names no open file: the call fails as the system's would.
bool closed(FileHandle fd) {
    if (fd.isOpen()) return false;
    errno = EBADF;
    return true;
}

}  // namespace

std::int64_t fileOperationCount(const Storage& storage) { return storage.disk->operationCount(); }

// There is one slot: a new observer replaces the one before.
void observeWrites(Storage& storage, WriteObserver observer) { storage.writeObserver = observer; }

FileHandle openFile(Storage& storage, const std::string& path, int flags, mode_t mode) {
    if (failsHere(storage, FileOperation::Open, path)) return {};
    if (storedRunActive(storage)) return storeOpen(storage, path, flags, mode);
    const int fd = storage.disk->open(path, flags, static_cast<int>(mode));
    if (fd < 0) return {};
    return {FileHandle::Where::Disk, fd};
}

ssize_t readFileAt(Storage& storage, FileHandle fd, void* dest, std::size_t size, off_t offset, const std::string& path) {
    if (failsHere(storage, FileOperation::Read, path)) return -1;
    if (closed(fd)) return -1;
    if (inStore(fd)) return storeReadAt(storage, fd, dest, size, offset);
    return storage.disk->readAt(fd.id, dest, size, offset);
}

ssize_t writeFileAt(Storage& storage, FileHandle fd, const void* src, std::size_t size, off_t offset, const std::string& path) {
    if (failsHere(storage, FileOperation::Write, path)) return -1;
    if (closed(fd)) return -1;
    const ssize_t put =
        inStore(fd) ? storeWriteAt(storage, fd, src, size, offset) : storage.disk->writeAt(fd.id, src, size, offset);
    // The observer is told of the bytes that went through, not those asked for: if 300 of 512 were
    // written, it sees 300. A failed or empty write is not shown.
    if (put > 0 && storage.writeObserver != nullptr) storage.writeObserver(path, offset, src, static_cast<std::size_t>(put));
    return put;
}

ssize_t writeFileData(Storage& storage, FileHandle fd, const void* src, std::size_t size, const std::string& path) {
    if (failsHere(storage, FileOperation::Write, path)) return -1;
    if (closed(fd)) return -1;
    // Writes made here, at the handle's own position, are not shown to the observer, which needs
    // an offset.
    if (inStore(fd)) return storeWrite(storage, fd, src, size);
    return storage.disk->write(fd.id, src, size);
}

int syncFile(Storage& storage, FileHandle fd, const std::string& path) {
    if (failsHere(storage, FileOperation::Write, path)) return -1;
    if (closed(fd)) return -1;
    if (inStore(fd)) return 0;   // the commit flushes
    return storage.disk->flush(fd.id);
}

long syncAll(Storage& storage, const std::vector<FileHandle>& fds, const std::vector<std::string>& paths,
             const std::vector<std::string>& directories) {
    // Every fault is asked for before anything is flushed, so an injected failure flushes nothing.
    // With two files and one directory, i = 2 stands for directories[0]. Each handle needs its
    // entry in paths.
    for (std::size_t i = 0; i < fds.size() + directories.size(); ++i)
        if (failsHere(storage, FileOperation::Write, i < fds.size() ? paths[i] : directories[i - fds.size()]))
            return static_cast<long>(i);
    // Files on the disk only: the disk refuses any other (EBADF), as it would a closed one.
    std::vector<int> onDisk;
    // A handle not on the disk becomes -1 instead of being left out, so that the index flushAll
    // returns still points at the right entry of fds.
    for (const FileHandle fd : fds) onDisk.push_back(fd.where == FileHandle::Where::Disk ? fd.id : -1);
    return storage.disk->flushAll(onDisk, directories);
}

int truncateFile(Storage& storage, FileHandle fd, off_t size, const std::string& path) {
    if (failsHere(storage, FileOperation::Write, path)) return -1;
    // Only files on the disk can be resized; a handle of the store is refused with the same error
    // as a closed one.
    if (closed(fd) || inStore(fd)) {
        errno = EBADF;
        return -1;
    }
    return storage.disk->truncate(fd.id, size);
}

int reserveFileSpace(Storage& storage, FileHandle fd, off_t from, off_t size, const std::string& path) {
    if (failsHere(storage, FileOperation::Write, path)) return -1;
    if (closed(fd) || inStore(fd)) {
        errno = EBADF;
        return -1;
    }
    return storage.disk->reserve(fd.id, from, size);
}

std::int64_t fileSizeLimit() { return processFileSizeLimit(); }

int syncDirectory(Storage& storage, const std::string& directory) {
    if (failsHere(storage, FileOperation::Write, directory)) return -1;
    return storage.disk->flushDirectory(directory);
}

std::int64_t fileSize(Storage& storage, FileHandle fd) {
    if (closed(fd)) return -1;
    if (inStore(fd)) return storeSize(storage, fd);
    struct stat info {};
    if (storage.disk->fileStat(fd.id, info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

int closeFile(Storage& storage, FileHandle fd, const std::string& path) {
    // The fault is asked for first but does not stop the close, so the handle is released even
    // when the caller is told it failed.
    const int e = storage.disk->operationFault(FileOperation::Close, path);
    const int result = closed(fd) ? -1 : inStore(fd) ? storeClose(storage, fd) : storage.disk->close(fd.id);
    if (e == 0) return result;
    // Set after the real close, which may itself have changed errno.
    errno = e;
    return -1;
}

// Asks for no fault, so a test's count stays as it was. A handle that is not open is passed over.
void releaseFile(Storage& storage, FileHandle fd) {
    if (inStore(fd))
        storeClose(storage, fd);
    else if (fd.isOpen())
        storage.disk->close(fd.id);
}

std::FILE* openStream(Storage& storage, const std::string& path, const char* mode) {
    if (failsHere(storage, FileOperation::Open, path)) return nullptr;
    // A stream reaches the disk even in a stored run: a name it makes is not in a kept listing.
    if (std::string(mode).find_first_of("wa+") != std::string::npos) forgetListings(storage);
    return storage.disk->openStream(path, mode);
}

std::size_t writeStream(Storage& storage, std::FILE* file, const void* src, std::size_t size, const std::string& path) {
    if (failsHere(storage, FileOperation::Write, path)) return 0;
    // A full count means only that the stream took the bytes. They may still be in its buffer, and
    // a full disk may not show until flushStream or closeStream.
    return std::fwrite(src, 1, size, file);
}

int flushStream(Storage& storage, std::FILE* file, const std::string& path) {
    if (failsHere(storage, FileOperation::Write, path)) return EOF;
    return std::fflush(file);
}

bool readStreamLine(Storage& storage, std::FILE* file, std::string& line, const std::string& path, bool& failed) {
    if (failsHere(storage, FileOperation::Read, path)) {
        // Cleared so that a caller does not take the previous line for a new one.
        line.clear();
        failed = true;
        return false;
    }
    const bool read = readTextLine(file, line);
    failed = std::ferror(file) != 0;
    // A line cut short by a read error is reported as a failure, not as a last line.
    return read && !failed;
}

int closeStream(Storage& storage, std::FILE* file, const std::string& path) {
    const int e = storage.disk->operationFault(FileOperation::Close, path);
    // fclose writes out what is still buffered, so its result can be the first sign of a failed
    // write.
    const int result = std::fclose(file);
    if (e == 0) return result;
    errno = e;
    return EOF;
}

int deleteFile(Storage& storage, const std::string& path) {
    if (failsHere(storage, FileOperation::Delete, path)) return -1;
    if (storedRunActive(storage)) return storeDelete(storage, path);
    return storage.disk->remove(path);
}

bool listDirectory(Storage& storage, const std::string& directory, std::vector<std::string>& names) {
    // Emptied before the fault is asked for, so a failure there leaves no old names behind.
    names.clear();
    // Only the fault is given "." for the current directory; the disk still receives the empty
    // name.
    if (failsHere(storage, FileOperation::List, directory.empty() ? "." : directory)) return false;
    return storage.disk->list(directory, names);
}

int statFile(Storage& storage, const std::string& path, struct stat& info) {
    if (failsHere(storage, FileOperation::Stat, path)) return -1;
    return storage.disk->stat(path, info);
}

int renameFile(Storage& storage, const std::string& from, const std::string& to) {
    if (failsHere(storage, FileOperation::Rename, from)) return -1;
    if (storedRunActive(storage)) return storeRename(storage, from, to);
    return storage.disk->rename(from, to);
}

}  // namespace rv
