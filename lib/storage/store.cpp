#include "storage/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "storage/fileops.h"
#include "frame/portable.h"
#include "frame/runlock.h"

namespace rv {

namespace {

namespace fs = std::filesystem;

// Handles of stored files are numbers no real descriptor takes, so that one never reaches a
// system call by mistake.
constexpr int kStoredFdBase = 0x40000000;

// A byte buffer whose growth leaves the new bytes as they are: a file read whole into it is not
// first filled with zeros.
template <typename T>
struct Uninitialised : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = Uninitialised<U>;
    };
    using std::allocator<T>::allocator;
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using Bytes = std::vector<std::uint8_t, Uninitialised<std::uint8_t>>;

constexpr std::size_t kPage = 4096;

// What a file holds as the run sees it. A file that was there at the start is seen through its
// bytes on the disk (`base`, mapped in place where the system can, otherwise read whole), with
// the pages the run has written kept apart, so that a file the run only reads is never copied
// and one it changes costs only the pages it changed. A file created, emptied or renamed by the
// run is held whole instead.
struct StoredFile {
    std::string path;                 // absolute
    bool existedAtStart = false;
    bool exists = false;
    std::shared_ptr<const std::uint8_t> base;   // the content at the start
    std::size_t baseSize = 0;
    std::vector<std::unique_ptr<std::uint8_t[]>> pages;   // by page number: the pages written
    std::size_t size = 0;             // the size as the run sees it
    bool wholeFile = false;           // held in `whole`, and written whole at the commit
    Bytes whole;
    bool changed = false;
    std::map<std::uint64_t, std::uint64_t> dirty;   // changed byte ranges, start to end
    bool writeChecked = false;        // the real file was opened for writing once
    mode_t mode = 0644;
    mode_t modeAtStart = 0644;
    // What tells the file on the disk from another put under its name meanwhile.
    std::uint64_t device = 0, node = 0;
};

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
};

Store store;
std::int64_t commitStart = -1;
std::int64_t recoveryStart = -1;
std::int64_t recoveryEnd = -1;

std::string absoluteName(const std::string& path) {
    fs::path p(path.empty() ? "." : path);
    if (p.is_relative() && !p.has_root_name() && !store.directory.empty()) {
        p = fs::path(store.directory) / p;
    } else {
        std::error_code ec;
        const fs::path absolute = fs::absolute(p, ec);
        if (!ec) p = absolute;
    }
    const fs::path normal = p.lexically_normal();
    std::string name = normal.string();
    // "/srv/tw2/." is "/srv/tw2" (and "C:\TW2\." "C:\TW2"); a root keeps its separator.
    if (normal.has_relative_path() && !normal.has_filename()) name.pop_back();
    return name;
}

std::string directoryOf(const std::string& absolutePath) {
    return fs::path(absolutePath).parent_path().string();
}

// Reads the whole of an open file; false with errno set when a read fails.
bool readWhole(int fd, std::size_t size, Bytes& bytes) {
    bytes.resize(size);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = readAt(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

// The file's bytes at the start, read whole into memory: the run sees them as they were when it
// first opened the file, whatever another program does to the file meanwhile (a mapping would
// change under it, and end the process with a signal where the file were cut short), and the
// commit can tell what another program changed.
bool loadBase(int fd, std::size_t size, StoredFile& f) {
    auto bytes = std::make_shared<Bytes>();
    if (!readWhole(fd, size, *bytes)) return false;
    f.baseSize = bytes->size();
    f.base = std::shared_ptr<const std::uint8_t>(bytes, bytes->data());
    return true;
}

// Bytes [at, at + n) of what the run sees, all inside its size.
void readContent(const StoredFile& f, std::size_t at, std::uint8_t* dest, std::size_t n) {
    if (f.wholeFile) {
        if (n > 0) std::memcpy(dest, f.whole.data() + at, n);
        return;
    }
    while (n > 0) {
        const std::size_t page = at / kPage;
        std::size_t take = std::min(n, kPage - at % kPage);
        if (page < f.pages.size() && f.pages[page]) {
            std::memcpy(dest, f.pages[page].get() + at % kPage, take);
        } else if (at < f.baseSize) {
            take = std::min(take, f.baseSize - at);
            std::memcpy(dest, f.base.get() + at, take);
        } else {
            std::memset(dest, 0, take);   // written past the end, or a gap before a write
        }
        at += take;
        dest += take;
        n -= take;
    }
}

Bytes contentOf(const StoredFile& f) {
    Bytes bytes;
    bytes.resize(f.size);
    readContent(f, 0, bytes.data(), f.size);
    return bytes;
}

// The page to write, copied from the start's bytes (or zeros past them) on the first write.
std::uint8_t* writablePage(StoredFile& f, std::size_t page) {
    if (page >= f.pages.size()) f.pages.resize(page + 1);
    if (!f.pages[page]) {
        f.pages[page] = std::make_unique<std::uint8_t[]>(kPage);   // zeroed
        const std::size_t from = page * kPage;
        if (from < f.baseSize) std::memcpy(f.pages[page].get(), f.base.get() + from, std::min(kPage, f.baseSize - from));
    }
    return f.pages[page].get();
}

void writeContent(StoredFile& f, std::size_t at, const std::uint8_t* src, std::size_t n) {
    if (f.wholeFile) {
        if (f.whole.size() < at + n) f.whole.resize(at + n, 0);
        if (n > 0) std::memcpy(f.whole.data() + at, src, n);
        f.size = f.whole.size();
        return;
    }
    f.size = std::max(f.size, at + n);
    while (n > 0) {
        const std::size_t take = std::min(n, kPage - at % kPage);
        std::memcpy(writablePage(f, at / kPage) + at % kPage, src, take);
        at += take;
        src += take;
        n -= take;
    }
}

// The file's entry, made on first sight from what the disk holds; -1 with errno set when the
// disk cannot tell.
long entryFor(const std::string& path) {
    const std::string key = absoluteName(path);
    if (const auto found = store.byPath.find(key); found != store.byPath.end())
        return static_cast<long>(found->second);
    StoredFile f;
    f.path = key;
    struct stat info {};
    if (::stat(key.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        const int fd = openNative(key.c_str(), O_RDONLY, 0);
        if (fd < 0) return -1;
        struct stat opened {};
        const bool read = ::fstat(fd, &opened) == 0 && loadBase(fd, static_cast<std::size_t>(opened.st_size), f);
        const int readError = errno;
        ::close(fd);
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

void markDirty(StoredFile& f, std::uint64_t from, std::uint64_t to) {
    if (from >= to) return;
    auto next = f.dirty.upper_bound(from);
    if (next != f.dirty.begin()) {
        auto before = std::prev(next);
        if (before->second >= from) {
            from = before->first;
            to = std::max(to, before->second);
            next = f.dirty.erase(before);
        }
    }
    while (next != f.dirty.end() && next->first <= to) {
        to = std::max(to, next->second);
        next = f.dirty.erase(next);
    }
    f.dirty[from] = to;
}

// Emptied, created or given a whole new content: the commit writes it whole.
void replaceContent(StoredFile& f, Bytes bytes) {
    f.changed = true;
    f.whole = std::move(bytes);
    f.size = f.whole.size();
    f.pages.clear();
    f.exists = true;
    f.wholeFile = true;
    f.dirty.clear();
}

// Gone from the run's view (deleted, or renamed away).
void dropContent(StoredFile& f) {
    replaceContent(f, {});
    f.exists = false;
}

// Checks that the directory would take a new file, as creating one would.
bool directoryTakesNewFile(const std::string& absolutePath) {
    return directoryTakesNewFiles(directoryOf(absolutePath).c_str());
}

StoredHandle* handleOf(int fd) {
    const auto found = store.handles.find(fd);
    if (found == store.handles.end()) {
        errno = EBADF;
        return nullptr;
    }
    return &found->second;
}

ssize_t writeInto(StoredFile& f, const void* src, std::size_t size, std::uint64_t offset) {
    f.changed = true;
    writeContent(f, static_cast<std::size_t>(offset), static_cast<const std::uint8_t*>(src), size);
    if (!f.wholeFile) markDirty(f, offset, offset + size);
    return static_cast<ssize_t>(size);
}

// ---- The redo log ----------------------------------------------------------------------

constexpr char kLogMagic[] = "RAVUVADU REDO 2\n";   // 16 bytes
constexpr std::size_t kMagicSize = sizeof(kLogMagic) - 1;
constexpr char kLogEnd[] = "REDO END";               // 8 bytes
constexpr std::size_t kEndSize = sizeof(kLogEnd) - 1;

enum class ChangeKind : std::uint8_t { Ranges = 1, Whole = 2, Delete = 3 };

struct Range {
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> bytes;
};

// Where a file of the log lies: the game directory or the working directory. The log names each
// file by its place and its name there, never by a full path, so that it means the files of the
// game it lies in and of that game's working directory, wherever they have been moved.
enum class Place : std::uint8_t { Game = 0, Working = 1 };

struct Change {
    ChangeKind kind = ChangeKind::Ranges;
    Place place = Place::Game;
    std::string name;                 // in its place
    std::string path;                 // where it is applied: its place's directory and its name
    std::uint64_t finalSize = 0;
    std::uint32_t mode = 0644;
    std::vector<Range> ranges;
    // The size and mode at the start, and what the ranges held then (for a whole file or a
    // deletion, the whole file): for undoing a commit that failed part way, and for telling
    // at a recovery that the file is as the cut run left it.
    bool existedBefore = false;
    std::uint64_t sizeBefore = 0;
    std::uint32_t modeBefore = 0644;
    std::vector<Range> before;
};

std::uint64_t fnv1a(const std::vector<std::uint8_t>& data, std::size_t size) {
    std::uint64_t h = 1469598103934665603ULL;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ULL;
    return h;
}

void put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

struct Reader {
    const std::vector<std::uint8_t>& data;
    std::size_t at = 0;
    std::size_t end = 0;
    bool ok = true;
    std::uint64_t get(int bytes) {
        if (end - at < static_cast<std::size_t>(bytes)) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(data[at + i]) << (8 * i);
        at += static_cast<std::size_t>(bytes);
        return v;
    }
    std::vector<std::uint8_t> take(std::uint64_t n) {
        if (end - at < n) {
            ok = false;
            return {};
        }
        std::vector<std::uint8_t> v(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
        at += static_cast<std::size_t>(n);
        return v;
    }
};

// What identifies a directory: its device and node, and its path when the log was written (for
// the reports only: the files are found by their place).
struct DirectoryIdentity {
    std::uint64_t device = 0, node = 0;
    std::string path;
    bool known = false;
    bool sameAs(const DirectoryIdentity& other) const {
        return known && other.known && device == other.device && node == other.node;
    }
};

DirectoryIdentity identityOf(const std::string& absoluteDirectory) {
    DirectoryIdentity id;
    id.path = absoluteDirectory;
    DirectoryHandle handle;
    if (!openDirectory(absoluteDirectory.c_str(), handle)) return id;
    id.device = handle.device;
    id.node = handle.node;
    id.known = true;
    closeDirectory(handle);
    return id;
}

// A whole redo log: the two directories of the run, then every change with its bytes before
// and after.
struct RedoLog {
    DirectoryIdentity game, working;
    std::vector<Change> changes;
};

void putBytes(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& bytes) {
    put64(out, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void putText(std::vector<std::uint8_t>& out, const std::string& text) {
    put32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void putRanges(std::vector<std::uint8_t>& out, const std::vector<Range>& ranges) {
    put32(out, static_cast<std::uint32_t>(ranges.size()));
    for (const Range& r : ranges) {
        put64(out, r.offset);
        putBytes(out, r.bytes);
    }
}

std::vector<std::uint8_t> encodeLog(const RedoLog& log) {
    std::vector<std::uint8_t> out(kLogMagic, kLogMagic + kMagicSize);
    for (const DirectoryIdentity* d : {&log.game, &log.working}) {
        put64(out, d->device);
        put64(out, d->node);
        putText(out, d->path);
    }
    put32(out, static_cast<std::uint32_t>(log.changes.size()));
    for (const Change& c : log.changes) {
        out.push_back(static_cast<std::uint8_t>(c.kind));
        out.push_back(static_cast<std::uint8_t>(c.place));
        putText(out, c.name);
        out.push_back(c.existedBefore ? 1 : 0);
        put64(out, c.sizeBefore);
        put64(out, c.finalSize);
        put32(out, c.modeBefore);
        put32(out, c.mode);
        putRanges(out, c.ranges);
        putRanges(out, c.before);
    }
    const std::size_t body = out.size();
    put64(out, body);
    put64(out, fnv1a(out, body));
    out.insert(out.end(), kLogEnd, kLogEnd + kEndSize);
    return out;
}

std::string takeText(Reader& r) {
    const std::vector<std::uint8_t> text = r.take(r.get(4));
    return {text.begin(), text.end()};
}

std::vector<Range> takeRanges(Reader& r) {
    std::vector<Range> ranges;
    const std::uint64_t count = r.get(4);
    for (std::uint64_t k = 0; k < count && r.ok; ++k) {
        Range range;
        range.offset = r.get(8);
        range.bytes = r.take(r.get(8));
        ranges.push_back(std::move(range));
    }
    return ranges;
}

// A name a log may hold: one file of its place, or a path below the working directory.
bool plainName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    const fs::path p(name);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

// The whole log; false for a partial, damaged or foreign one.
bool decodeLog(const std::vector<std::uint8_t>& data, RedoLog& log) {
    const std::size_t trailer = 16 + kEndSize;
    if (data.size() < kMagicSize + 4 + trailer) return false;
    if (std::memcmp(data.data(), kLogMagic, kMagicSize) != 0) return false;
    if (std::memcmp(data.data() + data.size() - kEndSize, kLogEnd, kEndSize) != 0) return false;
    Reader tail{data, data.size() - trailer, data.size() - kEndSize};
    const std::uint64_t body = tail.get(8);
    const std::uint64_t sum = tail.get(8);
    if (body != data.size() - trailer || sum != fnv1a(data, body)) return false;
    Reader r{data, kMagicSize, body};
    for (DirectoryIdentity* d : {&log.game, &log.working}) {
        d->device = r.get(8);
        d->node = r.get(8);
        d->path = takeText(r);
        d->known = true;
    }
    const std::uint64_t count = r.get(4);
    for (std::uint64_t i = 0; i < count && r.ok; ++i) {
        Change c;
        c.kind = static_cast<ChangeKind>(r.get(1));
        c.place = static_cast<Place>(r.get(1));
        c.name = takeText(r);
        c.existedBefore = r.get(1) != 0;
        c.sizeBefore = r.get(8);
        c.finalSize = r.get(8);
        c.modeBefore = static_cast<std::uint32_t>(r.get(4));
        c.mode = static_cast<std::uint32_t>(r.get(4));
        c.ranges = takeRanges(r);
        c.before = takeRanges(r);
        if (c.kind != ChangeKind::Ranges && c.kind != ChangeKind::Whole && c.kind != ChangeKind::Delete) return false;
        if (c.place != Place::Game && c.place != Place::Working) return false;
        if (!plainName(c.name)) return false;
        log.changes.push_back(std::move(c));
    }
    return r.ok && r.at == body;
}

// ---- Applying and undoing --------------------------------------------------------------

bool fail(StoreFailure& failure, const char* action, const std::string& path) {
    failure = {true, action, path, errno, false, false};
    return false;
}

// The files a commit has written and not yet flushed, held open until they are.
struct Unflushed {
    std::vector<int> fds;
    std::vector<std::string> paths;
    void add(int fd, const std::string& path) {
        fds.push_back(fd);
        paths.push_back(path);
    }
    // Closes what is still open, after a failure.
    void release() {
        for (int fd : fds) releaseFile(fd);
        fds.clear();
        paths.clear();
    }
};

// Writes the ranges and sets the size, in place: a whole new content is the one range at 0 of
// a file created if need be. The file keeps its owner, mode and links, and the redo log on the
// disk already makes the write one that can be done again. The file is left open in `unflushed`.
bool writeUnflushed(const Change& c, Unflushed& unflushed, StoreFailure& failure) {
    const int flags = c.kind == ChangeKind::Whole ? O_WRONLY | O_CREAT : O_WRONLY;
    const int fd = openFile(c.path, flags, static_cast<mode_t>(c.mode));
    if (fd < 0) return fail(failure, "OPENING", c.path);
    unflushed.add(fd, c.path);
    for (const Range& r : c.ranges) {
        if (!r.bytes.empty() && writeFileAt(fd, r.bytes.data(), r.bytes.size(), static_cast<off_t>(r.offset), c.path) !=
                                    static_cast<ssize_t>(r.bytes.size()))
            return fail(failure, "WRITING", c.path);
    }
    if (truncateFile(fd, static_cast<off_t>(c.finalSize), c.path) != 0) return fail(failure, "WRITING", c.path);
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
bool flushWritten(Unflushed& unflushed, const std::vector<std::string>& directories, StoreFailure& failure) {
    const long failed = syncAll(unflushed.fds, unflushed.paths, directories);
    if (failed >= 0) {
        const auto at = static_cast<std::size_t>(failed);
        fail(failure, "WRITING", at < unflushed.paths.size() ? unflushed.paths[at] : directories[at - unflushed.paths.size()]);
        unflushed.release();
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < unflushed.fds.size(); ++i)
        if (closeFile(unflushed.fds[i], unflushed.paths[i]) != 0 && ok) ok = fail(failure, "CLOSING", unflushed.paths[i]);
    unflushed.fds.clear();
    unflushed.paths.clear();
    return ok;
}

bool applyChange(const Change& c, Unflushed& unflushed, StoreFailure& failure) {
    switch (c.kind) {
    case ChangeKind::Ranges:
    case ChangeKind::Whole: return writeUnflushed(c, unflushed, failure);
    case ChangeKind::Delete:
        if (deleteFile(c.path) != 0 && errno != ENOENT) return fail(failure, "DELETING", c.path);
        return true;
    }
    return true;
}

// Writes every change, then flushes them all to the disk together: the redo log is on the disk
// already, so the order in which the changes reach it does not matter, only that all have
// before the log goes. `applied` is the change that failed (all of them when the flush did).
// `alsoFlushed` is a directory whose entries are flushed with theirs (the log's, renamed into it).
bool applyChanges(const std::vector<Change>& changes, std::size_t& applied, StoreFailure& failure,
                  const std::string& alsoFlushed = {}) {
    Unflushed unflushed;
    for (applied = 0; applied < changes.size(); ++applied) {
        if (!applyChange(changes[applied], unflushed, failure)) {
            unflushed.release();
            return false;
        }
    }
    std::vector<std::string> directories = changedDirectories(changes);
    if (!alsoFlushed.empty() && std::find(directories.begin(), directories.end(), alsoFlushed) == directories.end())
        directories.push_back(alsoFlushed);
    return flushWritten(unflushed, directories, failure);
}

// Puts back what the first `count` changes (and the one that failed) wrote: their inverse,
// applied and flushed as the changes were.
bool undoChanges(const std::vector<Change>& changes, std::size_t count) {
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
    return applyChanges(inverse, undone, ignored);
}

// Whether bytes [from, end) of the file, all inside its size, differ from what it held at the
// start: only the pages the run wrote can.
bool rangeDiffers(const StoredFile& f, std::size_t from, std::size_t end) {
    if (end > f.baseSize) return true;
    if (f.wholeFile) return std::memcmp(f.whole.data() + from, f.base.get() + from, end - from) != 0;
    for (std::size_t at = from; at < end;) {
        const std::size_t page = at / kPage;
        const std::size_t take = std::min(end - at, kPage - at % kPage);
        if (page < f.pages.size() && f.pages[page] &&
            std::memcmp(f.pages[page].get() + at % kPage, f.base.get() + at, take) != 0)
            return true;
        at += take;
    }
    return false;
}

// Whether the file differs from the start, by the same rules as collectChanges, without copying.
bool fileDiffers(const StoredFile& f) {
    if (!f.changed) return false;
    if (!f.exists) return f.existedAtStart;
    if (!f.existedAtStart) return true;
    if (f.size != f.baseSize) return true;
    if (f.wholeFile) return f.size > 0 && rangeDiffers(f, 0, f.size);
    for (const auto& [from, to] : f.dirty)
        if (from < f.size && rangeDiffers(f, from, std::min<std::size_t>(to, f.size))) return true;
    return false;
}

std::vector<std::uint8_t> bytesOf(const StoredFile& f, std::size_t from, std::size_t end) {
    std::vector<std::uint8_t> bytes(end - from);
    readContent(f, from, bytes.data(), bytes.size());
    return bytes;
}

std::vector<std::uint8_t> originalBytes(const StoredFile& f, std::size_t from, std::size_t end) {
    end = std::min(end, f.baseSize);
    if (from >= end) return {};
    return {f.base.get() + from, f.base.get() + end};
}

// What the run changed, file by file: the ranges that differ from the start, or the whole file;
// each with what it held at the start, for undoing.
// Each is named by its place: the game directory's files by their names in it, the rest by their
// names below the working directory.
std::vector<Change> collectChanges(const std::string& gameDirectory) {
    std::vector<Change> changes;
    for (const StoredFile& f : store.files) {
        if (!fileDiffers(f)) continue;
        Change c;
        c.path = f.path;
        if (directoryOf(f.path) == gameDirectory) {
            c.place = Place::Game;
            c.name = fs::path(f.path).filename().string();
        } else {
            c.place = Place::Working;
            c.name = fs::path(f.path).lexically_relative(store.directory).string();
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
bool reserveSpace(const std::vector<Change>& changes, StoreFailure& failure) {
    const std::int64_t limit = fileSizeLimit();
    for (const Change& c : changes) {
        if (limit >= 0 && highestEnd(c) > static_cast<std::uint64_t>(limit)) {
            errno = EFBIG;
            return fail(failure, "WRITING", c.path);
        }
    }
    for (const Change& c : changes) {
        if (c.kind != ChangeKind::Ranges || c.finalSize <= c.sizeBefore) continue;
        const int fd = openFile(c.path, O_WRONLY);
        if (fd < 0) return fail(failure, "OPENING", c.path);
        const bool ok = reserveFileSpace(fd, static_cast<off_t>(c.sizeBefore),
                                         static_cast<off_t>(c.finalSize - c.sizeBefore), c.path) == 0;
        const int error = errno;
        const bool closed = closeFile(fd, c.path) == 0;
        if (!ok) {
            errno = error;
            return fail(failure, "RESERVING SPACE IN", c.path);
        }
        if (!closed) return fail(failure, "CLOSING", c.path);
    }
    return true;
}

std::string logTemporaryName(const std::string& logPath) { return logPath + ".RVNEW"; }

// Takes the redo log away once its changes are all in, or all undone, so that no later start
// applies it over what the game has done since: deleted, or where it cannot be, emptied (an
// empty log is no record). A failed flush of its directory after the deletion is let be. False,
// with `failure` set, when the log can be neither deleted nor emptied.
bool retireLog(const std::string& logPath, StoreFailure& failure) {
    if (deleteFile(logPath) == 0 || errno == ENOENT) {
        syncDirectory(directoryOf(absoluteName(logPath)));
        return true;
    }
    StoreFailure removal;
    fail(removal, "DELETING", logPath);
    const int fd = openFile(logPath, O_WRONLY);
    const bool emptied = fd >= 0 && truncateFile(fd, 0, logPath) == 0 && syncFile(fd, logPath) == 0;
    if (fd >= 0) closeFile(fd, logPath);
    if (!emptied) failure = removal;
    return emptied;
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
bool writeLog(const std::string& logPath, const std::vector<std::uint8_t>& log, StoreFailure& failure) {
    const std::string temporary = logTemporaryName(logPath);
    const std::string directory = directoryOf(absoluteName(logPath));
    const int fd = openFile(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return fail(failure, "CREATING", temporary);
    bool ok = writeFileData(fd, log.data(), log.size(), temporary) == static_cast<ssize_t>(log.size());
    if (!ok) fail(failure, "WRITING", temporary);
    if (ok) {
        const long failed = syncAll({fd}, {temporary}, {directory});
        if (failed >= 0) ok = fail(failure, "WRITING", failed == 0 ? temporary : directory);
    }
    if (closeFile(fd, temporary) != 0 && ok) ok = fail(failure, "CLOSING", temporary);
    if (ok && renameFile(temporary, logPath) != 0) ok = fail(failure, "RENAMING", temporary);
    if (!ok) deleteFile(temporary);
    return ok;
}

void endStoredRun() { store = Store{}; }

// Reads bytes [offset, offset + size) of an open file, or as many of them as the file holds; false
// with errno set when a read fails.
bool readOnDisk(int fd, const std::string& path, std::uint64_t offset, std::size_t size, std::vector<std::uint8_t>& bytes) {
    bytes.resize(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = readFileAt(fd, bytes.data() + got, size - got, static_cast<off_t>(offset + got), path);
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

// Whether the bytes on the disk that the commit writes over are still those the run saw: the file
// is the one it opened, of the size it saw, and each range to be written holds what it held.
// False, with `failure` set, when they cannot be read.
bool stillAsSeen(const StoredFile& f, const std::vector<Change>& changes, bool& unchanged, StoreFailure& failure) {
    unchanged = true;
    struct stat info {};
    if (::stat(f.path.c_str(), &info) != 0) {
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
    const int fd = openFile(f.path, O_RDONLY);
    if (fd < 0) return fail(failure, "OPENING", f.path);
    std::vector<std::uint8_t> disk;
    for (const Range& r : change->before) {
        if (!readOnDisk(fd, f.path, r.offset, r.bytes.size(), disk)) {
            fail(failure, "READING", f.path);
            releaseFile(fd);
            return false;
        }
        if (!sameBytes(disk, r.bytes.data(), r.bytes.size())) {
            unchanged = false;
            break;
        }
    }
    if (closeFile(fd, f.path) != 0) return fail(failure, "CLOSING", f.path);
    return true;
}

// The first file of the run that another program changed meanwhile: none is written then.
bool othersChangedNothing(const std::vector<Change>& changes, StoreFailure& failure) {
    for (const StoredFile& f : store.files) {
        bool unchanged = true;
        if (!stillAsSeen(f, changes, unchanged, failure)) return false;
        if (!unchanged) {
            failure = {true, "CHANGED", f.path, 0, false, false};
            failure.changedByOther = true;
            return false;
        }
    }
    return true;
}

// What a file of a cut run may look like: as before it, as after it, or part way, each range
// its bytes before or after and the size one that the changes give it on their way. A file to be
// deleted is there whole as it was, or gone.
bool asTheCutRunLeftIt(const Change& c, bool& asLeft, StoreFailure& failure) {
    asLeft = false;
    struct stat info {};
    if (::stat(c.path.c_str(), &info) != 0) {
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
    const int fd = openFile(c.path, O_RDONLY);
    if (fd < 0) return fail(failure, "OPENING", c.path);
    bool fits = true;
    std::vector<std::uint8_t> disk;
    for (const Range& r : c.kind == ChangeKind::Delete ? c.before : c.ranges) {
        if (!readOnDisk(fd, c.path, r.offset, r.bytes.size(), disk)) {
            fail(failure, "READING", c.path);
            releaseFile(fd);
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
    if (closeFile(fd, c.path) != 0) return fail(failure, "CLOSING", c.path);
    asLeft = fits;
    return true;
}

}  // namespace

std::int64_t commitStartOperation() { return commitStart; }
std::int64_t recoveryStartOperation() { return recoveryStart; }
std::int64_t recoveryEndOperation() { return recoveryEnd; }

std::string redoLogPath(const std::string& gameDirectory) {
    return (fs::path(gameDirectory.empty() ? "." : gameDirectory) / kRedoLogName).string();
}

void beginStoredRun() {
    store = Store{};
    store.active = true;
    std::error_code ec;
    store.directory = fs::current_path(ec).string();
    if (ec) store.directory.clear();
}

bool storedRunActive() { return store.active; }

bool storedRunHasChanges() {
    return store.active && std::any_of(store.files.begin(), store.files.end(), fileDiffers);
}

void discardStoredRun() { endStoredRun(); }

StoreFailure commitStoredRun(const std::string& gameDirectory) {
    StoreFailure failure;
    if (!store.active) return failure;
    const std::string game = absoluteName(gameDirectory);
    const std::string logPath = redoLogPath(game);
    store.active = false;   // from here on the operations reach the disk
    const std::vector<Change> changes = collectChanges(game);
    commitStart = fileOperationCount();
    if (changes.empty() || !othersChangedNothing(changes, failure) || !reserveSpace(changes, failure)) {
        endStoredRun();
        return failure;
    }
    const RedoLog log{identityOf(game), identityOf(store.directory), changes};
    if (!writeLog(logPath, encodeLog(log), failure)) {
        endStoredRun();
        return failure;
    }
    std::size_t applied = 0;
    if (!applyChanges(changes, applied, failure, game)) {
        // Undone, the run's failure stands; a log still there would apply it all the same.
        StoreFailure cleanup;
        if (!undoChanges(changes, applied) || !retireLog(logPath, cleanup)) failure.leftForRecovery = true;
        endStoredRun();
        return failure;
    }
    if (!retireLog(logPath, failure)) failure.changesAreIn = true;
    endStoredRun();
    return failure;
}

namespace {

// The directory where the cut run's working-directory files are now: this run's own working
// directory when it is the one (or the one moved), the cut run's when the game is the one it
// was cut on and that directory is still there. Empty when neither: a copy of the game whose
// working directory is the original's, or a working directory gone.
std::string workingDirectoryOf(const RedoLog& log, const std::string& game, const DirectoryIdentity& gameNow) {
    const DirectoryIdentity here = identityOf(store.directory);
    if (log.working.sameAs(log.game)) return game;   // one directory for both, wherever it is now
    if (here.sameAs(log.working)) return gameNow.sameAs(log.game) ? store.directory : std::string();
    if (!gameNow.sameAs(log.game)) return {};
    if (identityOf(log.working.path).sameAs(log.working)) return log.working.path;
    return {};
}

Recovery readLog(const std::string& logPath, std::vector<std::uint8_t>& data, StoreFailure& failure) {
    const int fd = openFile(logPath, O_RDONLY);
    if (fd < 0) {
        if (errno != ENOENT) fail(failure, "OPENING", logPath);
        return Recovery::NothingToDo;
    }
    const std::int64_t size = fileSize(fd);
    data.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    const bool read = size >= 0 && (data.empty() || readFileAt(fd, data.data(), data.size(), 0, logPath) == static_cast<ssize_t>(data.size()));
    const bool closed = closeFile(fd, logPath) == 0;
    if (!read || !closed) fail(failure, read ? "CLOSING" : "READING", logPath);
    return Recovery::Finished;
}

Recovery recoverRun(const std::string& gameDirectory, bool discard, std::string& about, StoreFailure& failure) {
    store.directory.clear();
    std::error_code ec;
    store.directory = fs::current_path(ec).string();
    const std::string game = absoluteName(gameDirectory);
    const std::string logPath = redoLogPath(game);
    // A log still under its temporary name was being written or flushed when its run ended:
    // whole, its run had decided every change and may have begun them; part written, it had
    // changed nothing yet and is only removed.
    const std::string temporary = logTemporaryName(logPath);
    std::vector<std::uint8_t> data;
    std::string found = logPath;
    bool undone = false;
    if (readLog(temporary, data, failure) == Recovery::Finished && !failure.failed) {
        RedoLog whole;
        if (!data.empty() && decodeLog(data, whole)) {
            found = temporary;
        } else if (deleteFile(temporary) == 0) {
            undone = true;
        } else if (errno != ENOENT) {
            fail(failure, "DELETING", temporary);
            return Recovery::NothingToDo;
        }
    }
    if (failure.failed) return Recovery::NothingToDo;
    if (found == logPath) {
        data.clear();
        if (readLog(logPath, data, failure) == Recovery::NothingToDo || failure.failed)
            return undone ? Recovery::Undone : Recovery::NothingToDo;
    }
    if (data.empty()) {   // emptied by a run whose changes were all in
        retireLog(logPath, failure);
        return undone ? Recovery::Undone : Recovery::NothingToDo;
    }
    if (discard) {
        retireLog(found, failure);
        return Recovery::Dropped;
    }
    RedoLog log;
    if (!decodeLog(data, log)) return Recovery::Damaged;
    const DirectoryIdentity gameNow = identityOf(game);
    const std::string working = workingDirectoryOf(log, game, gameNow);
    if (working.empty()) {
        about = log.working.path;
        return Recovery::WorkingDirectoryElsewhere;
    }
    if (!lockRunDirectory(working)) {
        about = working;
        return Recovery::Busy;
    }
    for (Change& c : log.changes) {
        c.path = absoluteName((fs::path(c.place == Place::Game ? game : working) / c.name).string());
        bool asLeft = false;
        if (!asTheCutRunLeftIt(c, asLeft, failure)) return Recovery::NothingToDo;
        if (!asLeft) {
            about = c.path;
            return Recovery::GameChanged;
        }
    }
    std::size_t applied = 0;
    if (!applyChanges(log.changes, applied, failure)) {
        failure.leftForRecovery = true;
        return Recovery::Finished;
    }
    if (!retireLog(found, failure)) failure.changesAreIn = true;
    return Recovery::Finished;
}

}  // namespace

Recovery recoverInterruptedRun(const std::string& gameDirectory, bool discard, std::string& about, StoreFailure& failure) {
    recoveryStart = fileOperationCount();
    const Recovery r = recoverRun(gameDirectory, discard, about, failure);
    store.directory.clear();
    recoveryEnd = fileOperationCount();
    return r;
}

bool storedExistence(const std::string& path, bool& known) {
    known = false;
    if (!store.active) return false;
    const auto found = store.byPath.find(absoluteName(path));
    if (found == store.byPath.end()) return false;
    const StoredFile& f = store.files[found->second];
    if (f.exists == f.existedAtStart) return f.exists;   // the disk agrees
    known = true;
    return f.exists;
}

std::vector<std::string> storedNamesIn(const std::string& directory) {
    std::vector<std::string> names;
    if (!store.active) return names;
    const std::string dir = absoluteName(directory);
    for (const StoredFile& f : store.files)
        if (f.exists && !f.existedAtStart && directoryOf(f.path) == dir)
            names.push_back(fs::path(f.path).filename().string());
    return names;
}

bool storeHandles(int fd) { return fd >= kStoredFdBase && store.handles.count(fd) != 0; }

int storeOpen(const std::string& path, int flags, mode_t mode) {
    const long index = entryFor(path);
    if (index < 0) return -1;
    StoredFile& f = store.files[static_cast<std::size_t>(index)];
    const int access = flags & O_ACCMODE;
    const bool writable = access == O_WRONLY || access == O_RDWR;
    if (!f.exists) {
        if ((flags & O_CREAT) == 0) {
            errno = ENOENT;
            return -1;
        }
        if (!directoryTakesNewFile(f.path)) return -1;
        replaceContent(f, {});
        f.mode = mode & 07777;
        f.writeChecked = true;
    } else {
        if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0) {
            errno = EEXIST;
            return -1;
        }
        if (writable && !f.writeChecked && f.existedAtStart) {
            // The disk's own answer to opening the file for writing (its permissions).
            const int fd = openNative(f.path.c_str(), O_WRONLY, 0);
            if (fd < 0) return -1;
            ::close(fd);
            f.writeChecked = true;
        }
        if ((flags & O_TRUNC) != 0 && writable) replaceContent(f, {});
    }
    const int fd = store.nextHandle++;
    store.handles[fd] = {static_cast<std::size_t>(index), (flags & O_APPEND) != 0, writable, 0};
    return fd;
}

ssize_t storeReadAt(int fd, void* dest, std::size_t size, off_t offset) {
    StoredHandle* h = handleOf(fd);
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

ssize_t storeWriteAt(int fd, const void* src, std::size_t size, off_t offset) {
    StoredHandle* h = handleOf(fd);
    if (h == nullptr) return -1;
    if (!h->writable || offset < 0) {
        errno = h->writable ? EINVAL : EBADF;
        return -1;
    }
    return writeInto(store.files[h->file], src, size, static_cast<std::uint64_t>(offset));
}

ssize_t storeWrite(int fd, const void* src, std::size_t size) {
    StoredHandle* h = handleOf(fd);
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

int storeClose(int fd) {
    if (store.handles.erase(fd) == 0) {
        errno = EBADF;
        return -1;
    }
    return 0;
}

std::int64_t storeSize(int fd) {
    StoredHandle* h = handleOf(fd);
    if (h == nullptr) return -1;
    return static_cast<std::int64_t>(store.files[h->file].size);
}

int storeDelete(const std::string& path) {
    const long index = entryFor(path);
    if (index < 0) return -1;
    StoredFile& f = store.files[static_cast<std::size_t>(index)];
    if (!f.exists) {
        errno = ENOENT;
        return -1;
    }
    if (f.existedAtStart && !directoryTakesNewFiles(directoryOf(f.path).c_str())) return -1;
    dropContent(f);
    return 0;
}

int storeRename(const std::string& from, const std::string& to) {
    const long source = entryFor(from);
    if (source < 0) return -1;
    if (!store.files[static_cast<std::size_t>(source)].exists) {
        errno = ENOENT;
        return -1;
    }
    const long target = entryFor(to);
    if (target < 0) return -1;
    if (source == target) return 0;
    StoredFile& s = store.files[static_cast<std::size_t>(source)];
    StoredFile& t = store.files[static_cast<std::size_t>(target)];
    if (!directoryTakesNewFile(t.path)) return -1;
    t.mode = s.mode;
    replaceContent(t, s.wholeFile ? std::move(s.whole) : contentOf(s));
    dropContent(s);
    return 0;
}

}  // namespace rv
