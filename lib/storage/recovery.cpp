// The recovery of a run that was cut short: its log applied only to files as it left them.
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

// What a file of a cut run may look like: as before it, as after it, or part way, each range
// its bytes before or after and the size one that the changes give it on their way. A file to be
// deleted is there whole as it was, or gone.
bool asTheCutRunLeftIt(Storage& storage, const Change& c, bool& asLeft, StoreFailure& failure) {
    asLeft = false;
    struct stat info {};
    if (storage.disk->stat(c.path, info) != 0) {
        if (errno != ENOENT) return fail(failure, "OPENING", c.path);
        asLeft = !c.existedBefore || c.kind == ChangeKind::Delete;
        return true;
    }
    if (S_ISDIR(info.st_mode)) return true;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const std::uint64_t startSize = c.existedBefore ? c.sizeBefore : 0;
    bool sizeFits = size == startSize;
    if (c.kind != ChangeKind::Delete) {
        sizeFits = sizeFits || size == c.finalSize;
        for (const Range& r : c.ranges)
            if (size == std::max<std::uint64_t>(startSize, r.offset + r.bytes.size())) sizeFits = true;
    }
    if (!sizeFits || (c.kind == ChangeKind::Delete && !c.existedBefore)) return true;
    std::map<std::uint64_t, const std::vector<std::uint8_t>*> before;
    for (const Range& r : c.before) before[r.offset] = &r.bytes;
    const FileHandle fd = openFile(storage, c.path, O_RDONLY);
    if (!fd.isOpen()) return fail(failure, "OPENING", c.path);
    bool fits = true;
    std::vector<std::uint8_t> disk;
    for (const Range& r : c.kind == ChangeKind::Delete ? c.before : c.ranges) {
        if (!readOnDisk(storage, fd, c.path, r.offset, r.bytes.size(), disk)) {
            fail(failure, "READING", c.path);
            releaseFile(storage, fd);
            return false;
        }
        if (c.kind == ChangeKind::Delete) {
            fits = sameBytes(disk, r.bytes.data(), r.bytes.size());
        } else {
            // Before the range was written, the file held its bytes before, as far as it reached.
            const auto found = before.find(r.offset);
            const std::size_t held = found == before.end() ? 0 : std::min(found->second->size(), r.bytes.size());
            const bool asBefore = disk.size() == held && (held == 0 || std::memcmp(disk.data(), found->second->data(), held) == 0);
            fits = asBefore || sameBytes(disk, r.bytes.data(), r.bytes.size());
        }
        if (!fits) break;
    }
    if (closeFile(storage, fd, c.path) != 0) return fail(failure, "CLOSING", c.path);
    asLeft = fits;
    return true;
}

// The directory where the cut run's working-directory files are now: this run's own working
// directory when it is the one (or the one moved), the cut run's when the game is the one it
// was cut on and that directory is still there. Empty when neither: a copy of the game whose
// working directory is the original's, or a working directory gone.
std::string workingDirectoryOf(Storage& storage, const RedoLog& log, const std::string& game, const DirectoryIdentity& gameNow) {
    const Store& store = storage.store;
    const DirectoryIdentity here = identityOf(*storage.disk, store.directory);
    if (log.working.sameAs(log.game)) return game;   // one directory for both, wherever it is now
    if (here.sameAs(log.working)) return gameNow.sameAs(log.game) ? store.directory : std::string();
    if (!gameNow.sameAs(log.game)) return {};
    if (identityOf(*storage.disk, log.working.path).sameAs(log.working)) return log.working.path;
    return {};
}

Recovery readLog(Storage& storage, const std::string& logPath, std::vector<std::uint8_t>& data, StoreFailure& failure) {
    const FileHandle fd = openFile(storage, logPath, O_RDONLY);
    if (!fd.isOpen()) {
        if (errno != ENOENT) fail(failure, "OPENING", logPath);
        return Recovery::NothingToDo;
    }
    const std::int64_t size = fileSize(storage, fd);
    data.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    const bool read = size >= 0 && (data.empty() || readFileAt(storage, fd, data.data(), data.size(), 0, logPath) ==
                                                        static_cast<ssize_t>(data.size()));
    const bool closed = closeFile(storage, fd, logPath) == 0;
    if (!read || !closed) fail(failure, read ? "CLOSING" : "READING", logPath);
    return Recovery::Finished;
}

Recovery recoverRun(Storage& storage, const std::string& gameDirectory, bool discard, std::string& about, StoreFailure& failure) {
    Store& store = storage.store;
    store.directory.clear();
    store.directory = currentDirectory();
    const std::string game = absoluteName(store, gameDirectory);
    const std::string logPath = redoLogPath(game);
    // An earlier version kept its log in the working directory, in another form: one left there
    // by a run it cut short is never applied, nor passed over.
    if (const std::string old = absoluteName(store, kRedoLogName); old != logPath) {
        std::vector<std::uint8_t> left;
        if (readLog(storage, old, left, failure) == Recovery::Finished) {
            if (failure.failed) return Recovery::NothingToDo;
            if (!left.empty() && !discard) {
                about = old;
                return Recovery::Damaged;
            }
            retireLog(storage, old, failure);
            if (!left.empty()) return Recovery::Dropped;
        }
        if (failure.failed) return Recovery::NothingToDo;
    }
    // A log still under its temporary name was being written or flushed when its run ended:
    // whole, its run had decided every change and may have begun them; part written, it had
    // changed nothing yet and is only removed.
    const std::string temporary = logTemporaryName(logPath);
    std::vector<std::uint8_t> data;
    std::string found = logPath;
    bool undone = false;
    if (readLog(storage, temporary, data, failure) == Recovery::Finished && !failure.failed) {
        RedoLog whole;
        if (!data.empty() && decodeLog(data, whole)) {
            found = temporary;
        } else if (deleteFile(storage, temporary) == 0) {
            undone = true;
        } else if (errno != ENOENT) {
            fail(failure, "DELETING", temporary);
            return Recovery::NothingToDo;
        }
    }
    if (failure.failed) return Recovery::NothingToDo;
    if (found == logPath) {
        data.clear();
        if (readLog(storage, logPath, data, failure) == Recovery::NothingToDo || failure.failed)
            return undone ? Recovery::Undone : Recovery::NothingToDo;
    }
    if (data.empty()) {   // emptied by a run whose changes were all in
        retireLog(storage, logPath, failure);
        return undone ? Recovery::Undone : Recovery::NothingToDo;
    }
    if (discard) {
        retireLog(storage, found, failure);
        return Recovery::Dropped;
    }
    RedoLog log;
    if (!decodeLog(data, log)) return Recovery::Damaged;
    const DirectoryIdentity gameNow = identityOf(*storage.disk, game);
    const std::string working = workingDirectoryOf(storage, log, game, gameNow);
    if (working.empty()) {
        about = log.working.path;
        return Recovery::WorkingDirectoryElsewhere;
    }
    if (!lockRunDirectory(working)) {
        about = working;
        return Recovery::Busy;
    }
    for (Change& c : log.changes) {
        c.path = absoluteName(store, textOf(pathOf(c.place == Place::Game ? game : working) / pathOf(c.name)));
        bool asLeft = false;
        if (!asTheCutRunLeftIt(storage, c, asLeft, failure)) return Recovery::NothingToDo;
        if (!asLeft) {
            about = c.path;
            return Recovery::GameChanged;
        }
    }
    std::size_t applied = 0;
    if (!applyChanges(storage, log.changes, applied, failure)) {
        failure.leftForRecovery = true;
        return Recovery::Finished;
    }
    if (!retireLog(storage, found, failure)) failure.changesAreIn = true;
    return Recovery::Finished;
}

}  // namespace
}  // namespace stored

using namespace stored;

Recovery recoverInterruptedRun(Storage& storage, const std::string& gameDirectory, bool discard, std::string& about,
                               StoreFailure& failure) {
    storage.marks.recoveryStart = fileOperationCount(storage);
    const Recovery r = recoverRun(storage, gameDirectory, discard, about, failure);
    storage.store.directory.clear();
    storage.marks.recoveryEnd = fileOperationCount(storage);
    return r;
}

}  // namespace rv
