#include "storage/overlay.h"

#include <algorithm>
#include <cstring>

#include "storage/disk.h"

namespace rv::stored {

namespace {

// Up to `size` bytes from the start of an open file into dest: how many it holds, or -1 with
// errno set when a read fails.
std::int64_t readStart(Disk& disk, int fd, std::uint8_t* dest, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = disk.readAt(fd, dest + got, size - got, static_cast<off_t>(got));
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(got);
}

}  // namespace

bool readWhole(Disk& disk, int fd, std::size_t size, Bytes& bytes) {
    bytes.resize(size);
    const std::int64_t got = readStart(disk, fd, bytes.data(), size);
    if (got < 0) return false;
    bytes.resize(static_cast<std::size_t>(got));
    return true;
}

// The file's bytes at the start, read whole into memory: the run sees them as they were when it
// first opened the file, whatever another program does to the file meanwhile (a mapping would
// change under it, and end the process with a signal where the file were cut short), and the
// commit can tell what another program changed. They go into the run's file memory, or the
// heap where that has no room.
bool loadBase(Disk& disk, int fd, std::size_t size, StoredFile& f, std::shared_ptr<FileMemory>& memory) {
    if (std::shared_ptr<std::uint8_t> room = takeFileMemory(memory, size)) {
        const std::int64_t got = readStart(disk, fd, room.get(), size);
        if (got < 0) return false;
        f.baseSize = static_cast<std::size_t>(got);
        f.base = std::move(room);
        return true;
    }
    auto bytes = std::make_shared<Bytes>();
    if (!readWhole(disk, fd, size, *bytes)) return false;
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

namespace {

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

}  // namespace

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

ssize_t writeInto(StoredFile& f, const void* src, std::size_t size, std::uint64_t offset) {
    f.changed = true;
    writeContent(f, static_cast<std::size_t>(offset), static_cast<const std::uint8_t*>(src), size);
    if (!f.wholeFile) markDirty(f, offset, offset + size);
    return static_cast<ssize_t>(size);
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

}  // namespace rv::stored
