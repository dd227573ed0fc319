// The store's picture of one file: its bytes at the start of the run, read whole once, and the
// pages the run has written over them, or a whole new content; with what tells it from another
// file put under its name meanwhile. Internal to the store.
#pragma once
#include <sys/types.h>

#include <new>
#include <utility>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "storage/filememory.h"
#include "storage/uninitialised.h"

namespace rv {
class Disk;
}

namespace rv::stored {

using Bytes = UninitialisedBytes;

constexpr std::size_t kPage = 4096;

// What a file holds as the run sees it. A file that was there at the start is seen through its
// bytes as they were when the run first opened it (`base`, read whole once), with the pages the
// run has written kept apart, so that a file the run only reads is never copied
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

// Reads the whole of an open file; false with errno set when a read fails.
bool readWhole(Disk& disk, int fd, std::size_t size, Bytes& bytes);
// The file's bytes at the start, read whole into the run's file memory (or the heap).
bool loadBase(Disk& disk, int fd, std::size_t size, StoredFile& f, std::shared_ptr<FileMemory>& memory);
// Bytes [at, at + n) of what the run sees, all inside its size.
void readContent(const StoredFile& f, std::size_t at, std::uint8_t* dest, std::size_t n);
Bytes contentOf(const StoredFile& f);
void writeContent(StoredFile& f, std::size_t at, const std::uint8_t* src, std::size_t n);
void markDirty(StoredFile& f, std::uint64_t from, std::uint64_t to);
// Emptied, created or given a whole new content: the commit writes it whole.
void replaceContent(StoredFile& f, Bytes bytes);
// Gone from the run's view (deleted, or renamed away).
void dropContent(StoredFile& f);
ssize_t writeInto(StoredFile& f, const void* src, std::size_t size, std::uint64_t offset);
// Whether bytes [from, end) of the file, all inside its size, differ from what it held at the start.
bool rangeDiffers(const StoredFile& f, std::size_t from, std::size_t end);
// Whether the file differs from the start.
bool fileDiffers(const StoredFile& f);
std::vector<std::uint8_t> bytesOf(const StoredFile& f, std::size_t from, std::size_t end);
std::vector<std::uint8_t> originalBytes(const StoredFile& f, std::size_t from, std::size_t end);

}  // namespace rv::stored
