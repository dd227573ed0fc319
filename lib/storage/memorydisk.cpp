/*
 * Keeps files and directories in ordered maps keyed by normalised names, and answers the disk
 * calls from them with the errno values a caller would check. Names are normalised by keyOf before
 * a lookup, so different spellings of one path meet in one entry. Descriptors are entries in a
 * third map that hold a name, not a file: each call on one goes through fileOf, which finds the
 * file anew. Files and directories draw their node numbers from one counter, so no two share a
 * number.
 */
#include "storage/memorydisk.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rv {

namespace {

// The name as the disk keeps it: whole and normal, the directory's without a closing "/".
std::string keyOf(const std::string& path) {
    // One tree for every drive: a name is its path from the root, whatever drive it names.
    const std::filesystem::path given(path.empty() ? "." : path);
    // An empty or relative path is taken from the root, as there is no current directory here: ""
    // becomes "/", and "a/b/../c/" becomes "/a/c" once normalised and stripped below.
    const std::filesystem::path p = std::filesystem::path("/") / given.relative_path();
    std::string key = p.lexically_normal().generic_string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

// The parent of "/" is "/" itself, so loops that climb must stop there, and list must keep the
// root out of its own names.
std::string parentOf(const std::string& key) {
    const std::string parent = std::filesystem::path(key).parent_path().generic_string();
    return parent.empty() ? "/" : parent;
}

// The -1 converts to ssize_t as well, so the int and ssize_t calls share this one way to fail.
int failWith(int error) {
    errno = error;
    return -1;
}

}  // namespace

void MemoryDisk::makeDirectory(const std::string& path) {
    // Climbs from the directory asked for until it meets one that exists. With only "/a" present,
    // "/a/b/c" adds "/a/b/c" and then "/a/b". Stopping early is right because a directory is never
    // entered without those above it.
    for (std::string key = keyOf(path); key != "/" && directories.count(key) == 0; key = parentOf(key))
        directories[key] = nextNode++;
}

void MemoryDisk::putFile(const std::string& path, const std::string& bytes, int mode) {
    const std::string key = keyOf(path);
    makeDirectory(parentOf(key));
    File& f = files[key];
    f.bytes = bytes;
    f.mode = mode;
    // Node 0 marks an entry just made by files[key]. A file put again keeps its number, so by
    // device and node it is still the same file, with new bytes.
    if (f.node == 0) f.node = nextNode++;
}

bool MemoryDisk::holds(const std::string& path) const { return files.count(keyOf(path)) != 0; }

std::string MemoryDisk::bytesOf(const std::string& path) const {
    const auto found = files.find(keyOf(path));
    // A missing file and an empty one look alike here; holds tells them apart.
    return found == files.end() ? std::string() : found->second.bytes;
}

// The pointer stays good while the file keeps its entry, since a std::map doesn't move its
// elements; remove or rename of that file ends it. A descriptor that gets past this is surely in
// `opened`, so callers may index opened[fd] without adding an entry by accident.
MemoryDisk::File* MemoryDisk::fileOf(int fd) {
    const auto o = opened.find(fd);
    if (o == opened.end()) {
        errno = EBADF;
        return nullptr;
    }
    const auto f = files.find(o->second.path);
    if (f == files.end()) {   // deleted while open: gone with its name here
        errno = EBADF;
        return nullptr;
    }
    return &f->second;
}

int MemoryDisk::open(const std::string& path, int flags, int mode) {
    const std::string key = keyOf(path);
    // Directories are refused whatever the flags, and the parent must exist before O_CREAT is
    // considered: creating a file never makes directories.
    if (directories.count(key) != 0) return failWith(EISDIR);
    if (directories.count(parentOf(key)) == 0) return failWith(ENOENT);
    auto found = files.find(key);
    if (found == files.end()) {
        if ((flags & O_CREAT) == 0) return failWith(ENOENT);
        // Only the permission bits of the mode are kept, since stat adds the file type itself.
        found = files.emplace(key, File{{}, mode & 07777, nextNode++}).first;
    } else if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0) {
        return failWith(EEXIST);
    }
    const int access = flags & O_ACCMODE;
    const bool writable = access == O_WRONLY || access == O_RDWR;
    // O_TRUNC counts only with write access, and is harmless for a file just created, which is
    // empty anyway.
    if (writable && (flags & O_TRUNC) != 0) found->second.bytes.clear();
    opened[nextFd] = {key, writable, (flags & O_APPEND) != 0, 0};
    // Numbers only go up and are not reused, so a descriptor used after close gets EBADF and never
    // another file.
    return nextFd++;
}

ssize_t MemoryDisk::readAt(int fd, void* dest, std::size_t size, off_t offset) {
    const File* f = fileOf(fd);
    if (f == nullptr) return -1;
    if (offset < 0) return failWith(EINVAL);
    const auto at = static_cast<std::size_t>(offset);
    // At or past the end the answer is 0, the sign of end of file, on which reading loops stop.
    // This also keeps the subtraction below from wrapping.
    if (at >= f->bytes.size()) return 0;
    // A read across the end is cut short: 8 bytes asked for at offset 6 of a 10-byte file give 4.
    const std::size_t n = std::min(size, f->bytes.size() - at);
    std::memcpy(dest, f->bytes.data() + at, n);
    return static_cast<ssize_t>(n);
}

ssize_t MemoryDisk::writeAt(int fd, const void* src, std::size_t size, off_t offset) {
    File* f = fileOf(fd);
    if (f == nullptr) return -1;
    if (!opened[fd].writable) return failWith(EBADF);
    if (offset < 0) return failWith(EINVAL);
    const auto at = static_cast<std::size_t>(offset);
    // A write past the end fills the gap with zeros: 2 bytes at offset 5 of a 3-byte file make it
    // 7 long, with bytes 3 and 4 zero. A write inside the file leaves its size alone.
    if (f->bytes.size() < at + size) f->bytes.resize(at + size, '\0');
    std::memcpy(f->bytes.data() + at, src, size);
    return static_cast<ssize_t>(size);
}

ssize_t MemoryDisk::write(int fd, const void* src, std::size_t size) {
    File* f = fileOf(fd);
    if (f == nullptr) return -1;
    Open& o = opened[fd];
    // The end is looked up at each write, so an appending descriptor follows growth made through
    // others. Without append, the position starts at 0 and moves only by this method's own writes;
    // readAt and writeAt don't touch it.
    if (o.append) o.position = f->bytes.size();
    const ssize_t put = writeAt(fd, src, size, static_cast<off_t>(o.position));
    if (put > 0) o.position += static_cast<std::uint64_t>(put);
    return put;
}

int MemoryDisk::close(int fd) { return opened.erase(fd) != 0 ? 0 : failWith(EBADF); }

int MemoryDisk::fileStat(int fd, struct stat& info) {
    // Checked first so that a closed or unknown descriptor gives EBADF; the lookup by name would
    // otherwise add an empty entry for it.
    if (fileOf(fd) == nullptr) return -1;
    return stat(opened[fd].path, info);
}

int MemoryDisk::truncate(int fd, off_t size) {
    File* f = fileOf(fd);
    if (f == nullptr) return -1;
    if (!opened[fd].writable) return failWith(EBADF);
    f->bytes.resize(static_cast<std::size_t>(size), '\0');
    return 0;
}

int MemoryDisk::flush(int fd) { return fileOf(fd) != nullptr ? 0 : -1; }

// Returns the index of the first failure, counting the descriptors and then the directories, or -1
// when all went well. With 2 descriptors, a failure at the second directory gives 3.
long MemoryDisk::flushAll(const std::vector<int>& fds, const std::vector<std::string>& dirs) {
    for (std::size_t i = 0; i < fds.size(); ++i)
        if (flush(fds[i]) != 0) return static_cast<long>(i);
    for (std::size_t i = 0; i < dirs.size(); ++i)
        if (flushDirectory(dirs[i]) != 0) return static_cast<long>(fds.size() + i);
    return -1;
}

int MemoryDisk::flushDirectory(const std::string& directory) {
    return directories.count(keyOf(directory)) != 0 ? 0 : failWith(ENOENT);
}

int MemoryDisk::stat(const std::string& path, struct stat& info) {
    const std::string key = keyOf(path);
    // Cleared first, so fields not set below read as zero; for a directory that includes device
    // and node, which identity gives instead.
    info = {};
    if (directories.count(key) != 0) {
        info.st_mode = S_IFDIR | 0755;
        return 0;
    }
    const auto found = files.find(key);
    if (found == files.end()) return failWith(ENOENT);
    info.st_mode = static_cast<mode_t>(S_IFREG | found->second.mode);
    info.st_size = static_cast<off_t>(found->second.bytes.size());
    info.st_dev = 1;
    info.st_ino = static_cast<ino_t>(found->second.node);
    return 0;
}

bool MemoryDisk::list(const std::string& directory, std::vector<std::string>& names) {
    names.clear();
    const std::string key = keyOf(directory);
    // failWith returns -1, so the comparison is false: this sets errno and reports failure in one
    // step.
    if (directories.count(key) == 0) return failWith(ENOENT) == 0;
    // Only direct children are taken, files before directories, each group in the order of its
    // map.
    for (const auto& [path, file] : files)
        if (parentOf(path) == key) names.push_back(std::filesystem::path(path).filename().generic_string());
    for (const auto& [d, number] : directories)
        if (d != key && parentOf(d) == key) names.push_back(std::filesystem::path(d).filename().generic_string());
    return true;
}

// Looks among the files only, so naming a directory gives ENOENT and leaves it in place.
int MemoryDisk::remove(const std::string& path) { return files.erase(keyOf(path)) != 0 ? 0 : failWith(ENOENT); }

int MemoryDisk::rename(const std::string& from, const std::string& to) {
    const auto found = files.find(keyOf(from));
    if (found == files.end()) return failWith(ENOENT);
    const std::string target = keyOf(to);
    if (directories.count(parentOf(target)) == 0) return failWith(ENOENT);
    if (directories.count(target) != 0) return failWith(EISDIR);   // a file never replaces a directory
    // The file is taken out before it is put under the target, so renaming a file to its own name
    // keeps it; erasing last would lose it. It carries its node number along, and a file already
    // at the target is replaced.
    File moved = std::move(found->second);
    files.erase(found);
    files[target] = std::move(moved);
    return 0;
}

bool MemoryDisk::takesNewFiles(const std::string& directory) {
    if (directories.count(keyOf(directory.empty() ? "." : directory)) != 0) return true;
    errno = ENOENT;
    return false;
}

// The same device number as stat gives for files. On failure both outputs are left as they were.
bool MemoryDisk::identity(const std::string& directory, std::uint64_t& device, std::uint64_t& node) {
    const auto found = directories.find(keyOf(directory));
    if (found == directories.end()) return false;
    device = 1;
    node = found->second;
    return true;
}

std::FILE* MemoryDisk::openStream(const std::string&, const char*) {
    errno = ENOTSUP;
    return nullptr;
}

}  // namespace rv
