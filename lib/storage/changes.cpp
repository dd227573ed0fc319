// Applying a log's changes to the disk, undoing them, and taking the log away.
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
#include "storage/fileops.h"
#include "storage/storestate.h"

namespace rv::stored {

namespace {

// The files a commit has written and not yet flushed, held open until they are.
struct Unflushed {
    Storage& storage;
    std::vector<FileHandle> fds;
    std::vector<std::string> paths;
    void add(FileHandle fd, const std::string& path) {
        fds.push_back(fd);
        paths.push_back(path);
    }
    // Closes what is still open, after a failure.
    void release() {
        for (FileHandle fd : fds) releaseFile(storage, fd);
        fds.clear();
        paths.clear();
    }
};

// Writes the ranges and sets the size, in place: a whole new content is the one range at 0 of
// a file created if need be. The file keeps its owner, mode and links, and the redo log on the
// disk already makes the write one that can be done again. The file is left open in `unflushed`.
bool writeUnflushed(Storage& storage, const Change& c, Unflushed& unflushed, StoreFailure& failure) {
    const int flags = c.kind == ChangeKind::Whole ? O_WRONLY | O_CREAT : O_WRONLY;
    const FileHandle fd = openFile(storage, c.path, flags, static_cast<mode_t>(c.mode));
    if (!fd.isOpen()) return fail(failure, "OPENING", c.path);
    unflushed.add(fd, c.path);
    for (const Range& r : c.ranges) {
        if (!r.bytes.empty() && writeFileAt(storage, fd, r.bytes.data(), r.bytes.size(), static_cast<off_t>(r.offset), c.path) !=
                                    static_cast<ssize_t>(r.bytes.size()))
            return fail(failure, "WRITING", c.path);
    }
    if (truncateFile(storage, fd, static_cast<off_t>(c.finalSize), c.path) != 0) return fail(failure, "WRITING", c.path);
    return true;
}

// The directories whose entries the changes made or removed.
std::vector<std::string> changedDirectories(const std::vector<Change>& changes) {
    std::vector<std::string> directories;
    for (const Change& c : changes)
        if (c.kind != ChangeKind::Ranges) directories.push_back(directoryOf(c.path));
    std::sort(directories.begin(), directories.end());
    directories.erase(std::unique(directories.begin(), directories.end()), directories.end());
    return directories;
}

// Flushes the written files and the directories to the disk, all at once, then closes the files.
bool flushWritten(Storage& storage, Unflushed& unflushed, const std::vector<std::string>& directories, StoreFailure& failure) {
    const long failed = syncAll(storage, unflushed.fds, unflushed.paths, directories);
    if (failed >= 0) {
        const auto at = static_cast<std::size_t>(failed);
        fail(failure, "WRITING", at < unflushed.paths.size() ? unflushed.paths[at] : directories[at - unflushed.paths.size()]);
        unflushed.release();
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < unflushed.fds.size(); ++i)
        if (closeFile(storage, unflushed.fds[i], unflushed.paths[i]) != 0 && ok) ok = fail(failure, "CLOSING", unflushed.paths[i]);
    unflushed.fds.clear();
    unflushed.paths.clear();
    return ok;
}

bool applyChange(Storage& storage, const Change& c, Unflushed& unflushed, StoreFailure& failure) {
    switch (c.kind) {
    case ChangeKind::Ranges:
    case ChangeKind::Whole: return writeUnflushed(storage, c, unflushed, failure);
    case ChangeKind::Delete:
        if (deleteFile(storage, c.path) != 0 && errno != ENOENT) return fail(failure, "DELETING", c.path);
        return true;
    }
    return true;
}

}  // namespace

// Writes every change, then flushes them all to the disk together: the redo log is on the disk
// already, so the order in which the changes reach it does not matter, only that all have
// before the log goes. `applied` is the change that failed (all of them when the flush did).
// `alsoFlushed` is a directory whose entries are flushed with theirs (the log's, renamed into it).
bool applyChanges(Storage& storage, const std::vector<Change>& changes, std::size_t& applied, StoreFailure& failure,
                  const std::string& alsoFlushed) {
    Unflushed unflushed{storage, {}, {}};
    for (applied = 0; applied < changes.size(); ++applied) {
        if (!applyChange(storage, changes[applied], unflushed, failure)) {
            unflushed.release();
            return false;
        }
    }
    std::vector<std::string> directories = changedDirectories(changes);
    if (!alsoFlushed.empty() && std::find(directories.begin(), directories.end(), alsoFlushed) == directories.end())
        directories.push_back(alsoFlushed);
    return flushWritten(storage, unflushed, directories, failure);
}

// Puts back what the first `count` changes (and the one that failed) wrote: their inverse,
// applied and flushed as the changes were.
bool undoChanges(Storage& storage, const std::vector<Change>& changes, std::size_t count) {
    std::vector<Change> inverse;
    for (std::size_t i = 0; i <= count && i < changes.size(); ++i) {
        const Change& c = changes[i];
        Change back;
        back.path = c.path;
        back.mode = c.modeBefore;
        back.finalSize = c.sizeBefore;
        if (!c.existedBefore) {
            back.kind = ChangeKind::Delete;
        } else {
            back.kind = c.kind == ChangeKind::Ranges ? ChangeKind::Ranges : ChangeKind::Whole;
            back.ranges = c.before;
        }
        inverse.push_back(std::move(back));
    }
    StoreFailure ignored;
    std::size_t undone = 0;
    return applyChanges(storage, inverse, undone, ignored);
}

// Takes the redo log away once its changes are all in, or all undone, so that no later start
// applies it over what the game has done since: deleted, or where it cannot be, emptied (an
// empty log is no record). A failed flush of its directory after the deletion is let be. False,
// with `failure` set, when the log can be neither deleted nor emptied.
bool retireLog(Storage& storage, const std::string& logPath, StoreFailure& failure) {
    if (deleteFile(storage, logPath) == 0 || errno == ENOENT) {
        syncDirectory(storage, directoryOf(absoluteName(storage.store, logPath)));
        return true;
    }
    StoreFailure removal;
    fail(removal, "DELETING", logPath);
    const FileHandle fd = openFile(storage, logPath, O_WRONLY);
    const bool emptied = fd.isOpen() && truncateFile(storage, fd, 0, logPath) == 0 && syncFile(storage, fd, logPath) == 0;
    if (fd.isOpen()) closeFile(storage, fd, logPath);
    if (!emptied) failure = removal;
    return emptied;
}

// Reads bytes [offset, offset + size) of an open file, or as many of them as the file holds; false
// with errno set when a read fails.
bool readOnDisk(Storage& storage, FileHandle fd, const std::string& path, std::uint64_t offset, std::size_t size,
                std::vector<std::uint8_t>& bytes) {
    bytes.resize(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = readFileAt(storage, fd, bytes.data() + got, size - got, static_cast<off_t>(offset + got), path);
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

bool sameBytes(const std::vector<std::uint8_t>& disk, const std::uint8_t* expected, std::size_t size) {
    return disk.size() == size && (size == 0 || std::memcmp(disk.data(), expected, size) == 0);
}

}  // namespace rv::stored
