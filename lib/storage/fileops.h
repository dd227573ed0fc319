// The file operations under the game and module file layers, each one made on the storage's disk
// (storage.h, disk.h) and counted there, so that a test's fault wrapper can make the Nth fail with the error
// it chooses and check what the program does then. A program runs on the real disk, where
// nothing counts them.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "storage/disk.h"
#include "storage/storage.h"

namespace rv {

// The operations counted so far by the storage's disk (a test's fault wrapper, disk.h and
// faultydisk.h; 0 on the real disk, where nothing counts them).
std::int64_t fileOperationCount(const Storage& storage);
// Shows every positioned write that goes through to `observer`; nullptr stops it.
void observeWrites(Storage& storage, WriteObserver observer);

// While a stored run is under way (store.h), the operations on handles act on the run's
// store instead of the disk; they are counted, and can fail, all the same. Streams always reach
// the disk: they serve the run log, the settings and the parameter files, outside the run.
//
// The operations, each as the system call or stdio function it wraps, with its result and
// errno. Files open in binary and are not inherited by programs this one starts. A failed close or fclose still releases the handle, as the real ones do.
FileHandle openFile(Storage& storage, const std::string& path, int flags, mode_t mode = 0644);
ssize_t readFileAt(Storage& storage, FileHandle fd, void* dest, std::size_t size, off_t offset, const std::string& path);
ssize_t writeFileAt(Storage& storage, FileHandle fd, const void* src, std::size_t size, off_t offset, const std::string& path);
ssize_t writeFileData(Storage& storage, FileHandle fd, const void* src, std::size_t size, const std::string& path);
int syncFile(Storage& storage, FileHandle fd, const std::string& path);   // counted as a write
// Flushes the open files (`fds`, named by `paths`) and the directories to the disk together,
// each counted as a write in that order; the index of the first that failed (the files first,
// then the directories), with errno set, or -1 when all did.
long syncAll(Storage& storage, const std::vector<FileHandle>& fds, const std::vector<std::string>& paths,
             const std::vector<std::string>& directories);
// Sets the file's size (counted as a write); the bytes past a new end are gone.
int truncateFile(Storage& storage, FileHandle fd, off_t size, const std::string& path);
// Reserves disk blocks for `size` bytes from `from` without changing the file's size (counted as
// a write): a full disk fails here instead of part way through the writes that fill them. Does
// nothing where the file system cannot reserve.
int reserveFileSpace(Storage& storage, FileHandle fd, off_t from, off_t size, const std::string& path);
// The largest size a file of this process may reach (its file-size limit); -1 when unlimited.
std::int64_t fileSizeLimit();
// Flushes a directory's entries (new, renamed and deleted names) to disk; counted as a write.
int syncDirectory(Storage& storage, const std::string& directory);
// The size of an open file in bytes, -1 with errno set when it cannot be told (not counted).
std::int64_t fileSize(Storage& storage, FileHandle fd);
int closeFile(Storage& storage, FileHandle fd, const std::string& path);
// Closes a handle left open by a run that ended early, without counting or reporting.
void releaseFile(Storage& storage, FileHandle fd);
std::FILE* openStream(Storage& storage, const std::string& path, const char* mode);
std::size_t writeStream(Storage& storage, std::FILE* file, const void* src, std::size_t size, const std::string& path);
int flushStream(Storage& storage, std::FILE* file, const std::string& path);   // counted as a write
// The next line of a text file (readTextLine), counted as a read; false at the end of the file
// and when the read failed, which `failed` then tells.
bool readStreamLine(Storage& storage, std::FILE* file, std::string& line, const std::string& path, bool& failed);
int closeStream(Storage& storage, std::FILE* file, const std::string& path);
int deleteFile(Storage& storage, const std::string& path);
// The names a directory holds ("" for the current one), "." and ".." left out; false with errno
// set when it cannot be listed (ENOENT when there is no such directory). Counted as a listing.
bool listDirectory(Storage& storage, const std::string& directory, std::vector<std::string>& names);
// stat(2) of a file on the disk, counted as a look at a file.
int statFile(Storage& storage, const std::string& path, struct stat& info);
int renameFile(Storage& storage, const std::string& from, const std::string& to);

}  // namespace rv
