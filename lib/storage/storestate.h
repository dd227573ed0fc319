// The helpers the store's parts share: naming files, making entries, reporting failures.
// Internal to the store.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "storage/overlay.h"
#include "storage/redolog.h"
#include "storage/storage.h"
#include "storage/store.h"

namespace rv::stored {

// The full, normal name of a path, relative names taken from the run's working directory.
std::string absoluteName(const Store& store, const std::string& path);
std::string directoryOf(const std::string& absolutePath);
// The file's entry, made on first sight from what the disk holds; -1 with errno set when the
// disk cannot tell. `forWriting`: the run opens it to write.
long entryFor(Storage& storage, const std::string& path, bool forWriting = false);
// Sets `failure` from errno; false, for returning.
bool fail(StoreFailure& failure, const char* action, const std::string& path);
void endStoredRun(Storage& storage);

// Writes every change, then flushes them all to the disk together, with `alsoFlushed` (the log's
// directory) among the directories. `applied` is the change that failed.
bool applyChanges(Storage& storage, const std::vector<Change>& changes, std::size_t& applied, StoreFailure& failure,
                  const std::string& alsoFlushed = {});
// Puts back what the first `count` changes (and the one that failed) wrote.
bool undoChanges(Storage& storage, const std::vector<Change>& changes, std::size_t count);
// Takes the redo log away: deleted, or where it cannot be, emptied.
bool retireLog(Storage& storage, const std::string& logPath, StoreFailure& failure);
// Reads bytes [offset, offset + size) of an open file, or as many as it holds.
bool readOnDisk(Storage& storage, FileHandle fd, const std::string& path, std::uint64_t offset, std::size_t size,
                std::vector<std::uint8_t>& bytes);
bool sameBytes(const std::vector<std::uint8_t>& disk, const std::uint8_t* expected, std::size_t size);

}  // namespace rv::stored
