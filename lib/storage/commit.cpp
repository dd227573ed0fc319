// The commit: what the run changed, checked against other programs' changes, written through
// the redo log.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "frame/portable.h"
#include "frame/runlock.h"
#include "storage/disk.h"
#include "storage/fileops.h"
#include "storage/storestate.h"

namespace rv {

namespace stored {
namespace {

namespace fs = std::filesystem;

// What the run changed, file by file: the ranges that differ from the start, or the whole file;
// each with what it held at the start, for undoing.
// Each is named by its place: the game directory's files by their names in it, the rest by their
// names below the working directory.
std::vector<Change> collectChanges(const Store& store, const std::string& gameDirectory) {
    std::vector<Change> changes;
    for (const StoredFile& f : store.files) {
        if (!fileDiffers(f)) continue;
        Change c;
        c.path = f.path;
        if (directoryOf(f.path) == gameDirectory) {
            c.place = Place::Game;
            c.name = textOf(pathOf(f.path).filename());
        } else {
            c.place = Place::Working;
            c.name = textOf(pathOf(f.path).lexically_relative(pathOf(store.directory)));
        }
        c.mode = f.mode;
        c.existedBefore = f.existedAtStart;
        c.modeBefore = f.modeAtStart;
        c.sizeBefore = f.existedAtStart ? f.baseSize : 0;
        if (!f.exists) {
            c.kind = ChangeKind::Delete;
            c.before.push_back({0, originalBytes(f, 0, f.baseSize)});
        } else if (f.wholeFile) {
            c.kind = ChangeKind::Whole;
            c.finalSize = f.size;
            c.ranges.push_back({0, bytesOf(f, 0, f.size)});
            if (f.existedAtStart) c.before.push_back({0, originalBytes(f, 0, f.baseSize)});
        } else {
            c.kind = ChangeKind::Ranges;
            c.finalSize = f.size;
            for (const auto& [from, to] : f.dirty) {
                if (from >= f.size) continue;
                const std::size_t end = std::min<std::size_t>(to, f.size);
                if (!rangeDiffers(f, from, end)) continue;
                c.ranges.push_back({from, bytesOf(f, from, end)});
                if (from < f.baseSize) c.before.push_back({from, originalBytes(f, from, end)});
            }
        }
        changes.push_back(std::move(c));
    }
    return changes;
}

std::uint64_t highestEnd(const Change& c) {
    std::uint64_t end = c.finalSize;
    for (const Range& r : c.ranges) end = std::max<std::uint64_t>(end, r.offset + r.bytes.size());
    return end;
}

// Reserves the blocks that the appends will fill, and checks the process's file-size limit, so
// that a full disk or the limit stops the commit before anything is changed.
bool reserveSpace(Storage& storage, const std::vector<Change>& changes, StoreFailure& failure) {
    const std::int64_t limit = fileSizeLimit();
    for (const Change& c : changes) {
        if (limit >= 0 && highestEnd(c) > static_cast<std::uint64_t>(limit)) {
            errno = EFBIG;
            return fail(failure, "WRITING", c.path);
        }
    }
    for (const Change& c : changes) {
        if (c.kind != ChangeKind::Ranges || c.finalSize <= c.sizeBefore) continue;
        const FileHandle fd = openFile(storage, c.path, O_WRONLY);
        if (!fd.isOpen()) return fail(failure, "OPENING", c.path);
        const bool ok = reserveFileSpace(storage, fd, static_cast<off_t>(c.sizeBefore),
                                         static_cast<off_t>(c.finalSize - c.sizeBefore), c.path) == 0;
        const int error = errno;
        const bool closed = closeFile(storage, fd, c.path) == 0;
        if (!ok) {
            errno = error;
            return fail(failure, "RESERVING SPACE IN", c.path);
        }
        if (!closed) return fail(failure, "CLOSING", c.path);
    }
    return true;
}

// The commit waits for the disk three times, one after the other: the log with its directory,
// then every changed file with its directory, then the log's removal. The promise, that the
// next start finds either no log and files as they were or after, or a whole log:
// - the log is written under a temporary name and flushed together with its directory, before
//   any file is changed: a power cut during that wait leaves no file changed, and a temporary
//   log that is not whole, which a start removes, or a whole one, which a start applies;
// - only then is it renamed to its own name, without a wait: the rename reaches the disk with
//   the files' wait at the latest (the log's directory is flushed there too), and under either
//   name the log is whole, so a start applies it whichever name the power cut left. A log under
//   its own name that is not whole was damaged after it was made, and is never applied.
bool writeLog(Storage& storage, const std::string& logPath, const std::vector<std::uint8_t>& log, StoreFailure& failure) {
    const std::string temporary = logTemporaryName(logPath);
    const std::string directory = directoryOf(absoluteName(storage.store, logPath));
    const FileHandle fd = openFile(storage, temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!fd.isOpen()) return fail(failure, "CREATING", temporary);
    bool ok = writeFileData(storage, fd, log.data(), log.size(), temporary) == static_cast<ssize_t>(log.size());
    if (!ok) fail(failure, "WRITING", temporary);
    if (ok) {
        const long failed = syncAll(storage, {fd}, {temporary}, {directory});
        if (failed >= 0) ok = fail(failure, "WRITING", failed == 0 ? temporary : directory);
    }
    if (closeFile(storage, fd, temporary) != 0 && ok) ok = fail(failure, "CLOSING", temporary);
    if (ok && renameFile(storage, temporary, logPath) != 0) ok = fail(failure, "RENAMING", temporary);
    if (!ok) deleteFile(storage, temporary);
    return ok;
}

// Whether the bytes on the disk that the commit writes over are still those the run saw: the file
// is the one it opened, of the size it saw, and each range to be written holds what it held.
// False, with `failure` set, when they cannot be read.
bool stillAsSeen(Storage& storage, const StoredFile& f, const std::vector<Change>& changes, bool& unchanged,
                 StoreFailure& failure) {
    unchanged = true;
    struct stat info {};
    if (storage.disk->stat(f.path, info) != 0) {
        if (errno != ENOENT) return fail(failure, "OPENING", f.path);
        unchanged = !f.existedAtStart;   // not there still, or gone
        return true;
    }
    if (!f.existedAtStart) {
        unchanged = !(f.exists && fileDiffers(f));   // made meanwhile, where the run makes it too
        return true;
    }
    if (static_cast<std::uint64_t>(info.st_dev) != f.device || static_cast<std::uint64_t>(info.st_ino) != f.node ||
        static_cast<std::uint64_t>(info.st_size) != f.baseSize) {
        unchanged = false;
        return true;
    }
    const auto change = std::find_if(changes.begin(), changes.end(), [&](const Change& c) { return c.path == f.path; });
    if (change == changes.end() || change->before.empty()) return true;
    const FileHandle fd = openFile(storage, f.path, O_RDONLY);
    if (!fd.isOpen()) return fail(failure, "OPENING", f.path);
    std::vector<std::uint8_t> disk;
    for (const Range& r : change->before) {
        if (!readOnDisk(storage, fd, f.path, r.offset, r.bytes.size(), disk)) {
            fail(failure, "READING", f.path);
            releaseFile(storage, fd);
            return false;
        }
        if (!sameBytes(disk, r.bytes.data(), r.bytes.size())) {
            unchanged = false;
            break;
        }
    }
    if (closeFile(storage, fd, f.path) != 0) return fail(failure, "CLOSING", f.path);
    return true;
}

// The first file of the run that another program changed meanwhile: none is written then.
bool othersChangedNothing(Storage& storage, const std::vector<Change>& changes, StoreFailure& failure) {
    for (const StoredFile& f : storage.store.files) {
        bool unchanged = true;
        if (!stillAsSeen(storage, f, changes, unchanged, failure)) return false;
        if (!unchanged) {
            failure = {true, "CHANGED", f.path, 0, false, false};
            failure.changedByOther = true;
            return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace stored

using namespace stored;

std::string redoLogPath(const std::string& gameDirectory) {
    return textOf(pathOf(gameDirectory.empty() ? "." : gameDirectory) / kRedoLogName);
}

void beginStoredRun(Storage& storage) {
    Store& store = storage.store;
    store = Store{};
    store.active = true;
    store.directory = currentDirectory();
}

bool storedRunActive(const Storage& storage) { return storage.store.active; }

bool storedRunHasChanges(const Storage& storage) {
    const Store& store = storage.store;
    return store.active && std::any_of(store.files.begin(), store.files.end(), fileDiffers);
}

void discardStoredRun(Storage& storage) { endStoredRun(storage); }

StoreFailure commitStoredRun(Storage& storage, const std::string& gameDirectory) {
    Store& store = storage.store;
    StoreFailure failure;
    if (!store.active) return failure;
    const std::string game = absoluteName(store, gameDirectory);
    const std::string logPath = redoLogPath(game);
    store.active = false;   // from here on the operations reach the disk
    const std::vector<Change> changes = collectChanges(store, game);
    storage.marks.commitStart = fileOperationCount(storage);
    if (changes.empty() || !othersChangedNothing(storage, changes, failure) || !reserveSpace(storage, changes, failure)) {
        endStoredRun(storage);
        return failure;
    }
    const RedoLog log{identityOf(*storage.disk, game), identityOf(*storage.disk, store.directory), changes};
    if (!writeLog(storage, logPath, encodeLog(log), failure)) {
        endStoredRun(storage);
        return failure;
    }
    std::size_t applied = 0;
    if (!applyChanges(storage, changes, applied, failure, game)) {
        // Undone, the run's failure stands; a log still there would apply it all the same.
        StoreFailure cleanup;
        if (!undoChanges(storage, changes, applied) || !retireLog(storage, logPath, cleanup)) failure.leftForRecovery = true;
        endStoredRun(storage);
        return failure;
    }
    if (!retireLog(storage, logPath, failure)) failure.changesAreIn = true;
    endStoredRun(storage);
    return failure;
}

}  // namespace rv
