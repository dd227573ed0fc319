// The run's store as its parts share it: the files it has seen, its handles, and the helpers
// that name files and report failures. Internal to the store.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "storage/overlay.h"
#include "storage/redolog.h"
#include "storage/store.h"

namespace rv::stored {

// Handles of stored files are numbers no real descriptor takes, so that one never reaches a
// system call by mistake.
constexpr int kStoredFdBase = 0x40000000;

struct StoredHandle {
    std::size_t file = 0;
    bool append = false;
    bool writable = false;
    std::uint64_t position = 0;
};

struct Store {
    bool active = false;
    std::string directory;            // the working directory, for the relative names
    std::vector<StoredFile> files;
    std::map<std::string, std::size_t> byPath;
    std::map<int, StoredHandle> handles;
    int nextHandle = kStoredFdBase;
    // The disk's names of each directory the run has listed, by its absolute name (listings.h).
    std::map<std::string, std::vector<std::string>> listings;
};


extern Store store;
extern std::int64_t commitStart, recoveryStart, recoveryEnd;

// The full, normal name of a path, relative names taken from the run's working directory.
std::string absoluteName(const std::string& path);
std::string directoryOf(const std::string& absolutePath);
// The file's entry, made on first sight from what the disk holds; -1 with errno set when the
// disk cannot tell. `forWriting`: the run opens it to write.
long entryFor(const std::string& path, bool forWriting = false);
// Sets `failure` from errno; false, for returning.
bool fail(StoreFailure& failure, const char* action, const std::string& path);
void endStoredRun();

// Writes every change, then flushes them all to the disk together, with `alsoFlushed` (the log's
// directory) among the directories. `applied` is the change that failed.
bool applyChanges(const std::vector<Change>& changes, std::size_t& applied, StoreFailure& failure,
                  const std::string& alsoFlushed = {});
// Puts back what the first `count` changes (and the one that failed) wrote.
bool undoChanges(const std::vector<Change>& changes, std::size_t count);
// Takes the redo log away: deleted, or where it cannot be, emptied.
bool retireLog(const std::string& logPath, StoreFailure& failure);
// Reads bytes [offset, offset + size) of an open file, or as many as it holds.
bool readOnDisk(int fd, const std::string& path, std::uint64_t offset, std::size_t size, std::vector<std::uint8_t>& bytes);
bool sameBytes(const std::vector<std::uint8_t>& disk, const std::uint8_t* expected, std::size_t size);

}  // namespace rv::stored
