// The run's store: the files it has seen and the handles the file operations reach them by.
#include "storage/store.h"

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

namespace fs = std::filesystem;

std::string absoluteName(const Store& store, const std::string& path) {
    fs::path p = pathOf(path.empty() ? "." : path);
    if (p.is_relative() && !p.has_root_name() && !store.directory.empty()) {
        p = pathOf(store.directory) / p;
    } else {
        std::error_code ec;
        const fs::path absolute = fs::absolute(p, ec);
        if (!ec) p = absolute;
    }
    const fs::path normal = p.lexically_normal();
    std::string name = textOf(normal);
    // "/srv/tw2/." is "/srv/tw2" (and "C:\TW2\." "C:\TW2"); a root keeps its separator.
    if (normal.has_relative_path() && !normal.has_filename()) name.pop_back();
    return name;
}

std::string directoryOf(const std::string& absolutePath) {
    return textOf(pathOf(absolutePath).parent_path());
}

// The file's entry, made on first sight from what the disk holds; -1 with errno set when the
// disk cannot tell.
long entryFor(Storage& storage, const std::string& path, bool forWriting) {
    Store& store = storage.store;
    Disk& disk = *storage.disk;
    const std::string key = absoluteName(store, path);
    if (const auto found = store.byPath.find(key); found != store.byPath.end())
        return static_cast<long>(found->second);
    StoredFile f;
    f.path = key;
    struct stat info {};
    if (disk.stat(key, info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        // A file the run opens for writing is read through a descriptor open for writing, which
        // is the disk's answer to the run's writing it as well; one that refuses that is read
        // as any other, and the run's open for writing asks the disk again.
        int fd = forWriting ? disk.open(key, O_RDWR, 0) : -1;
        f.writeChecked = fd >= 0;
        if (fd < 0) fd = disk.open(key, O_RDONLY, 0);
        if (fd < 0) return -1;
        // The size by name, as the commit's look will see it: a file that changed size since is
        // read as far as this one, and the commit finds its size changed.
        const bool read = loadBase(disk, fd, static_cast<std::size_t>(info.st_size), f, store.memory);
        const int readError = errno;
        disk.close(fd);
        if (!read) {
            errno = readError;
            return -1;
        }
        f.size = f.baseSize;
        f.existedAtStart = f.exists = true;
        f.mode = f.modeAtStart = info.st_mode & 07777;
        // As the commit's look by name will see them (on Windows a descriptor's differ).
        f.device = static_cast<std::uint64_t>(info.st_dev);
        f.node = static_cast<std::uint64_t>(info.st_ino);
    } else if (errno != ENOENT) {
        return -1;
    }
    store.files.push_back(std::move(f));
    store.byPath[key] = store.files.size() - 1;
    return static_cast<long>(store.files.size() - 1);
}

bool fail(StoreFailure& failure, const char* action, const std::string& path) {
    failure = {true, action, path, errno, false, false};
    return false;
}

void endStoredRun(Storage& storage) { storage.store = Store{}; }

namespace {

// Checks that the directory would take a new file, as creating one would.
bool directoryTakesNewFile(Storage& storage, const std::string& absolutePath) {
    return storage.disk->takesNewFiles(directoryOf(absolutePath));
}

StoredHandle* handleOf(Store& store, FileHandle fd) {
    const auto at = static_cast<std::size_t>(fd.id);
    if (fd.where != FileHandle::Where::Store || fd.id < 0 || at >= store.handles.size() || !store.handles[at].open) {
        errno = EBADF;
        return nullptr;
    }
    return &store.handles[at];
}

}  // namespace

}  // namespace stored

using namespace stored;

bool storedExistence(const Storage& storage, const std::string& path, bool& known) {
    const Store& store = storage.store;
    known = false;
    if (!store.active) return false;
    const auto found = store.byPath.find(absoluteName(store, path));
    if (found == store.byPath.end()) return false;
    const StoredFile& f = store.files[found->second];
    if (f.exists == f.existedAtStart) return f.exists;   // the disk agrees
    known = true;
    return f.exists;
}

std::vector<std::string> storedNamesIn(const Storage& storage, const std::string& directory) {
    const Store& store = storage.store;
    std::vector<std::string> names;
    if (!store.active) return names;
    const std::string dir = absoluteName(store, directory);
    for (const StoredFile& f : store.files)
        if (f.exists && !f.existedAtStart && directoryOf(f.path) == dir)
            names.push_back(textOf(pathOf(f.path).filename()));
    return names;
}

FileHandle storeOpen(Storage& storage, const std::string& path, int flags, mode_t mode) {
    Store& store = storage.store;
    const int access = flags & O_ACCMODE;
    const bool writable = access == O_WRONLY || access == O_RDWR;
    const long index = entryFor(storage, path, writable);
    if (index < 0) return {};
    StoredFile& f = store.files[static_cast<std::size_t>(index)];
    if (!f.exists) {
        if ((flags & O_CREAT) == 0) {
            errno = ENOENT;
            return {};
        }
        if (!directoryTakesNewFile(storage, f.path)) return {};
        replaceContent(f, {});
        f.mode = mode & 07777;
        f.writeChecked = true;
    } else {
        if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0) {
            errno = EEXIST;
            return {};
        }
        if (writable && !f.writeChecked && f.existedAtStart) {
            // The disk's own answer to opening the file for writing (its permissions).
            const int fd = storage.disk->open(f.path, O_WRONLY, 0);
            if (fd < 0) return {};
            storage.disk->close(fd);
            f.writeChecked = true;
        }
        if ((flags & O_TRUNC) != 0 && writable) replaceContent(f, {});
    }
    const int handle = store.nextHandle++;
    if (store.handles.size() <= static_cast<std::size_t>(handle)) store.handles.resize(static_cast<std::size_t>(handle) + 1);
    store.handles[static_cast<std::size_t>(handle)] = {true, static_cast<std::size_t>(index), (flags & O_APPEND) != 0, writable, 0};
    return {FileHandle::Where::Store, handle};
}

ssize_t storeReadAt(Storage& storage, FileHandle fd, void* dest, std::size_t size, off_t offset) {
    const Store& store = storage.store;
    StoredHandle* h = handleOf(storage.store, fd);
    if (h == nullptr) return -1;
    if (offset < 0) {
        errno = EINVAL;
        return -1;
    }
    const StoredFile& f = store.files[h->file];
    const auto at = static_cast<std::uint64_t>(offset);
    if (at >= f.size) return 0;
    const std::size_t n = std::min<std::size_t>(size, f.size - at);
    readContent(f, static_cast<std::size_t>(at), static_cast<std::uint8_t*>(dest), n);
    return static_cast<ssize_t>(n);
}

ssize_t storeWriteAt(Storage& storage, FileHandle fd, const void* src, std::size_t size, off_t offset) {
    Store& store = storage.store;
    StoredHandle* h = handleOf(store, fd);
    if (h == nullptr) return -1;
    if (!h->writable || offset < 0) {
        errno = h->writable ? EINVAL : EBADF;
        return -1;
    }
    return writeInto(store.files[h->file], src, size, static_cast<std::uint64_t>(offset));
}

ssize_t storeWrite(Storage& storage, FileHandle fd, const void* src, std::size_t size) {
    Store& store = storage.store;
    StoredHandle* h = handleOf(store, fd);
    if (h == nullptr) return -1;
    if (!h->writable) {
        errno = EBADF;
        return -1;
    }
    StoredFile& f = store.files[h->file];
    if (h->append) h->position = f.size;
    const ssize_t put = writeInto(f, src, size, h->position);
    h->position += size;
    return put;
}

int storeClose(Storage& storage, FileHandle fd) {
    Store& store = storage.store;
    StoredHandle* h = handleOf(store, fd);
    if (h == nullptr) return -1;
    h->open = false;
    return 0;
}

std::int64_t storeSize(Storage& storage, FileHandle fd) {
    Store& store = storage.store;
    StoredHandle* h = handleOf(store, fd);
    if (h == nullptr) return -1;
    return static_cast<std::int64_t>(store.files[h->file].size);
}

int storeDelete(Storage& storage, const std::string& path) {
    Store& store = storage.store;
    const long index = entryFor(storage, path);
    if (index < 0) return -1;
    StoredFile& f = store.files[static_cast<std::size_t>(index)];
    if (!f.exists) {
        errno = ENOENT;
        return -1;
    }
    if (f.existedAtStart && !storage.disk->takesNewFiles(directoryOf(f.path))) return -1;
    dropContent(f);
    return 0;
}

int storeRename(Storage& storage, const std::string& from, const std::string& to) {
    Store& store = storage.store;
    const long source = entryFor(storage, from);
    if (source < 0) return -1;
    if (!store.files[static_cast<std::size_t>(source)].exists) {
        errno = ENOENT;
        return -1;
    }
    const long target = entryFor(storage, to);
    if (target < 0) return -1;
    if (source == target) return 0;
    StoredFile& s = store.files[static_cast<std::size_t>(source)];
    StoredFile& t = store.files[static_cast<std::size_t>(target)];
    if (!directoryTakesNewFile(storage, t.path)) return -1;
    t.mode = s.mode;
    replaceContent(t, s.wholeFile ? std::move(s.whole) : contentOf(s));
    dropContent(s);
    return 0;
}

}  // namespace rv
