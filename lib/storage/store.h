// The run's record store: while a batch run is under way, every file it opens through the file
// operations is read whole once and served from memory (overlay), and everything it writes,
// appends, creates or deletes stays in memory too. At the end the run either commits the lot
// (commit: unless another program changed a file of the run meanwhile, through a redo log in
// the game directory, redolog, written and flushed to disk before the first in-place change and
// removed once every change is on the disk) or discards it, so that a run leaves every file as
// it was before it or as it is after it, never anything between. A run killed part way is
// finished or undone by the next start from any working directory (recovery), which applies
// the log only to files still as the cut run left them.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "storage/storage.h"

namespace rv {

// The redo log's name in the game directory, present only while a commit is under way. It
// belongs to the game, so that whichever program next opens the game finds it, from whatever
// working directory.
inline constexpr const char* kRedoLogName = "RAVUVADU.RDO";
// Its full name for the game directory ("" for the current one).
std::string redoLogPath(const std::string& gameDirectory);

// Starts keeping the run's changes in memory. Nothing is kept before.
void beginStoredRun(Storage& storage);
bool storedRunActive(const Storage& storage);
// True when the run has changed a file (the bytes of one, its size, or whether it exists).
bool storedRunHasChanges(const Storage& storage);
// Forgets every change of the run; the files stay as they were. Ends the stored run.
void discardStoredRun(Storage& storage);

// What went wrong in a commit or a recovery: the file operation, the file and the errno.
struct StoreFailure {
    bool failed = false;
    std::string action;   // "WRITING", "RESERVING SPACE IN", ...
    std::string path;
    int error = 0;
    // The changes are neither all in nor all out: the redo log was kept, and the next run
    // finishes them.
    bool leftForRecovery = false;
    // Every change is in, but the redo log could not be removed or emptied: the next start
    // would apply it again.
    bool changesAreIn = false;
    // Another program changed `path` during the run (its size, what it is, or bytes the commit
    // would write over): nothing was written.
    bool changedByOther = false;
};
// Writes every change of the run: first it checks that no other program changed the files the
// run opened (their size, what they are, the bytes it writes over), then the redo log goes into
// the game directory, then the files, then the log is removed. A failure before the files are
// all written undoes what was written, so that the files are as they were. Ends the stored run
// either way.
StoreFailure commitStoredRun(Storage& storage, const std::string& gameDirectory);

// The count of file operations when the last commit began, and when the last look for an
// interrupted run began and ended, are in the storage's marks (storage.h).

// What the start of a run found of an earlier run that was cut short.
enum class Recovery {
    NothingToDo,
    Finished,                    // its changes are now all in
    Undone,                      // it had changed nothing: its partial log is gone
    Dropped,                     // its log was dropped unapplied, as asked
    Damaged,                     // the log is not whole or not one of these programs': kept, nothing applied
    GameChanged,                 // `about` is not as the cut run left it: the log kept, nothing applied
    WorkingDirectoryElsewhere,   // the cut run's working directory (`about`) cannot be reached from here
    Busy,                        // another run holds the cut run's working directory (`about`)
};
// Looks for a redo log in the game directory. A whole one is applied again (its run had decided
// every change) when every file it names is as that run left it, in the game directory and the
// working directory it names, and otherwise kept with nothing applied; a partial one is removed
// (its run had changed nothing yet). With `discard` a whole log is removed unapplied.
Recovery recoverInterruptedRun(Storage& storage, const std::string& gameDirectory, bool discard, std::string& about,
                               StoreFailure& failure);

// Whether the run has created (true) or deleted (false) the file at `path`; `known` is false when
// the run has done neither, and the disk tells.
bool storedExistence(const Storage& storage, const std::string& path, bool& known);
// The names inside `directory` ("" for the current one) that the run created and still holds.
std::vector<std::string> storedNamesIn(const Storage& storage, const std::string& directory);

// The file operations' side of the store (see fileops.h), each with the result and errno of the
// system call it stands for.
FileHandle storeOpen(Storage& storage, const std::string& path, int flags, mode_t mode);
ssize_t storeReadAt(Storage& storage, FileHandle fd, void* dest, std::size_t size, off_t offset);
ssize_t storeWriteAt(Storage& storage, FileHandle fd, const void* src, std::size_t size, off_t offset);
ssize_t storeWrite(Storage& storage, FileHandle fd, const void* src, std::size_t size);
int storeClose(Storage& storage, FileHandle fd);
std::int64_t storeSize(Storage& storage, FileHandle fd);
int storeDelete(Storage& storage, const std::string& path);
int storeRename(Storage& storage, const std::string& from, const std::string& to);

}  // namespace rv
