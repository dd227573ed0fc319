// The run's storage: the disk the file layers work on (the real one unless a test hands in the
// in-memory disk or the fault wrapper), the run's store over it while a batch run is under way,
// and the marks the tests read the run's operations by. A session holds one and every file layer
// reaches the disk through it; nothing of it is shared between storages.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "storage/disk.h"
#include "storage/overlay.h"

namespace rv {

namespace stored {

struct StoredHandle {
    bool open = false;
    std::size_t file = 0;
    bool append = false;
    bool writable = false;
    std::uint64_t position = 0;
};

// The files a stored run has seen and the handles it reaches them by.
struct Store {
    bool active = false;
    std::string directory;            // the working directory, for the relative names
    std::vector<StoredFile> files;
    std::map<std::string, std::size_t> byPath;
    std::vector<StoredHandle> handles;   // by handle number; a number is never given twice
    int nextHandle = 1;
    // The disk's names of each directory the run has listed, by its absolute name (listings.h).
    std::map<std::string, std::vector<std::string>> listings;
    // Where the files' bytes at the start are read into (filememory.h).
    std::shared_ptr<FileMemory> memory;
};

}  // namespace stored

// A file open through the storage: a handle of the run's store, or a file open on the disk
// (whose descriptor means something only to that disk). Closed when default made.
struct FileHandle {
    enum class Where : std::uint8_t { Closed, Disk, Store };
    Where where = Where::Closed;
    int id = -1;
    bool isOpen() const { return where != Where::Closed; }
};

// Shown every positioned write that went through, with what it wrote (a test's trace of the
// records a run wrote).
using WriteObserver = void (*)(const std::string& path, off_t offset, const void* data, std::size_t size);

// The count of file operations (the disk's) when the last commit began, and when the last look
// for an interrupted run began and ended; -1 before any. The tests tell the run's own operations
// from the commit's and the recovery's by them.
struct StorageMarks {
    std::int64_t commitStart = -1;
    std::int64_t recoveryStart = -1;
    std::int64_t recoveryEnd = -1;
};

struct Storage {
    Disk* disk = &realDisk();
    stored::Store store;
    StorageMarks marks;
    WriteObserver writeObserver = nullptr;

    Storage() = default;
    explicit Storage(Disk& d) : disk(&d) {}
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
};

}  // namespace rv
